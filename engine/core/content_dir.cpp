#include "engine/core/content_dir.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace vt {

namespace fs = std::filesystem;

namespace {

bool isInside(const fs::path& path, const fs::path& folder) {
  std::error_code ec;
  fs::path p = fs::weakly_canonical(path, ec), f = fs::weakly_canonical(folder, ec);
  return std::mismatch(f.begin(), f.end(), p.begin(), p.end()).first == f.end();
}

}  // namespace

std::string contentDirFor(const std::string& executable, const std::string& override) {
  if (!override.empty()) return override;
  if (!executable.empty() && !isInside(executable, VT_BUILD_DIR)) {
    return (fs::path(executable).parent_path() / VT_CONTENT_FROM_BINDIR).lexically_normal().string();
  }
  return std::string(VT_SOURCE_DIR) + "/content";
}

std::string contentDir() {
  const char* env = std::getenv("VT_CONTENT_DIR");
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return contentDirFor(ec ? std::string() : self.string(), env ? env : "");
}

}  // namespace vt
