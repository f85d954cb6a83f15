#include "engine/core/content_dir.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

namespace vt {

namespace fs = std::filesystem;

namespace {

[[maybe_unused]] bool isInside(const fs::path& path, const fs::path& folder) {
  std::error_code ec;
  fs::path p = fs::weakly_canonical(path, ec), f = fs::weakly_canonical(folder, ec);
  return std::mismatch(f.begin(), f.end(), p.begin(), p.end()).first == f.end();
}

}  // namespace

std::string contentDirFor(const std::string& executable, const std::string& override) {
  if (!override.empty()) return override;
  // Without its own path (no /proc), a program can only assume the prefix it was configured for.
  if (executable.empty()) return VT_INSTALLED_CONTENT;
#ifdef VT_BUILD_DIR
  if (isInside(executable, VT_BUILD_DIR)) return std::string(VT_SOURCE_DIR) + "/content";
#endif
  return (fs::path(executable).parent_path() / VT_CONTENT_FROM_BINDIR).lexically_normal().string();
}

std::string contentDir() {
  const char* env = std::getenv("VT_CONTENT_DIR");
#ifdef __EMSCRIPTEN__
  // A page's files are the ones packed with it, at one place of its own file system.
  if (!env || !*env) return "/content";
#endif
  // Worked out once per thread and setting: it takes a look at every folder on the way to the
  // program, and a start asks for it several times. The program does not move while it runs.
  struct Answer {
    std::string setting, dir;
  };
  thread_local std::optional<Answer> known;
  const std::string setting = env ? env : "";
  if (!known || known->setting != setting) {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    known = Answer{setting, contentDirFor(ec ? std::string() : self.string(), setting)};
  }
  return known->dir;
}

}  // namespace vt
