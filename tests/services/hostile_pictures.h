#pragma once
// Pictures for the tests of the picture decoder and the promotion slots: good ones written by
// stb_image_write, and hostile ones, each a fault a decoder of outside input must survive (an
// endless loop, a table overrun, a header that asks for gigabytes, a file cut short).
#include <stb_image_write.h>

#include <cstdint>
#include <string>
#include <vector>

namespace vt::test {

inline void appendTo(void* context, void* data, int size) {
  static_cast<std::string*>(context)->append(static_cast<char*>(data), static_cast<size_t>(size));
}

// A w x h PNG of `channels` (1 grey, 3 RGB, 4 RGBA) filled with one shade.
inline std::string goodPng(int w, int h, int channels = 4) {
  std::vector<unsigned char> pixels(static_cast<size_t>(w) * h * channels, 200);
  std::string out;
  stbi_write_png_to_func(appendTo, &out, w, h, channels, pixels.data(), w * channels);
  return out;
}

inline std::string goodJpeg(int w, int h, int channels = 3) {
  std::vector<unsigned char> pixels(static_cast<size_t>(w) * h * channels, 90);
  std::string out;
  stbi_write_jpg_to_func(appendTo, &out, w, h, channels, pixels.data(), 90);
  return out;
}

inline uint32_t pngCrc(const std::string& bytes) {
  uint32_t c = 0xffffffffu;
  for (unsigned char b : bytes) {
    c ^= b;
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
  }
  return c ^ 0xffffffffu;
}

inline std::string be32(uint32_t v) {
  return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}

inline std::string pngChunk(const std::string& type, const std::string& data) {
  return be32(static_cast<uint32_t>(data.size())) + type + data + be32(pngCrc(type + data));
}

// A small PNG, every checksum right, whose header claims w x h RGBA pixels.
inline std::string pngClaiming(uint32_t w, uint32_t h) {
  const std::string ihdr = be32(w) + be32(h) + std::string("\x08\x06\x00\x00\x00", 5);
  const std::string idat("\x78\x9c\x63\x00\x00\x00\x01\x00\x01", 9);  // a few compressed bytes
  return std::string("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", ihdr) + pngChunk("IDAT", idat) + pngChunk("IEND", "");
}

// A Radiance HDR picture whose run-length count is 0: a decoder that trusts it loops for ever.
inline std::string radianceEndlessRun() {
  return "#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n-Y 1 +X 8\n" + std::string("\x02\x02\x00\x08", 4) +
         std::string(64, '\0');
}

// A JPEG whose Huffman table counts add up past 256 codes: a decoder that trusts them writes past
// its table.
inline std::string jpegHuffmanOverrun() {
  const std::string counts(16, '\x20');  // 512 codes
  const std::string table = std::string(1, '\0') + counts + std::string(512, '\x01');
  const uint16_t length = static_cast<uint16_t>(2 + table.size());
  return std::string("\xff\xd8\xff\xc4", 4) + static_cast<char>(length >> 8) + static_cast<char>(length & 0xff) +
         table + std::string("\xff\xd9", 2);
}

// A PNM picture cut short: a decoder that accepts it shows memory it never wrote.
inline std::string pnmCutShort() { return "P6\n4 4\n255\nabc"; }

}  // namespace vt::test
