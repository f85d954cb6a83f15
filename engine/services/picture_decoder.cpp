#include "engine/services/picture_decoder.h"

// jpeglib.h needs size_t and FILE declared before it.
#include <cstdio>
#include <cstring>

#include <jpeglib.h>
#include <png.h>

#include <chrono>
#include <csetjmp>
#include <cstdint>
#include <new>

namespace vt {

namespace {

using DecodeClock = std::chrono::steady_clock;

// A normal progressive JPEG has about ten scans; thousands of tiny ones only cost time.
constexpr int kMaxJpegScans = 100;
// The decoders' own working memory beyond the picture (libjpeg's coefficient buffers and tables).
constexpr long kMaxJpegWorkBytes = 192L << 20;

// The decode's limits, checked between rows, reads and scans. The decoders' callbacks run
// inside C code and leave through longjmp, so everything here is plain data.
struct Budget {
  DecodeClock::time_point deadline;
  const std::atomic<bool>* stop = nullptr;
  char why[200] = "";

  // The reason to stop now, or null.
  const char* exceeded() const {
    if (stop && stop->load(std::memory_order_relaxed)) return "the decode was cancelled";
    if (DecodeClock::now() >= deadline) return "the picture takes too long to decode";
    return nullptr;
  }
};

bool startsWith(std::string_view bytes, std::string_view magic) { return bytes.substr(0, magic.size()) == magic; }

std::string tooLarge(unsigned long w, unsigned long h, int maxSide) {
  return "a picture of " + std::to_string(w) + "x" + std::to_string(h) + " pixels is larger than " +
         std::to_string(maxSide) + " a side";
}

// ---- PNG ----------------------------------------------------------------------------------------

struct PngInput {
  Budget budget;
  const unsigned char* data = nullptr;
  size_t size = 0;
  size_t at = 0;
};

void pngFail(png_structp png, png_const_charp message) {
  auto* in = static_cast<PngInput*>(png_get_error_ptr(png));
  std::snprintf(in->budget.why, sizeof in->budget.why, "%.190s", message);
  png_longjmp(png, 1);
}

void pngWarn(png_structp, png_const_charp) {}

void pngRead(png_structp png, png_bytep out, png_size_t n) {
  auto* in = static_cast<PngInput*>(png_get_io_ptr(png));
  if (const char* why = in->budget.exceeded()) png_error(png, why);
  if (n > in->size - in->at) png_error(png, "the picture is cut short");
  std::memcpy(out, in->data + in->at, n);
  in->at += n;
}

uint32_t bigEndian32(std::string_view b, size_t at) {
  uint32_t v = 0;
  for (size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(b[at + i]);
  return v;
}

// Every chunk's length fits in what is left of the file, up to its end chunk: libpng allocates a
// chunk's buffer from its length before it reads it, so a length of gigabytes in a few bytes
// would ask for gigabytes.
bool chunksFit(std::string_view bytes) {
  size_t at = 8;  // past the signature
  while (bytes.size() - at >= 12) {
    const size_t length = bigEndian32(bytes, at);
    if (length > bytes.size() - at - 12) return false;
    if (bytes.substr(at + 4, 4) == "IEND") return true;
    at += 12 + length;
  }
  return false;
}

// Not inlined, so that the vector's working variables stay out of the functions below, which
// libpng and libjpeg leave by longjmp.
[[gnu::noinline]] bool allocatePixels(Picture& picture, size_t bytes) {
  try {
    picture.rgba.resize(bytes);
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

// The part of a PNG decode that libpng may leave by longjmp: plain data only, nothing with a
// destructor, nothing set before the jump point and read after it. False with the reason in
// `in.budget.why`.
bool pngDecode(png_structp png, png_infop info, PngInput& in, Picture& out, png_uint_32 maxSide) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_read_fn(png, &in, pngRead);
  // libpng checks the size again as it reads the header; text and unknown chunks are bounded, so
  // a small file cannot ask for much memory either.
  png_set_user_limits(png, maxSide, maxSide);
  png_set_chunk_cache_max(png, 128);
  png_set_chunk_malloc_max(png, 1 << 20);
  png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, 0);
  png_read_info(png, info);
  png_uint_32 w = 0, h = 0;
  int depth = 0, type = 0;
  png_get_IHDR(png, info, &w, &h, &depth, &type, nullptr, nullptr, nullptr);
  if (w == 0 || h == 0 || w > maxSide || h > maxSide) png_error(png, "a size outside the limits");
  // Every kind of PNG becomes 8-bit RGBA.
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
  const int passes = png_set_interlace_handling(png);
  png_read_update_info(png, info);
  const size_t row = static_cast<size_t>(w) * 4;
  if (png_get_rowbytes(png, info) != row) png_error(png, "an unexpected row layout");
  if (!allocatePixels(out, row * h)) png_error(png, "no memory for its pixels");
  unsigned char* pixels = out.rgba.data();
  for (int pass = 0; pass < passes; ++pass)
    for (png_uint_32 y = 0; y < h; ++y) {
      if (const char* why = in.budget.exceeded()) png_error(png, why);
      png_read_row(png, pixels + row * y, nullptr);
    }
  // The image data must end properly too: a stream cut short or a bad checksum after the last
  // row is damage.
  png_read_end(png, nullptr);
  out.width = static_cast<int>(w);
  out.height = static_cast<int>(h);
  return true;
}

std::shared_ptr<const Picture> decodePng(std::string_view bytes, int maxSide, const Budget& budget,
                                         std::string& error) {
  if (!chunksFit(bytes)) {
    error = "the PNG picture is cut short (a chunk runs past its end)";
    return nullptr;
  }
  // The size is read from the header (the first chunk, IHDR) before the decoder is even made.
  if (bytes.size() >= 24 && bytes.substr(12, 4) == "IHDR") {
    const uint32_t w = bigEndian32(bytes, 16), h = bigEndian32(bytes, 20);
    if (w > static_cast<uint32_t>(maxSide) || h > static_cast<uint32_t>(maxSide)) {
      error = tooLarge(w, h, maxSide);
      return nullptr;
    }
  }
  PngInput in;
  in.budget = budget;
  in.data = reinterpret_cast<const unsigned char*>(bytes.data());
  in.size = bytes.size();
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &in, pngFail, pngWarn);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    error = "no memory to decode a picture";
    return nullptr;
  }
  auto picture = std::make_shared<Picture>();
  const bool decoded = pngDecode(png, info, in, *picture, static_cast<png_uint_32>(maxSide));
  png_destroy_read_struct(&png, &info, nullptr);
  if (decoded) return picture;
  error = std::string("the PNG picture does not decode: ") + in.budget.why;
  return nullptr;
}

// ---- JPEG ---------------------------------------------------------------------------------------

struct JpegErrors {
  jpeg_error_mgr pub;  // first: libjpeg hands back a pointer to it
  std::jmp_buf jump;
  Budget* budget = nullptr;
};

[[noreturn]] void jpegFail(j_common_ptr c) {
  auto* e = reinterpret_cast<JpegErrors*>(c->err);
  char text[JMSG_LENGTH_MAX];
  (*c->err->format_message)(c, text);
  std::snprintf(e->budget->why, sizeof e->budget->why, "the JPEG picture does not decode: %.150s", text);
  std::longjmp(e->jump, 1);
}

// Warnings are corrupt data (a file cut short is padded with grey): the picture is refused.
void jpegMessage(j_common_ptr c, int level) {
  if (level < 0) jpegFail(c);
}

struct JpegProgress {
  jpeg_progress_mgr pub;  // first, as above
  JpegErrors* errors = nullptr;
};

void jpegProgress(j_common_ptr c) {
  auto* p = reinterpret_cast<JpegProgress*>(c->progress);
  Budget& budget = *p->errors->budget;
  const char* why = budget.exceeded();
  if (!why && c->is_decompressor && reinterpret_cast<j_decompress_ptr>(c)->input_scan_number > kMaxJpegScans)
    why = "the JPEG picture has too many scans";
  if (!why) return;
  std::snprintf(budget.why, sizeof budget.why, "%s", why);
  std::longjmp(p->errors->jump, 1);
}

// The part of a JPEG decode that libjpeg may leave by longjmp, as pngDecode. False with the
// reason in `budget.why`.
bool jpegDecode(jpeg_decompress_struct& cinfo, JpegErrors& errors, JpegProgress& progress, std::string_view bytes,
                Picture& out, JDIMENSION maxSide) {
  if (setjmp(errors.jump)) return false;
  Budget& budget = *errors.budget;
  jpeg_create_decompress(&cinfo);
  cinfo.mem->max_memory_to_use = kMaxJpegWorkBytes;
  cinfo.progress = &progress.pub;
  jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&cinfo, TRUE);
  const JDIMENSION w = cinfo.image_width, h = cinfo.image_height;
  // Refused from the header, before the decoder allocates its buffers.
  if (w == 0 || h == 0 || w > maxSide || h > maxSide) {
    std::snprintf(budget.why, sizeof budget.why, "a picture of %ux%u pixels is larger than %u a side", w, h, maxSide);
    return false;
  }
  cinfo.out_color_space = JCS_EXT_RGBA;
  jpeg_start_decompress(&cinfo);
  const size_t row = static_cast<size_t>(w) * 4;
  if (cinfo.output_width != w || cinfo.output_height != h || cinfo.output_components != 4) {
    std::snprintf(budget.why, sizeof budget.why, "the JPEG picture decodes to an unexpected layout");
    return false;
  }
  if (!allocatePixels(out, row * h)) {
    std::snprintf(budget.why, sizeof budget.why, "no memory for the picture's pixels");
    return false;
  }
  unsigned char* pixels = out.rgba.data();
  while (cinfo.output_scanline < h) {
    if (const char* why = budget.exceeded()) {
      std::snprintf(budget.why, sizeof budget.why, "%s", why);
      return false;
    }
    JSAMPROW at = pixels + row * cinfo.output_scanline;
    jpeg_read_scanlines(&cinfo, &at, 1);
  }
  jpeg_finish_decompress(&cinfo);
  out.width = static_cast<int>(w);
  out.height = static_cast<int>(h);
  return true;
}

std::shared_ptr<const Picture> decodeJpeg(std::string_view bytes, int maxSide, Budget budget, std::string& error) {
  jpeg_decompress_struct cinfo{};
  JpegErrors errors{};
  JpegProgress progress{};
  errors.budget = &budget;
  progress.errors = &errors;
  cinfo.err = jpeg_std_error(&errors.pub);
  errors.pub.error_exit = jpegFail;
  errors.pub.emit_message = jpegMessage;
  progress.pub.progress_monitor = jpegProgress;
  auto picture = std::make_shared<Picture>();
  const bool decoded = jpegDecode(cinfo, errors, progress, bytes, *picture, static_cast<JDIMENSION>(maxSide));
  jpeg_destroy_decompress(&cinfo);
  if (decoded) return picture;
  error = budget.why;
  return nullptr;
}

}  // namespace

std::shared_ptr<const Picture> decodePicture(std::string_view bytes, int maxSide, std::string& error,
                                             const DecodeBudget& limits) {
  Budget budget;
  budget.deadline = DecodeClock::now() + std::chrono::duration_cast<DecodeClock::duration>(
                                       std::chrono::duration<double>(std::min(limits.seconds, 3600.0)));
  budget.stop = limits.stop;
  if (startsWith(bytes, "\x89PNG\r\n\x1a\n")) return decodePng(bytes, maxSide, budget, error);
  if (startsWith(bytes, "\xff\xd8\xff")) return decodeJpeg(bytes, maxSide, budget, error);
  error = bytes.empty() ? "no picture data" : "not a PNG or JPEG picture";
  return nullptr;
}

}  // namespace vt
