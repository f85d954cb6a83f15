// The decoder of pictures from outside: PNG and JPEG of every ordinary kind decode to RGBA; every
// other format, every damaged file and every header that asks too much is refused with a reason,
// quickly and without the memory it asks for.
#include "engine/services/picture_decoder.h"

#include <gtest/gtest.h>

#include "engine/core/regular_file.h"
#include "services/hostile_pictures.h"

namespace vt::test {
namespace {

TEST(PictureDecoder, PngAndJpegOfEveryOrdinaryKindDecodeToRgba) {
  struct Case {
    const char* what;
    std::string bytes;
    int w, h;
  };
  const Case cases[] = {
      {"RGBA PNG", goodPng(16, 8, 4), 16, 8},  {"RGB PNG", goodPng(5, 7, 3), 5, 7},
      {"grey PNG", goodPng(9, 2, 1), 9, 2},    {"colour JPEG", goodJpeg(33, 17, 3), 33, 17},
      {"grey JPEG", goodJpeg(8, 8, 1), 8, 8},
  };
  for (const Case& c : cases) {
    std::string error;
    auto picture = decodePicture(c.bytes, 2048, error);
    ASSERT_TRUE(picture) << c.what << ": " << error;
    EXPECT_EQ(picture->width, c.w) << c.what;
    EXPECT_EQ(picture->height, c.h) << c.what;
    ASSERT_EQ(picture->rgba.size(), static_cast<size_t>(c.w) * c.h * 4) << c.what;
    EXPECT_EQ(picture->rgba[3], c.what == std::string("RGBA PNG") ? 200 : 255) << c.what << ": its alpha";
  }
  // The fuzz target's seeds: a palette, 16-bit grey with alpha, an interlaced PNG, a progressive
  // JPEG and the rest, as another program writes them.
  struct Seed {
    const char* file;
    int w, h;
  };
  for (const Seed& s : {Seed{"palette.png", 8, 8}, Seed{"gray16_alpha.png", 9, 7}, Seed{"interlaced.png", 24, 20},
                        Seed{"rgb.png", 16, 12}, Seed{"baseline.jpg", 20, 14}, Seed{"progressive.jpg", 20, 14},
                        Seed{"gray.jpg", 12, 12}}) {
    std::string error;
    const auto bytes = readRegularFile(std::string(VT_SOURCE_DIR) + "/fuzz/corpus/picture/" + s.file, 1 << 20, error);
    ASSERT_TRUE(bytes) << s.file << ": " << error;
    auto picture = decodePicture(*bytes, 2048, error);
    ASSERT_TRUE(picture) << s.file << ": " << error;
    EXPECT_EQ(picture->width, s.w) << s.file;
    EXPECT_EQ(picture->height, s.h) << s.file;
  }
}

TEST(PictureDecoder, HostileAndDamagedPicturesAreRefusedWithAReason) {
  std::string cutPng = goodPng(64, 64);
  cutPng.resize(cutPng.size() - 20);  // the end of the image data and IEND gone
  std::string cutJpeg = goodJpeg(64, 64);
  cutJpeg.resize(cutJpeg.size() / 2);
  std::string badCrc = goodPng(16, 16);
  badCrc[40] ^= 0x55;  // inside the image data
  struct Case {
    const char* what;
    std::string bytes;
    const char* reason;  // a fragment of the error
  };
  const Case cases[] = {
      {"nothing", "", "no picture data"},
      {"a web page", "<html>hello</html>", "not a PNG or JPEG picture"},
      {"an endless Radiance run", radianceEndlessRun(), "not a PNG or JPEG picture"},
      {"a PNM cut short", pnmCutShort(), "not a PNG or JPEG picture"},
      {"a GIF", "GIF89a\x01\x00\x01\x00\x00\x00\x00;", "not a PNG or JPEG picture"},
      {"Huffman counts past 256", jpegHuffmanOverrun(), "the JPEG picture does not decode"},
      {"a PNG header asking for 2 GB", pngClaiming(32767, 16384), "larger than 2048"},
      {"a PNG header asking for 0 pixels", pngClaiming(0, 5), "does not decode"},
      {"a PNG wider than the limit", goodPng(2049, 1), "larger than 2048"},
      {"a JPEG taller than the limit", goodJpeg(1, 2049), "larger than 2048"},
      {"a PNG cut short", cutPng, "cut short"},
      {"a PNG with a bad checksum", badCrc, "does not decode"},
      {"a JPEG cut short", cutJpeg, "does not decode"},
      {"the signature alone", std::string("\x89PNG\r\n\x1a\n", 8), "cut short"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(decodePicture(c.bytes, 2048, error)) << c.what;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
  }
  // Found by the fuzz target: a chunk whose length says 1.7 GB, which libpng allocated before
  // reading it. Refused from the lengths alone.
  std::string error;
  const auto found = readRegularFile(std::string(VT_SOURCE_DIR) + "/fuzz/corpus/picture/chunk_past_end.png", 1 << 20, error);
  ASSERT_TRUE(found) << error;
  EXPECT_FALSE(decodePicture(*found, 2048, error));
  EXPECT_NE(error.find("cut short"), std::string::npos) << error;
}

// The game closing (the stop flag) or the time limit ends a decode at its next row.
TEST(PictureDecoder, ADecodeEndsWhenStoppedOrOutOfTime) {
  std::atomic<bool> stop{true};
  for (const std::string& bytes : {goodPng(256, 256), goodJpeg(256, 256)}) {
    std::string error;
    EXPECT_FALSE(decodePicture(bytes, 2048, error, DecodeBudget{5, &stop}));
    EXPECT_EQ(error.find("cancelled") != std::string::npos, true) << error;
    EXPECT_FALSE(decodePicture(bytes, 2048, error, DecodeBudget{0, nullptr}));
    EXPECT_NE(error.find("too long"), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace vt::test
