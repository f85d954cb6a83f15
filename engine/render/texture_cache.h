#pragma once
// Pictures for Image widgets, loaded by resource name from content/textures/NAME.png (next to the
// program's working folder or the source tree) with stb_image and kept as OpenGL textures.
// A name that does not resolve, a file that does not decode or one larger than 4096 pixels a side
// is logged once and drawn as the widget's plain colour instead.
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/picture.h"

#include "engine/render/gl.h"

namespace vt {

class TextureCache {
 public:
  TextureCache() = default;
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The texture for a name, or 0 when it has none (the caller draws the fallback colour).
  GLuint get(const std::string& name);
  // The texture of a picture made at run time, uploaded once while the picture lives.
  GLuint get(const std::shared_ptr<const Picture>& picture);
  // Names that could leave the textures folder (absolute, "..", odd characters) are refused.
  static bool safeName(const std::string& name);

 private:
  GLuint load(const std::string& name);
  std::unordered_map<std::string, GLuint> textures_;
  struct Uploaded {
    std::weak_ptr<const Picture> picture;
    GLuint texture = 0;
  };
  std::unordered_map<const Picture*, Uploaded> pictures_;
};

}  // namespace vt
