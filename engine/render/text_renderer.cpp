#include "engine/render/text_renderer.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>
#include <unicode/ubidi.h>
#include <unicode/ubrk.h>
#include <unicode/utext.h>
#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <new>

#include "engine/core/log.h"
#include "engine/render/font_fetch.h"

namespace vt {

namespace {

// Decodes one UTF-8 sequence at `i`, advancing it; a malformed byte reads as U+FFFD.
char32_t nextCodepoint(std::string_view s, size_t& i) {
  auto b = static_cast<unsigned char>(s[i]);
  int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
  if (extra < 0 || i + extra >= s.size() + (extra == 0 ? 1 : 0)) {
    ++i;
    return 0xFFFD;
  }
  char32_t cp = extra == 0 ? b : b & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    auto c = static_cast<unsigned char>(s[i + k]);
    if ((c & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (c & 0x3F);
  }
  i += extra + 1;
  return cp;
}

// Code points that belong to whatever script surrounds them.
bool isNeutral(char32_t cp) {
  return cp == ' ' || (cp >= 0x21 && cp <= 0x40) || (cp >= 0x300 && cp <= 0x36F) || cp == 0x200C ||
         cp == 0x200D;
}

// The text as UTF-16 for ICU's bidi, with the UTF-8 offset of every UTF-16 unit (and the end).
void toUtf16(std::string_view s, std::vector<UChar>& out, std::vector<size_t>& byteOf) {
  for (size_t i = 0; i < s.size();) {
    size_t at = i;
    char32_t cp = nextCodepoint(s, i);
    if (cp >= 0x10000) {
      out.push_back(static_cast<UChar>(0xD800 + ((cp - 0x10000) >> 10)));
      out.push_back(static_cast<UChar>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
      byteOf.push_back(at);
      byteOf.push_back(at);
    } else {
      out.push_back(static_cast<UChar>(cp));
      byteOf.push_back(at);
    }
  }
  byteOf.push_back(s.size());
}

std::string_view trimEnd(std::string_view s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

}  // namespace

std::string mirrorDirectionalIcons(std::string_view text) {
  // Material Design's pairs: arrow_back / arrow_forward, chevron_left / chevron_right,
  // navigate_before / navigate_next, keyboard_arrow_left / right, arrow_back_ios / forward_ios.
  static const std::pair<char32_t, char32_t> pairs[] = {
      {0xE5C4, 0xE5C8}, {0xE5CB, 0xE5CC}, {0xE408, 0xE409}, {0xE314, 0xE315}, {0xE5E0, 0xE5E1}};
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    size_t at = i;
    char32_t cp = nextCodepoint(text, i);
    char32_t swapped = 0;
    for (auto [a, b] : pairs) swapped = cp == a ? b : cp == b ? a : swapped;
    if (!swapped) {
      out.append(text.substr(at, i - at));
      continue;
    }
    // Three UTF-8 bytes for the private use area.
    out += static_cast<char>(0xE0 | (swapped >> 12));
    out += static_cast<char>(0x80 | ((swapped >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (swapped & 0x3F));
  }
  return out;
}

std::vector<FontFile> defaultFontFiles() {
  const std::string core = "/usr/share/fonts/truetype/noto/";
  const std::string cjk = "/usr/share/fonts/opentype/noto/";
  using Ranges = std::vector<std::pair<char32_t, char32_t>>;
  struct Script {
    const char* bold;
    const char* regular;
    Ranges ranges;
  };
  // One face per script, bold where installed: it gives buttons and titles the chunky look of a
  // mobile game. A script whose files are all missing is reported when its font is first needed.
  const Script scripts[] = {
      {"NotoSans-Bold.ttf", "NotoSans-Regular.ttf", {}},
      {"NotoSansArabic-Bold.ttf", "NotoSansArabic-Regular.ttf",
       {{0x0600, 0x06FF}, {0x0750, 0x077F}, {0x08A0, 0x08FF}, {0xFB50, 0xFDFF}, {0xFE70, 0xFEFF}}},
      {"NotoSansThai-Bold.ttf", "NotoSansThai-Regular.ttf", {{0x0E00, 0x0E7F}}},
      {"NotoSansDevanagari-Bold.ttf", "NotoSansDevanagari-Regular.ttf", {{0x0900, 0x097F}, {0xA8E0, 0xA8FF}}},
      {"NotoSansCJK-Bold.ttc", "NotoSansCJK-Regular.ttc",
       {{0x1100, 0x11FF}, {0x2E80, 0x2FDF}, {0x3000, 0x30FF}, {0x3100, 0x318F}, {0x3400, 0x4DBF}, {0x4E00, 0x9FFF},
        {0xAC00, 0xD7AF}, {0xF900, 0xFAFF}, {0xFF00, 0xFFEF}}},
  };
  // Noto Sans CJK's collection: JP, KR, SC, TC, HK faces in that order.
  const std::vector<std::pair<std::string, int>> cjkFaces = {{"ja", 0}, {"ko", 1}, {"zh_CN", 2}, {"zh_TW", 3}};
  std::vector<FontFile> out;
  for (const Script& sc : scripts) {
    std::string dir = std::string(sc.bold).find("CJK") != std::string::npos ? cjk : core;
    std::string pick = dir + sc.bold;
    // An unreadable folder reads as no file, never as an exception. With neither file on disk
    // the bold one is named: a browser page may still download it.
    std::error_code ec;
    if (!std::filesystem::exists(pick, ec) && std::filesystem::exists(dir + sc.regular, ec)) pick = dir + sc.regular;
    bool collection = pick.ends_with(".ttc");
    out.push_back({pick, 0, sc.ranges, collection ? cjkFaces : std::vector<std::pair<std::string, int>>{}});
  }
#ifdef __EMSCRIPTEN__
  // A browser page downloads the CJK face (the last script above) only when a text needs it; the
  // language list's own names of Chinese, Japanese and Korean come packed, cut from that face
  // (tools/web/language_names_font.py), so opening the list downloads nothing.
  out.push_back({cjk + "NotoSansCJK-LanguageNames.otf", 0, out.back().ranges, {}});
#endif
  // Icons last: their code points lie in the private use area, which no script face covers.
  out.push_back({"/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf", 0,
                 {{0xE000, 0xF8FF}}, {}});
  return out;
}

TextRenderer::TextRenderer(const std::vector<FontFile>& files) {
  if (FT_Init_FreeType(&library_) != 0) {
    logLine("text: FreeType did not start; using the built-in font");
    library_ = nullptr;
    return;
  }
  for (const FontFile& f : files) fonts_.push_back(Font{f});
  // The primary font opens now; without it the built-in font draws.
  bool any = false;
  for (Font& f : fonts_)
    if (f.file.ranges.empty()) any = open(f) || any;
  if (!any) {
    logLine("text: no font found; using the built-in font");
    for (Font& f : fonts_) f.tried = true;
  }
  buffer_ = hb_buffer_create();
  UErrorCode err = U_ZERO_ERROR;
  lineBreaks_ = ubrk_open(UBRK_LINE, "", nullptr, 0, &err);
  if (U_FAILURE(err)) lineBreaks_ = nullptr;
  err = U_ZERO_ERROR;
  characters_ = ubrk_open(UBRK_CHARACTER, "", nullptr, 0, &err);
  if (U_FAILURE(err)) characters_ = nullptr;
  err = U_ZERO_ERROR;
  words_ = ubrk_open(UBRK_WORD, "", nullptr, 0, &err);
  if (U_FAILURE(err)) words_ = nullptr;
  if (!lineBreaks_ || !characters_) logLine("text: ICU's break rules did not load; lines break at spaces only");
  atlas_.reset(static_cast<uint8_t*>(std::calloc(static_cast<size_t>(kAtlasSize) * kAtlasSize, 1)));
  if (!atlas_) throw std::bad_alloc();
}

TextRenderer::~TextRenderer() {
  if (pages_[0]) glDeleteTextures(kPages, pages_);
  if (buffer_) hb_buffer_destroy(buffer_);
  if (lineBreaks_) ubrk_close(lineBreaks_);
  if (characters_) ubrk_close(characters_);
  if (words_) ubrk_close(words_);
  for (Font& f : fonts_) {
    if (f.hb) hb_font_destroy(f.hb);
    if (f.face) FT_Done_Face(f.face);
  }
  if (library_) FT_Done_FreeType(library_);
}

bool TextRenderer::onDisk(Font& f) {
  if (f.onDisk < 0) {
    std::error_code ec;  // an unreadable folder reads as no file, never as an exception
    f.onDisk = std::filesystem::exists(f.file.path, ec) ? 1 : 0;
  }
  return f.onDisk == 1;
}

bool TextRenderer::open(Font& f) {
  if (f.tried) return f.face != nullptr;
  f.tried = true;
  FT_Face face = nullptr;
  if (library_ && !onDisk(f) && !f.requested && requestFontFile(f.file.path)) {
    f.requested = true;
    ++awaitedFonts_;
    logLine("text: downloading font " + f.file.path + "; other fonts stand in until it arrives");
    return false;
  }
  if (!library_ || !onDisk(f) || FT_New_Face(library_, f.file.path.c_str(), f.file.faceIndex, &face) != 0) {
    logLine("text: font " + f.file.path + " is missing; other fonts stand in for it");
    return false;
  }
  FT_Set_Pixel_Sizes(face, 0, 32);
  f.face = face;
  f.hb = hb_ft_font_create_referenced(face);
  f.size = 32;
  return true;
}

size_t TextRenderer::fontCount() const {
  return static_cast<size_t>(std::count_if(fonts_.begin(), fonts_.end(), [](const Font& f) { return f.face; }));
}

bool TextRenderer::covers(int font, char32_t cp, bool mayDownload) {
  Font& f = fonts_[static_cast<size_t>(font)];
  if (!f.face) {
    bool mine = std::any_of(f.file.ranges.begin(), f.file.ranges.end(),
                            [&](const auto& r) { return cp >= r.first && cp <= r.second; });
    if (!mine || (!mayDownload && !onDisk(f)) || !open(f)) return false;
  }
  return FT_Get_Char_Index(f.face, cp) != 0;
}

int TextRenderer::fontFor(char32_t cp) {
  const auto count = static_cast<int>(fonts_.size());
  // The fonts at hand first: a download (a browser's large faces) starts only for a code point
  // none of them draws.
  for (int i = 0; i < count; ++i)
    if (covers(i, cp, false)) return i;
  // Outside every font's own ranges: any font that opened and has it.
  for (int i = 0; i < count; ++i)
    if (FT_FaceRec_* face = fonts_[static_cast<size_t>(i)].face; face && FT_Get_Char_Index(face, cp) != 0) return i;
  for (int i = 0; i < count; ++i)
    if (covers(i, cp, true)) return i;
  return -1;
}

void TextRenderer::setRightToLeftBase(bool rtl) { rtlBase_ = rtl; }

void TextRenderer::pickUpArrivedFonts() {
  if (awaitedFonts_ == 0) return;
  const int settled = fontRequestsSettled();
  if (settled == settledRequests_) return;
  settledRequests_ = settled;
  // Each awaited font is tried again; one that failed to download logs itself as missing.
  awaitedFonts_ = 0;
  for (Font& f : fonts_)
    if (f.requested && !f.face) {
      f.tried = false;
      f.onDisk = -1;
    }
  shapeCache_.clear();
  layoutCache_.clear();
}

void TextRenderer::setLanguage(std::string_view tag) {
  if (tag == language_) return;
  language_ = std::string(tag);
  for (size_t i = 0; i < fonts_.size(); ++i) {
    Font& f = fonts_[i];
    if (f.file.faceFor.empty()) continue;
    int face = 0;
    for (const auto& [t, index] : f.file.faceFor)
      if (t == language_) face = index;
    if (face == f.file.faceIndex) continue;
    f.file.faceIndex = face;
    if (f.face) {
      hb_font_destroy(f.hb);
      FT_Done_Face(f.face);
      f.face = nullptr;
      f.hb = nullptr;
      f.tried = false;
      // Its glyph ids meant the other face's glyphs (their atlas space is reused when it fills).
      std::erase_if(glyphs_, [&](const auto& g) { return (g.first >> 48) == i; });
    }
  }
  shapeCache_.clear();
  layoutCache_.clear();
}

void TextRenderer::setSize(Font& f, int px) {
  if (f.size == px) return;
  FT_Set_Pixel_Sizes(f.face, 0, static_cast<FT_UInt>(px));
  hb_ft_font_changed(f.hb);
  f.size = px;
}

void TextRenderer::shapeRun(std::string_view text, size_t begin, size_t end, int font, bool rtl, int px,
                            float& pen, ShapedLine& out) {
  Font& f = fonts_[static_cast<size_t>(font)];
  setSize(f, px);
  hb_buffer_clear_contents(buffer_);
  hb_buffer_add_utf8(buffer_, text.data(), static_cast<int>(text.size()), static_cast<unsigned>(begin),
                     static_cast<int>(end - begin));
  hb_buffer_set_direction(buffer_, rtl ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
  std::string bcp47 = language_;
  std::replace(bcp47.begin(), bcp47.end(), '_', '-');
  hb_buffer_set_language(buffer_, hb_language_from_string(bcp47.c_str(), -1));
  hb_buffer_guess_segment_properties(buffer_);
  hb_shape(f.hb, buffer_, nullptr, 0);
  unsigned n = 0;
  hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer_, &n);
  hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer_, &n);
  for (unsigned g = 0; g < n; ++g) {
    out.glyphs.push_back(
        {font, info[g].codepoint, pen + pos[g].x_offset / 64.0f, -pos[g].y_offset / 64.0f, info[g].cluster});
    pen += pos[g].x_advance / 64.0f;
  }
}

ShapedLine TextRenderer::shape(std::string_view text, int px) {
  ShapedLine out;
  if (fontCount() == 0 || text.empty()) return out;
  px = std::clamp(px, 4, 512);
  std::string key = std::to_string(px) + (rtlBase_ ? 'r' : 'l') + std::string(text);
  if (auto it = shapeCache_.find(key); it != shapeCache_.end()) return it->second;

  // Direction runs in visual order, from ICU's bidi algorithm.
  std::vector<UChar> u16;
  std::vector<size_t> byteOf;
  toUtf16(text, u16, byteOf);
  struct Span { size_t begin, end; bool rtl; };
  std::vector<Span> spans;
  UErrorCode err = U_ZERO_ERROR;
  UBiDi* bidi = ubidi_openSized(static_cast<int32_t>(u16.size()), 0, &err);
  if (U_SUCCESS(err))
    ubidi_setPara(bidi, u16.data(), static_cast<int32_t>(u16.size()), rtlBase_ ? UBIDI_DEFAULT_RTL : UBIDI_DEFAULT_LTR,
                  nullptr, &err);
  int32_t runs = U_SUCCESS(err) ? ubidi_countRuns(bidi, &err) : 0;
  for (int32_t r = 0; U_SUCCESS(err) && r < runs; ++r) {
    int32_t start = 0, length = 0;
    UBiDiDirection dir = ubidi_getVisualRun(bidi, r, &start, &length);
    spans.push_back({byteOf[static_cast<size_t>(start)], byteOf[static_cast<size_t>(start + length)], dir == UBIDI_RTL});
  }
  if (bidi) ubidi_close(bidi);
  if (U_FAILURE(err) || spans.empty()) spans = {{0, text.size(), false}};

  float pen = 0;
  for (const Span& span : spans) {
    // Split into runs that one font covers; neutral characters stay with the run around them.
    struct Run { size_t begin, end; int font; };
    std::vector<Run> fontRuns;
    for (size_t i = span.begin; i < span.end;) {
      size_t at = i;
      char32_t cp = nextCodepoint(text, i);
      int font = -1;
      if (!fontRuns.empty() && isNeutral(cp) && covers(fontRuns.back().font, cp, false)) font = fontRuns.back().font;
      if (font < 0) font = fontFor(cp);
      if (font < 0) font = fontRuns.empty() ? 0 : fontRuns.back().font;  // drawn as the font's empty box
      if (!fonts_[static_cast<size_t>(font)].face) font = 0;
      if (!fontRuns.empty() && fontRuns.back().font == font) fontRuns.back().end = i;
      else fontRuns.push_back({at, i, font});
    }
    // A right-to-left span is drawn from its logical end.
    if (span.rtl) std::reverse(fontRuns.begin(), fontRuns.end());
    for (const Run& run : fontRuns) shapeRun(text, run.begin, run.end, run.font, span.rtl, px, pen, out);
  }
  out.width = pen;
  if (shapeCache_.size() > 4000) shapeCache_.clear();
  shapeCache_.emplace(std::move(key), out);
  return out;
}

namespace {

// Katakana, the halfwidth forms and the long-vowel mark: a run of them is one borrowed word.
bool katakana(char32_t c) { return (c >= 0x30A0 && c <= 0x30FF) || (c >= 0x31F0 && c <= 0x31FF) || (c >= 0xFF66 && c <= 0xFF9F); }

// The code point that starts at byte `i`, or 0 past the end (a stray byte reads as itself).
char32_t codePointAt(std::string_view s, size_t i) {
  if (i >= s.size()) return 0;
  const auto b = static_cast<unsigned char>(s[i]);
  const size_t n = b < 0xC0 ? 1 : b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : 2;
  if (n == 1 || i + n > s.size()) return b;
  char32_t c = b & (0xFF >> (n + 1));
  for (size_t k = 1; k < n; ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
  return c;
}

// The code point that ends just before byte `i`, or 0 at the start.
char32_t codePointBefore(std::string_view s, size_t i) {
  if (i == 0 || i > s.size()) return 0;
  size_t lead = i - 1;
  while (lead > 0 && (static_cast<unsigned char>(s[lead]) & 0xC0) == 0x80) --lead;
  return codePointAt(s, lead);
}

}  // namespace

std::vector<size_t> TextRenderer::breakOpportunities(std::string_view para, bool wholeWords) {
  std::vector<size_t> out;
  UErrorCode err = U_ZERO_ERROR;
  UText ut = UTEXT_INITIALIZER;
  if (lineBreaks_) {
    utext_openUTF8(&ut, para.data(), static_cast<int64_t>(para.size()), &err);
    ubrk_setUText(lineBreaks_, &ut, &err);
    if (U_SUCCESS(err))
      for (int32_t p = ubrk_first(lineBreaks_); p != UBRK_DONE; p = ubrk_next(lineBreaks_))
        out.push_back(static_cast<size_t>(p));
    // The line rules allow a break between any two kana or han (Japanese "リトライ" would break as
    // "リトラ / イ"); in a language written without spaces only a break that is also a word's
    // boundary (by ICU's dictionaries) is taken, so a word stays whole and shrinks instead.
    if (wholeWords && words_ && U_SUCCESS(err)) {
      std::vector<size_t> words;
      ubrk_setUText(words_, &ut, &err);
      for (int32_t p = ubrk_first(words_); U_SUCCESS(err) && p != UBRK_DONE; p = ubrk_next(words_))
        words.push_back(static_cast<size_t>(p));
      if (U_SUCCESS(err) && !words.empty())
        std::erase_if(out, [&](size_t p) { return !std::binary_search(words.begin(), words.end(), p); });
      // The dictionary splits some borrowed words ("リ|トライ"): a run of katakana stays whole.
      std::erase_if(out, [&](size_t p) { return katakana(codePointBefore(para, p)) && katakana(codePointAt(para, p)); });
    }
    utext_close(&ut);
  }
  if (out.empty() || out.back() != para.size()) {
    // Without ICU: after every space.
    out = {0};
    for (size_t i = 0; i < para.size(); ++i)
      if (para[i] == ' ') out.push_back(i + 1);
    if (out.back() != para.size()) out.push_back(para.size());
  }
  return out;
}

std::vector<std::string> TextRenderer::wrap(std::string_view text, int px, float maxWidth, bool* brokeAWord) {
  std::vector<std::string> lines;
  if (brokeAWord) *brokeAWord = false;
  auto fitsIn = [&](std::string_view s) { return shape(trimEnd(s), px).width <= maxWidth; };
  size_t start = 0;
  while (start <= text.size()) {
    size_t nl = text.find('\n', start);
    std::string_view para = text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
    std::vector<size_t> breaks = breakOpportunities(para);
    size_t lineStart = 0, fitEnd = 0;
    for (size_t b = 1; b < breaks.size(); ++b) {
      size_t p = breaks[b];
      if (fitsIn(para.substr(lineStart, p - lineStart))) {
        fitEnd = p;
        continue;
      }
      if (fitEnd > lineStart) {
        lines.emplace_back(trimEnd(para.substr(lineStart, fitEnd - lineStart)));
        lineStart = fitEnd;
        if (fitsIn(para.substr(lineStart, p - lineStart))) {
          fitEnd = p;
          continue;
        }
      }
      // One word wider than the box: broken where the line rules allow inside it (between kana,
      // never before a full stop), else between its characters (never inside a cluster).
      std::string_view word = para.substr(lineStart, p - lineStart);
      std::vector<size_t> cuts = breakOpportunities(word, false);
      UErrorCode err = U_ZERO_ERROR;
      UText ut = UTEXT_INITIALIZER;
      if (cuts.size() <= 2 && characters_) {
        cuts = {0};
        utext_openUTF8(&ut, word.data(), static_cast<int64_t>(word.size()), &err);
        ubrk_setUText(characters_, &ut, &err);
        for (int32_t c = ubrk_next(characters_); U_SUCCESS(err) && c != UBRK_DONE; c = ubrk_next(characters_))
          cuts.push_back(static_cast<size_t>(c));
        utext_close(&ut);
      }
      if (cuts.back() != word.size()) cuts.push_back(word.size());
      size_t pieceStart = 0, pieceEnd = 0;
      for (size_t c = 1; c < cuts.size(); ++c) {
        if (!fitsIn(word.substr(pieceStart, cuts[c] - pieceStart)) && pieceEnd > pieceStart) {
          lines.emplace_back(word.substr(pieceStart, pieceEnd - pieceStart));
          pieceStart = pieceEnd;
          if (brokeAWord) *brokeAWord = true;
        }
        pieceEnd = cuts[c];
      }
      lineStart += pieceStart;
      fitEnd = p;
    }
    lines.emplace_back(trimEnd(para.substr(lineStart)));
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
  return lines;
}

const TextLayout& TextRenderer::layout(std::string_view text, int px, float width, float height, bool wrapLines) {
  std::string key = std::to_string(px) + ',' + std::to_string(std::lround(width)) + ',' +
                    std::to_string(std::lround(height)) + (wrapLines ? 'w' : '-') + (rtlBase_ ? 'r' : 'l') +
                    std::string(text);
  if (auto it = layoutCache_.find(key); it != layoutCache_.end()) return it->second;
  TextLayout out;
  const int smallest = std::max(4, static_cast<int>(std::floor(px * kMinShrink)));
  for (int size = px;; size = std::max(smallest, std::min(size - 1, static_cast<int>(size * 0.92f)))) {
    bool brokeAWord = false;
    std::vector<std::string> lines =
        wrapLines ? wrap(text, size, width, &brokeAWord) : std::vector<std::string>{std::string(text)};
    out = TextLayout{size, {}, true};
    float widest = 0;
    for (const std::string& l : lines) {
      out.lines.push_back(shape(l, size));
      widest = std::max(widest, out.lines.back().width);
    }
    // A single line shrinks only for its width: labels sit in boxes sized to their look.
    bool tallEnough = lines.size() == 1 || lines.size() * size * kLineSpacing <= height + 0.5f;
    out.fits = widest <= width + 0.5f && tallEnough;
    // A word cut in two reads worse than smaller letters: it is cut only at the smallest size.
    if ((out.fits && !brokeAWord) || size == smallest) break;
  }
  if (layoutCache_.size() > 2000) layoutCache_.clear();
  return layoutCache_.emplace(std::move(key), std::move(out)).first->second;
}

const TextRenderer::GlyphSlot* TextRenderer::glyph(int font, uint32_t id, int px) {
  uint64_t key = (static_cast<uint64_t>(font) << 48) | (static_cast<uint64_t>(px) << 32) | id;
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second.ok ? &it->second : nullptr;
  GlyphSlot slot;
  Font& f = fonts_[font];
  setSize(f, px);
  if (FT_Load_Glyph(f.face, id, FT_LOAD_RENDER) == 0) {
    FT_Bitmap& bm = f.face->glyph->bitmap;
    const int w = static_cast<int>(bm.width), h = static_cast<int>(bm.rows);
    // A glyph too big for a page, or not in grey levels, is left out (and not asked for again).
    const bool placeable = w > 0 && h > 0 && w + 2 < kAtlasSize && h + 2 < kPageRows && bm.pixel_mode == FT_PIXEL_MODE_GRAY;
    if (placeable && shelfX_ + w + 1 >= kAtlasSize) {
      shelfX_ = 1;
      shelfY_ += shelfHeight_ + 1;
      shelfHeight_ = 0;
    }
    // A shelf keeps to one page, with a row of margin at both ends for filtering at the edges.
    if (placeable && (shelfY_ + h + 1) / kPageRows != shelfY_ / kPageRows) {
      shelfX_ = 1;
      shelfY_ = (shelfY_ / kPageRows + 1) * kPageRows + 1;
      shelfHeight_ = 0;
    }
    if (placeable && shelfY_ + h + 1 >= kAtlasSize) {
      // Full: start over next frame; until then the glyph is left out rather than drawn wrong.
      atlasFull_ = true;
      return nullptr;
    }
    if (placeable) {
      const int page = shelfY_ / kPageRows, pageTop = page * kPageRows;
      for (int y = 0; y < h; ++y)
        std::copy_n(bm.buffer + y * bm.pitch, w, atlas_.get() + (shelfY_ + y) * kAtlasSize + shelfX_);
      slot = {static_cast<float>(shelfX_) / kAtlasSize,
              static_cast<float>(shelfY_ - pageTop) / kPageRows,
              static_cast<float>(shelfX_ + w) / kAtlasSize,
              static_cast<float>(shelfY_ + h - pageTop) / kPageRows,
              f.face->glyph->bitmap_left,
              f.face->glyph->bitmap_top,
              w,
              h,
              page,
              true};
      shelfX_ += w + 1;
      shelfHeight_ = std::max(shelfHeight_, h);
      dirtyTop_ = std::min(dirtyTop_, shelfY_ - 1);
      dirtyBottom_ = std::max(dirtyBottom_, shelfY_ + h + 1);
    }
  }
  auto [it, inserted] = glyphs_.emplace(key, slot);
  return it->second.ok ? &it->second : nullptr;
}

void TextRenderer::uploadAtlas() {
  if (!pages_[0]) {
    // Names and parameters only: a page's storage comes with its first glyph.
    for (GLuint& page : pages_) {
      page = createClampTexture(GL_NEAREST);
#ifndef __EMSCRIPTEN__
      // One coverage channel read as white with alpha, which is what ImGui's shader multiplies.
      GLint swizzle[] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
      glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
#endif
    }
  }
  // Only the rows that changed since the last upload: new glyphs go on a few shelves at a time.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  for (int page = 0; page < kPages && dirtyTop_ < dirtyBottom_; ++page) {
    const int top = std::max(dirtyTop_, page * kPageRows), bottom = std::min(dirtyBottom_, (page + 1) * kPageRows);
    if (top >= bottom) continue;
    glBindTexture(GL_TEXTURE_2D, pages_[page]);
    if (!stored_[page]) {
      // Storage only; the rows that hold glyphs follow. Texels outside the uploaded rows are
      // never sampled: each upload takes a row of margin above and below its shelves, which
      // covers what filtering at a glyph's edge reads.
#ifdef __EMSCRIPTEN__
      // WebGL has no swizzle: the atlas goes up as white with the coverage as alpha.
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kAtlasSize, kPageRows, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
#else
      glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kAtlasSize, kPageRows, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
#endif
      stored_[page] = true;
    }
    const uint8_t* rows = atlas_.get() + static_cast<size_t>(top) * kAtlasSize;
#ifdef __EMSCRIPTEN__
    std::vector<uint8_t> rgba(static_cast<size_t>(bottom - top) * kAtlasSize * 4, 255);
    for (size_t i = 0; i < rgba.size() / 4; ++i) rgba[i * 4 + 3] = rows[i];
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, top - page * kPageRows, kAtlasSize, bottom - top, GL_RGBA, GL_UNSIGNED_BYTE,
                    rgba.data());
#else
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, top - page * kPageRows, kAtlasSize, bottom - top, GL_RED, GL_UNSIGNED_BYTE, rows);
#endif
  }
  dirtyTop_ = kAtlasSize;
  dirtyBottom_ = 0;
  if (atlasFull_) {
    logLine("text: glyph atlas full, rebuilding it");
    // This frame's glyphs are drawn from the pages as uploaded above; the next frame's are
    // placed afresh over cleared rows, which their uploads carry to the pages.
    glyphs_.clear();
    std::memset(atlas_.get(), 0, static_cast<size_t>(std::min(shelfY_ + shelfHeight_ + 1, kAtlasSize)) * kAtlasSize);
    shelfX_ = shelfY_ = 1;
    shelfHeight_ = 0;
    atlasFull_ = false;
  }
}

void TextRenderer::draw(ImDrawList& list, std::string_view text, float x0, float y0, float x1, float y1,
                        int px, Color color, TextAlign align, bool wrapLines) {
  if (text.empty()) return;
  ImU32 col = ImGui::ColorConvertFloat4ToU32(ImVec4(color.r, color.g, color.b, color.a));
  if (fontCount() == 0) {
    // The built-in font has only Latin letters, but a label that says something beats none.
    std::string s(text);
    ImVec2 size = ImGui::GetFont()->CalcTextSizeA(static_cast<float>(px), x1 - x0, wrapLines ? x1 - x0 : 0, s.c_str());
    float x = align == TextAlign::Left ? x0 : align == TextAlign::Right ? x1 - size.x : (x0 + x1 - size.x) / 2;
    list.AddText(ImGui::GetFont(), static_cast<float>(px), ImVec2(x, (y0 + y1 - size.y) / 2), col, s.c_str(),
                 nullptr, wrapLines ? x1 - x0 : 0);
    return;
  }
  const TextLayout& box = layout(text, px, x1 - x0, y1 - y0, wrapLines);
  px = box.pixelSize;
  const float lineHeight = px * kLineSpacing;
  float top = (y0 + y1 - lineHeight * box.lines.size()) / 2;
  float ascender = px * 1.02f;
  auto pageTexture = [this](int page) { return reinterpret_cast<ImTextureID>(static_cast<intptr_t>(pages_[page])); };
  int page = 0;
  list.PushTextureID(pageTexture(page));
  for (size_t li = 0; li < box.lines.size(); ++li) {
    const ShapedLine& shaped = box.lines[li];
    float x = align == TextAlign::Left ? x0 : align == TextAlign::Right ? x1 - shaped.width : (x0 + x1 - shaped.width) / 2;
    float baseline = std::round(top + li * lineHeight + ascender * 0.95f);
    for (const ShapedGlyph& g : shaped.glyphs) {
      const GlyphSlot* s = glyph(g.font, g.glyph, px);
      if (!s) continue;
      if (s->page != page) {
        page = s->page;
        list.PopTextureID();
        list.PushTextureID(pageTexture(page));
      }
      // Whole pixels, so the atlas is sampled texel for pixel.
      float gx = std::round(x + g.x) + s->left, gy = std::round(baseline + g.y) - s->top;
      list.PrimReserve(6, 4);
      list.PrimRectUV(ImVec2(gx, gy), ImVec2(gx + s->width, gy + s->height), ImVec2(s->u0, s->v0),
                      ImVec2(s->u1, s->v1), col);
    }
  }
  list.PopTextureID();
}

}  // namespace vt
