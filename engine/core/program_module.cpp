#include "engine/core/program_module.h"

#include <dlfcn.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace vt {

namespace fs = std::filesystem;

std::string moduleDirFor(const std::string& executable) {
  if (executable.empty()) return VT_INSTALLED_MODULES;
#ifdef VT_BUILD_DIR
  // Only the build folder's own programs: the game's executable and its modules are built side
  // by side there.
  std::error_code ec;
  const fs::path exe = fs::weakly_canonical(executable, ec), build = fs::weakly_canonical(VT_BUILD_DIR, ec);
  const auto [b, e] = std::mismatch(build.begin(), build.end(), exe.begin(), exe.end());
  if (b == build.end()) return VT_BUILD_MODULES;
#endif
  return (fs::path(executable).parent_path() / VT_MODULES_FROM_BINDIR).lexically_normal().string();
}

std::string moduleDir() {
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return moduleDirFor(ec ? std::string() : self.string());
}

ProgramModule ProgramModule::load(const std::string& path, std::string& error) {
  ProgramModule m;
  // A path with a slash, so the loader takes exactly this file and searches nowhere. Local: what
  // the module defines is reached through `find` only, and cannot stand in for anyone else's.
  if (path.find('/') == std::string::npos) {
    error = path + ": not a path";
    return m;
  }
  dlerror();
  m.handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!m.handle_) {
    const char* why = dlerror();
    error = why ? why : path + ": cannot be loaded";
  }
  return m;
}

const void* ProgramModule::find(const char* name, std::string& error) const {
  if (!handle_) {
    error = "no module loaded";
    return nullptr;
  }
  dlerror();
  const void* at = dlsym(handle_, name);
  if (!at) {
    const char* why = dlerror();
    error = why ? why : std::string(name) + " is not in the module";
  }
  return at;
}

}  // namespace vt
