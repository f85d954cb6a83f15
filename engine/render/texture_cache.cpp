/*
 * Turns pictures into OpenGL textures on first request and returns the same id afterwards, with 0
 * meaning there is none. A named texture passes a name check, a file search, a size check and a
 * decode, and its result stays until the cache is destroyed. Run-time pictures are keyed by
 * address and watched through weak pointers, so the cache never keeps one alive. Lookups and
 * destruction both issue GL calls, so they need the context current.
 */
#include "engine/render/texture_cache.h"

#include <stb_image.h>

#include <cctype>
#include <filesystem>

#include "engine/core/log.h"

namespace vt {

TextureCache::~TextureCache() {
  for (auto& [name, tex] : textures_)
    if (tex) glDeleteTextures(1, &tex);
  for (auto& [key, up] : pictures_) glDeleteTextures(1, &up.texture);
}

GLuint TextureCache::get(const std::shared_ptr<const Picture>& picture) {
  // The byte count must match exactly because the upload reads width * height * 4 bytes straight
  // from rgba: a 2 x 2 picture needs 16.
  if (!picture || picture->width <= 0 || picture->height <= 0 ||
      picture->rgba.size() != static_cast<size_t>(picture->width) * picture->height * 4)
    return 0;
  // Pictures that went away free their textures (and a new one may reuse the address).
  for (auto it = pictures_.begin(); it != pictures_.end();) {
    if (it->second.picture.expired()) {
      glDeleteTextures(1, &it->second.texture);
      it = pictures_.erase(it);
    } else {
      ++it;
    }
  }
  auto it = pictures_.find(picture.get());
  if (it != pictures_.end()) return it->second.texture;
  GLuint tex = createClampTexture(GL_LINEAR);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, picture->width, picture->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               picture->rgba.data());
  pictures_[picture.get()] = {picture, tex};
  return tex;
}

bool TextureCache::safeName(const std::string& name) {
  if (name.empty() || name.size() > 200) return false;
  for (char c : name)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '/' || c == '.'))
      return false;
  // An inner slash is allowed, so "ui/star" reaches a subfolder, but ".." is refused even inside a
  // word, as in "a..b".
  return name.front() != '/' && name.find("..") == std::string::npos;
}

GLuint TextureCache::get(const std::string& name) {
  auto it = textures_.find(name);
  if (it != textures_.end()) return it->second;
  GLuint tex = load(name);
  textures_.emplace(name, tex);  // a failure is remembered too, so it is logged only once
  return tex;
}

GLuint TextureCache::load(const std::string& name) {
  if (!safeName(name)) {
    logLine("texture '" + name + "' is not a valid resource name: drawing its colour instead");
    return 0;
  }
  std::string file;
  for (const std::string& root : {std::string("."), std::string(VT_SOURCE_DIR)}) {
    std::filesystem::path p = std::filesystem::path(root) / "content" / "textures" / (name + ".png");
    std::error_code ec;  // an unreadable folder reads as no file, never as an exception
    if (std::filesystem::exists(p, ec)) {
      file = p.string();
      break;
    }
  }
  if (file.empty()) {
    logLine("texture " + name + " is missing: drawing its colour instead");
    return 0;
  }
  int w = 0, h = 0, n = 0;
  // Reads the dimensions before decoding, so an oversized file is turned away before its pixels
  // take memory; at the limit they take 4096 * 4096 * 4 bytes, or 64 MiB.
  if (!stbi_info(file.c_str(), &w, &h, &n) || w <= 0 || h <= 0 || w > 4096 || h > 4096) {
    logLine("texture " + name + " is not a picture of a usable size: drawing its colour instead");
    return 0;
  }
  // The 4 forces RGBA output to match the upload below, whatever channel count the file has; n
  // still reports the file's own.
  unsigned char* pixels = stbi_load(file.c_str(), &w, &h, &n, 4);
  if (!pixels) {
    logLine("texture " + name + " does not decode: drawing its colour instead");
    return 0;
  }
  GLuint tex = createClampTexture(GL_LINEAR);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  stbi_image_free(pixels);
  return tex;
}

}  // namespace vt
