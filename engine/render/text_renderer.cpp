#include "engine/render/text_renderer.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>
#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/core/log.h"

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

// Scripts written without spaces between words may break between any two characters.
bool breaksAnywhere(char32_t cp) {
  return (cp >= 0x3040 && cp <= 0x30FF) || (cp >= 0x3400 && cp <= 0x9FFF) ||
         (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFF00 && cp <= 0xFFEF);
}

}  // namespace

std::vector<FontFile> defaultFontFiles() {
  const std::string core = "/usr/share/fonts/truetype/noto/";
  const std::string cjk = "/usr/share/fonts/opentype/noto/";
  // One face per script, bold where installed: it gives buttons and titles the chunky look of a
  // mobile game. A script whose files are all missing is reported when the fonts load.
  const char* scripts[][2] = {{"NotoSans-Bold.ttf", "NotoSans-Regular.ttf"},
                              {"NotoSansArabic-Bold.ttf", "NotoSansArabic-Regular.ttf"},
                              {"NotoSansThai-Bold.ttf", "NotoSansThai-Regular.ttf"},
                              {"NotoSansDevanagari-Bold.ttf", "NotoSansDevanagari-Regular.ttf"},
                              {"NotoSansCJK-Bold.ttc", "NotoSansCJK-Regular.ttc"}};
  std::vector<FontFile> out;
  for (auto& pair : scripts) {
    std::string dir = std::string(pair[0]).find("CJK") != std::string::npos ? cjk : core;
    std::string pick = dir + pair[0];
    std::error_code ec;  // an unreadable folder reads as no file, never as an exception
    if (!std::filesystem::exists(pick, ec)) pick = dir + pair[1];
    out.push_back({pick, 0});
  }
  // Icons last: their code points lie in the private use area, which no script face covers.
  out.push_back({"/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf", 0});
  return out;
}

TextRenderer::TextRenderer(const std::vector<FontFile>& files) {
  if (FT_Init_FreeType(&library_) != 0) {
    logLine("text: FreeType did not start; using the built-in font");
    library_ = nullptr;
    return;
  }
  for (const FontFile& f : files) {
    FT_Face face = nullptr;
    std::error_code ec;
    if (!std::filesystem::exists(f.path, ec) || FT_New_Face(library_, f.path.c_str(), f.faceIndex, &face) != 0) {
      logLine("text: font " + f.path + " is missing; other fonts stand in for it");
      continue;
    }
    FT_Set_Pixel_Sizes(face, 0, 32);
    fonts_.push_back({face, hb_ft_font_create_referenced(face), 32});
  }
  if (fonts_.empty()) logLine("text: no font found; using the built-in font");
  buffer_ = hb_buffer_create();
  atlas_.assign(static_cast<size_t>(kAtlasSize) * kAtlasSize, 0);
}

TextRenderer::~TextRenderer() {
  if (texture_) glDeleteTextures(1, &texture_);
  if (buffer_) hb_buffer_destroy(buffer_);
  for (Font& f : fonts_) {
    hb_font_destroy(f.hb);
    FT_Done_Face(f.face);
  }
  if (library_) FT_Done_FreeType(library_);
}

int TextRenderer::fontFor(char32_t cp) const {
  for (size_t i = 0; i < fonts_.size(); ++i)
    if (FT_Get_Char_Index(fonts_[i].face, cp) != 0) return static_cast<int>(i);
  return -1;
}

void TextRenderer::setSize(Font& f, int px) {
  if (f.size == px) return;
  FT_Set_Pixel_Sizes(f.face, 0, static_cast<FT_UInt>(px));
  hb_ft_font_changed(f.hb);
  f.size = px;
}

ShapedLine TextRenderer::shape(std::string_view text, int px) {
  ShapedLine out;
  if (fonts_.empty() || text.empty()) return out;
  px = std::clamp(px, 4, 512);
  std::string key = std::to_string(px) + '\x1f' + std::string(text);
  if (auto it = shapeCache_.find(key); it != shapeCache_.end()) return it->second;

  // Split into runs that one font covers; neutral characters stay with the run around them.
  struct Run { size_t begin, end; int font; };
  std::vector<Run> runs;
  for (size_t i = 0; i < text.size();) {
    size_t at = i;
    char32_t cp = nextCodepoint(text, i);
    int font = -1;
    if (!runs.empty() && isNeutral(cp) && FT_Get_Char_Index(fonts_[runs.back().font].face, cp) != 0)
      font = runs.back().font;
    if (font < 0) font = fontFor(cp);
    if (font < 0) font = runs.empty() ? 0 : runs.back().font;  // drawn as the font's empty box
    if (!runs.empty() && runs.back().font == font) runs.back().end = i;
    else runs.push_back({at, i, font});
  }

  float pen = 0;
  for (const Run& run : runs) {
    Font& f = fonts_[run.font];
    setSize(f, px);
    hb_buffer_clear_contents(buffer_);
    hb_buffer_add_utf8(buffer_, text.data(), static_cast<int>(text.size()), static_cast<unsigned>(run.begin),
                       static_cast<int>(run.end - run.begin));
    hb_buffer_guess_segment_properties(buffer_);
    hb_shape(f.hb, buffer_, nullptr, 0);
    unsigned n = 0;
    hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer_, &n);
    hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer_, &n);
    for (unsigned g = 0; g < n; ++g) {
      out.glyphs.push_back({run.font, info[g].codepoint, pen + pos[g].x_offset / 64.0f, -pos[g].y_offset / 64.0f});
      pen += pos[g].x_advance / 64.0f;
    }
  }
  out.width = pen;
  if (shapeCache_.size() > 4000) shapeCache_.clear();
  shapeCache_.emplace(std::move(key), out);
  return out;
}

std::vector<std::string> TextRenderer::wrap(std::string_view text, int px, float maxWidth) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start <= text.size()) {
    size_t nl = text.find('\n', start);
    std::string_view para = text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
    // Break opportunities: after spaces, and between characters of scripts without spaces.
    std::string line;
    size_t i = 0;
    while (i < para.size()) {
      size_t wordEnd = i;
      char32_t first = 0;
      { size_t k = i; first = nextCodepoint(para, k); wordEnd = k; }
      if (!breaksAnywhere(first)) {
        while (wordEnd < para.size()) {
          size_t k = wordEnd;
          char32_t cp = nextCodepoint(para, k);
          if (breaksAnywhere(cp)) break;
          wordEnd = k;
          if (cp == ' ') break;
        }
      }
      std::string piece(para.substr(i, wordEnd - i));
      std::string candidate = line + piece;
      std::string trimmed = candidate;
      while (!trimmed.empty() && trimmed.back() == ' ') trimmed.pop_back();
      if (line.empty() || shape(trimmed, px).width <= maxWidth) {
        line = candidate;
      } else {
        while (!line.empty() && line.back() == ' ') line.pop_back();
        lines.push_back(line);
        line = piece;
      }
      i = wordEnd;
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    lines.push_back(line);
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
  return lines;
}

const TextRenderer::GlyphSlot* TextRenderer::glyph(int font, uint32_t id, int px) {
  uint64_t key = (static_cast<uint64_t>(font) << 48) | (static_cast<uint64_t>(px) << 32) | id;
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second.ok ? &it->second : nullptr;
  GlyphSlot slot;
  Font& f = fonts_[font];
  setSize(f, px);
  if (FT_Load_Glyph(f.face, id, FT_LOAD_RENDER) == 0) {
    FT_Bitmap& bm = f.face->glyph->bitmap;
    int w = static_cast<int>(bm.width), h = static_cast<int>(bm.rows);
    if (shelfX_ + w + 1 >= kAtlasSize) {
      shelfX_ = 1;
      shelfY_ += shelfHeight_ + 1;
      shelfHeight_ = 0;
    }
    if (w > 0 && h > 0 && shelfY_ + h + 1 < kAtlasSize && bm.pixel_mode == FT_PIXEL_MODE_GRAY) {
      for (int y = 0; y < h; ++y)
        std::copy_n(bm.buffer + y * bm.pitch, w, atlas_.data() + (shelfY_ + y) * kAtlasSize + shelfX_);
      slot = {static_cast<float>(shelfX_) / kAtlasSize, static_cast<float>(shelfY_) / kAtlasSize,
              static_cast<float>(shelfX_ + w) / kAtlasSize, static_cast<float>(shelfY_ + h) / kAtlasSize,
              f.face->glyph->bitmap_left, f.face->glyph->bitmap_top, w, h, true};
      shelfX_ += w + 1;
      shelfHeight_ = std::max(shelfHeight_, h);
      dirtyTop_ = std::min(dirtyTop_, shelfY_ - 1);
      dirtyBottom_ = std::max(dirtyBottom_, shelfY_ + h + 1);
    } else if (w > 0 && h > 0) {
      // Full: start over next frame; until then the glyph is left out rather than drawn wrong.
      atlasFull_ = true;
      return nullptr;
    }
  }
  auto [it, inserted] = glyphs_.emplace(key, slot);
  return it->second.ok ? &it->second : nullptr;
}

void TextRenderer::uploadAtlas() {
  if (atlasFull_) {
    logLine("text: glyph atlas full, rebuilding it");
    glyphs_.clear();
    std::fill(atlas_.begin(), atlas_.end(), 0);
    shelfX_ = shelfY_ = 1;
    shelfHeight_ = 0;
    atlasFull_ = false;
    dirtyTop_ = 0;
    dirtyBottom_ = kAtlasSize;
  }
  if (!texture_) {
    texture_ = createClampTexture(GL_NEAREST);
#ifdef __EMSCRIPTEN__
    // WebGL has no swizzle: the atlas goes up as white with the coverage as alpha.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kAtlasSize, kAtlasSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
#else
    // One coverage channel read as white with alpha, which is what ImGui's shader multiplies.
    GLint swizzle[] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    // Storage only; the rows that hold glyphs follow below. Copying the whole, mostly empty
    // 2048x2048 picture cost the first frame several milliseconds. Texels outside the uploaded rows are never sampled: each upload takes a row of margin
    // above and below its shelves, which covers what filtering at a glyph's edge reads.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kAtlasSize, kAtlasSize, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
#endif
  }
  if (dirtyTop_ >= dirtyBottom_) return;
  // Only the rows that changed since the last upload: new glyphs go on a few shelves at a time.
  glBindTexture(GL_TEXTURE_2D, texture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
#ifdef __EMSCRIPTEN__
  std::vector<uint8_t> rgba(static_cast<size_t>(dirtyBottom_ - dirtyTop_) * kAtlasSize * 4, 255);
  for (size_t i = 0; i < rgba.size() / 4; ++i) rgba[i * 4 + 3] = atlas_[static_cast<size_t>(dirtyTop_) * kAtlasSize + i];
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, dirtyTop_, kAtlasSize, dirtyBottom_ - dirtyTop_, GL_RGBA, GL_UNSIGNED_BYTE,
                  rgba.data());
#else
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, dirtyTop_, kAtlasSize, dirtyBottom_ - dirtyTop_, GL_RED, GL_UNSIGNED_BYTE,
                  atlas_.data() + static_cast<size_t>(dirtyTop_) * kAtlasSize);
#endif
  dirtyTop_ = kAtlasSize;
  dirtyBottom_ = 0;
}

void TextRenderer::draw(ImDrawList& list, std::string_view text, float x0, float y0, float x1, float y1,
                        int px, Color color, TextAlign align, bool wrapLines) {
  if (text.empty()) return;
  ImU32 col = ImGui::ColorConvertFloat4ToU32(ImVec4(color.r, color.g, color.b, color.a));
  float lineHeight = px * 1.3f;
  if (fonts_.empty()) {
    // The built-in font has only Latin letters, but a label that says something beats none.
    std::string s(text);
    ImVec2 size = ImGui::GetFont()->CalcTextSizeA(static_cast<float>(px), x1 - x0, wrapLines ? x1 - x0 : 0, s.c_str());
    float x = align == TextAlign::Left ? x0 : align == TextAlign::Right ? x1 - size.x : (x0 + x1 - size.x) / 2;
    list.AddText(ImGui::GetFont(), static_cast<float>(px), ImVec2(x, (y0 + y1 - size.y) / 2), col, s.c_str(),
                 nullptr, wrapLines ? x1 - x0 : 0);
    return;
  }
  std::vector<std::string> lines = wrapLines ? wrap(text, px, x1 - x0) : std::vector<std::string>{std::string(text)};
  float top = (y0 + y1 - lineHeight * lines.size()) / 2;
  float ascender = px * 1.02f;
  list.PushTextureID(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(texture_)));
  for (size_t li = 0; li < lines.size(); ++li) {
    ShapedLine shaped = shape(lines[li], px);
    float x = align == TextAlign::Left ? x0 : align == TextAlign::Right ? x1 - shaped.width : (x0 + x1 - shaped.width) / 2;
    float baseline = std::round(top + li * lineHeight + ascender * 0.95f);
    for (const ShapedGlyph& g : shaped.glyphs) {
      const GlyphSlot* s = glyph(g.font, g.glyph, px);
      if (!s) continue;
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
