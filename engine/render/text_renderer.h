#pragma once
// Text for the widgets: ICU finds the direction runs (bidi) and the line-break opportunities of
// every script (Thai and other scripts without spaces by dictionary, CJK by character with its
// punctuation rules); HarfBuzz shapes each run with the Noto font of its script; FreeType renders
// the glyphs into one atlas texture, and the glyphs go into ImGui draw lists as textured quads.
// Shaping is what makes Arabic join and run right to left with its numbers left to right inside,
// Devanagari place its vowel signs and conjuncts, and Thai and Vietnamese stack their marks.
//
// A box of text wraps to its width and, when a long translation still does not fit, shrinks
// down to kMinShrink of its size. Fonts open when the first character of their script is drawn,
// so a run in English never reads the CJK collection; the icon font (private use area) comes last. Shaped lines and laid-out boxes are
// cached by text and size: a page that does not change costs the quads alone.
// A missing font file is logged and skipped; with no font at all, ImGui's built-in font draws.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/render/gl.h"
#include "engine/ui/widgets.h"

struct ImDrawList;
struct FT_LibraryRec_;
struct FT_FaceRec_;
struct hb_font_t;
struct hb_buffer_t;
struct UBreakIterator;

namespace vt {

struct FontFile {
  std::string path;
  int faceIndex = 0;
  // The code point ranges this font is opened for; empty for the primary font, which opens at
  // once and is asked first.
  std::vector<std::pair<char32_t, char32_t>> ranges;
  // A collection's face per language tag: Chinese, Japanese and Korean write some of the same
  // characters differently, and each has its face in the CJK collection.
  std::vector<std::pair<std::string, int>> faceFor;
};

// A right-to-left page points the other way: the icon font's directional arrows (back, forward,
// chevrons) swap for their mirror images. Icons that are not directions (play, home) stay.
std::string mirrorDirectionalIcons(std::string_view utf8);

// The Noto fonts Debian installs (fonts-noto-core, fonts-noto-cjk), primary first, then the
// Material Design icon font (fonts-material-design-icons-iconfont).
std::vector<FontFile> defaultFontFiles();

struct ShapedGlyph {
  int font = 0;
  uint32_t glyph = 0;
  float x = 0, y = 0;  // pen position in pixels from the line's start and baseline
  uint32_t cluster = 0;  // byte offset in the text of the character it draws
};

// Glyphs in visual order, left to right.
struct ShapedLine {
  std::vector<ShapedGlyph> glyphs;
  float width = 0;
};

// A box of text as drawn: the size it fits at, and its lines.
struct TextLayout {
  int pixelSize = 0;
  std::vector<ShapedLine> lines;
  bool fits = true;  // false when even the smallest size overflows (it is drawn anyway)
};

class TextRenderer {
 public:
  static constexpr float kMinShrink = 0.6f;
  static constexpr float kLineSpacing = 1.3f;  // line height per pixel of font size

  explicit TextRenderer(const std::vector<FontFile>& fonts = defaultFontFiles());
  ~TextRenderer();
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  // Fonts that opened so far (the primary at once, the others on first use).
  size_t fontCount() const;
  // The font that would draw a code point, opening it if needed; -1 when none covers it.
  int fontFor(char32_t codepoint);

  // Right-to-left paragraphs by default (an Arabic page): a text with no strong direction of
  // its own, such as a number, then starts at the right, and so does a mixed line.
  void setRightToLeftBase(bool rtl);
  // The language of the text from now on ("ja", "zh_CN"): picks fonts' faces and HarfBuzz's
  // language forms. A change drops the caches.
  void setLanguage(std::string_view tag);
  bool rightToLeftBase() const { return rtlBase_; }
  // Opens the fonts that were downloading and have arrived since (a browser's large faces), and
  // lays out again the texts that were shaped without them. Cheap when nothing is awaited.
  void pickUpArrivedFonts();

  ShapedLine shape(std::string_view utf8, int pixelSize);
  // Splits text into lines no wider than `maxWidth` pixels: at explicit line breaks and at the
  // line-break opportunities of its scripts, and inside a word only when it alone is too wide.
  // `brokeAWord`, when given, tells whether a word had to be cut.
  std::vector<std::string> wrap(std::string_view utf8, int pixelSize, float maxWidth, bool* brokeAWord = nullptr);
  // The text laid out in a box of `width` x `height` pixels, shrunk to fit when it must be.
  const TextLayout& layout(std::string_view utf8, int pixelSize, float width, float height, bool wrapLines);

  // Needs a current OpenGL context from here on.
  void uploadAtlas();
  void draw(ImDrawList& list, std::string_view utf8, float x0, float y0, float x1, float y1,
            int pixelSize, Color color, TextAlign align, bool wrapLines);

 private:
  struct Font {
    FontFile file;
    FT_FaceRec_* face = nullptr;
    hb_font_t* hb = nullptr;
    int size = 0;
    bool tried = false;
    bool requested = false;  // asked for once, when it was not on disk
    int onDisk = -1;         // whether its file exists; -1 until looked at
  };
  struct GlyphSlot {
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // in its page
    int left = 0, top = 0, width = 0, height = 0;
    int page = 0;
    bool ok = false;
  };
  bool open(Font& f);
  bool onDisk(Font& f);
  // Whether a font draws a code point of its ranges, opening it if needed; only with
  // `mayDownload` is a font that is not on disk asked for.
  bool covers(int font, char32_t cp, bool mayDownload);
  void setSize(Font& f, int pixelSize);
  void shapeRun(std::string_view text, size_t begin, size_t end, int font, bool rtl, int px, float& pen,
                ShapedLine& out);
  // Where a line may end: after the line rules, kept to words' boundaries when `wholeWords`.
  std::vector<size_t> breakOpportunities(std::string_view paragraph, bool wholeWords = true);
  const GlyphSlot* glyph(int font, uint32_t id, int pixelSize);

  FT_LibraryRec_* library_ = nullptr;
  std::vector<Font> fonts_;
  hb_buffer_t* buffer_ = nullptr;
  UBreakIterator* lineBreaks_ = nullptr;
  UBreakIterator* characters_ = nullptr;
  UBreakIterator* words_ = nullptr;
  int awaitedFonts_ = 0;    // requested fonts not yet arrived
  int settledRequests_ = 0;  // the platform's count when last looked at
  bool rtlBase_ = false;
  std::string language_ = "en";
  std::unordered_map<std::string, ShapedLine> shapeCache_;
  std::unordered_map<std::string, TextLayout> layoutCache_;
  std::unordered_map<uint64_t, GlyphSlot> glyphs_;

  // The atlas is kAtlasSize texels wide and is cut into pages of kPageRows rows, each a texture
  // of its own that gets its storage when the first glyph lands on it: the driver holds every
  // texture it is given in full, and a language's glyphs fill a few shelves of the first page.
  static constexpr int kAtlasSize = 2048, kPageRows = 512, kPages = kAtlasSize / kPageRows;
  // Zeroed by calloc, whose fresh pages cost no memory until a glyph is written on them.
  struct FreeBytes {
    void operator()(uint8_t* p) const { std::free(p); }
  };
  std::unique_ptr<uint8_t[], FreeBytes> atlas_;
  int shelfX_ = 1, shelfY_ = 1, shelfHeight_ = 0;
  int dirtyTop_ = kAtlasSize, dirtyBottom_ = 0;  // rows written since the last upload
  bool atlasFull_ = false;
  GLuint pages_[kPages] = {};  // named at the first upload, given storage as glyphs reach them
  bool stored_[kPages] = {};
};

}  // namespace vt
