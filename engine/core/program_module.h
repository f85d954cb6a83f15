#pragma once
// A part of the program kept in a file of its own and loaded only by a run that needs it: the
// window (SDL, the GL driver and the sound server's client come with it) is loaded only when a
// window opens, so a headless run never maps or relocates them.
//
// A module is looked for at one place only, fixed relative to the running executable as the data
// is (content_dir.h): a program in its build folder finds the modules built beside the game's
// executable; any other copy, an installed one, the program's library folder at the same place
// relative to it as at install time (`<prefix>/lib/<arch>/vantrova` for `<prefix>/games/vantrova`
// in the Debian layout). Never on a path from the environment or the working folder: a module is
// code, and code found where someone else chose is code run unchecked.
#include <string>

namespace vt {

// The folder the program's modules are in.
std::string moduleDir();

// The rule above with the running program's path given, for tests (empty: no /proc, and the
// folder it was configured to be installed in).
std::string moduleDirFor(const std::string& executable);

// A loaded module. Every symbol it needs is bound when it loads, so a module that does not fit
// this program fails to load with the reason, rather than at some later call. It is never
// unloaded: the libraries it brings keep exit handlers of their own.
class ProgramModule {
 public:
  // Empty with `error` set (the loader's own words) when the file is missing or does not load.
  static ProgramModule load(const std::string& path, std::string& error);

  bool loaded() const { return handle_ != nullptr; }
  // The address of an exported name, or null with `error` set.
  const void* find(const char* name, std::string& error) const;

 private:
  void* handle_ = nullptr;
};

}  // namespace vt
