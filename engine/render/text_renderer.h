#pragma once
// Text for the widgets: HarfBuzz shapes each run of text with the first Noto font that covers it,
// FreeType renders the glyphs into one atlas texture, and the glyphs go into ImGui draw lists as
// textured quads. Shaping is what makes Arabic join and run right to left, Devanagari place its
// vowel signs and Thai stack its marks; ImGui's own font path draws code points unshaped.
//
// Implemented: font fallback per run (Latin, Greek, Cyrillic and Vietnamese; Arabic; Thai;
// Devanagari; Chinese, Japanese and Korean; the icon font last), word wrapping (CJK breaks
// anywhere), alignment.
// Left out: bidirectional reordering of mixed left-to-right and right-to-left text in one line
// (runs keep their logical order), kerning across font changes, hinting choices.
// A missing font file is logged and skipped; with no font at all, ImGui's built-in font draws.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/gl.h"
#include "engine/ui/widgets.h"

struct ImDrawList;
struct FT_LibraryRec_;
struct FT_FaceRec_;
struct hb_font_t;
struct hb_buffer_t;

namespace vt {

struct FontFile {
  std::string path;
  int faceIndex = 0;
};

// The Noto fonts Debian installs (fonts-noto-core, fonts-noto-cjk), primary first, then the
// Material Design icon font (fonts-material-design-icons-iconfont).
std::vector<FontFile> defaultFontFiles();

struct ShapedGlyph {
  int font = 0;
  uint32_t glyph = 0;
  float x = 0, y = 0;  // pen position in pixels from the line's start and baseline
};

struct ShapedLine {
  std::vector<ShapedGlyph> glyphs;
  float width = 0;
};

class TextRenderer {
 public:
  explicit TextRenderer(const std::vector<FontFile>& fonts = defaultFontFiles());
  ~TextRenderer();
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  size_t fontCount() const { return fonts_.size(); }
  // The font that would draw a code point, or -1 when none covers it.
  int fontFor(char32_t codepoint) const;

  ShapedLine shape(std::string_view utf8, int pixelSize);
  // Splits text into lines no wider than `maxWidth` pixels: at spaces, at explicit line breaks,
  // and inside a word only when the word alone is too wide.
  std::vector<std::string> wrap(std::string_view utf8, int pixelSize, float maxWidth);

  // Needs a current OpenGL context from here on.
  void uploadAtlas();
  void draw(ImDrawList& list, std::string_view utf8, float x0, float y0, float x1, float y1,
            int pixelSize, Color color, TextAlign align, bool wrapLines);

 private:
  struct Font {
    FT_FaceRec_* face = nullptr;
    hb_font_t* hb = nullptr;
    int size = 0;
  };
  struct GlyphSlot {
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    int left = 0, top = 0, width = 0, height = 0;
    bool ok = false;
  };
  void setSize(Font& f, int pixelSize);
  const GlyphSlot* glyph(int font, uint32_t id, int pixelSize);

  FT_LibraryRec_* library_ = nullptr;
  std::vector<Font> fonts_;
  hb_buffer_t* buffer_ = nullptr;
  std::unordered_map<std::string, ShapedLine> shapeCache_;
  std::unordered_map<uint64_t, GlyphSlot> glyphs_;

  static constexpr int kAtlasSize = 2048;
  std::vector<uint8_t> atlas_;
  int shelfX_ = 1, shelfY_ = 1, shelfHeight_ = 0;
  int dirtyTop_ = kAtlasSize, dirtyBottom_ = 0;  // rows written since the last upload
  bool atlasFull_ = false;
  GLuint texture_ = 0;
};

}  // namespace vt
