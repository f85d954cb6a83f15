// Where the program's modules are found (beside the game's executable in the build folder, else
// the library folder at the same place relative to the executable as at install), and a module
// is only ever loaded from the path it is given.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/program_module.h"

namespace {

namespace fs = std::filesystem;

TEST(ProgramModule, FoundBesideTheBuildOrAtTheInstalledPlaceRelativeToTheExecutable) {
#ifdef VT_RUN_FROM_BUILD_TREE
  const std::string self = fs::read_symlink("/proc/self/exe").string();
  EXPECT_EQ(fs::path(vt::moduleDirFor(self)).filename(), "app");
#endif
  // An installed copy: wherever its prefix is, the same place relative to it, and never the
  // working folder.
  const fs::path a = vt::moduleDirFor("/opt/a/games/vantrova"), b = vt::moduleDirFor("/home/p/x/games/vantrova");
  EXPECT_TRUE(a.is_absolute()) << a;
  EXPECT_EQ(a.lexically_relative("/opt/a/games"), b.lexically_relative("/home/p/x/games"));
  EXPECT_TRUE(fs::path(vt::moduleDirFor("")).is_absolute());  // no /proc: the configured place
}

TEST(ProgramModule, LoadsOnlyTheFileItIsGiven) {
  std::string error;
  // A bare name would make the loader search its path list (and the environment's): refused.
  EXPECT_FALSE(vt::ProgramModule::load("libm.so.6", error).loaded());
  EXPECT_NE(error.find("not a path"), std::string::npos) << error;
  error.clear();
  EXPECT_FALSE(vt::ProgramModule::load("/nonexistent/vantrova-window.so", error).loaded());
  EXPECT_NE(error.find("/nonexistent/vantrova-window.so"), std::string::npos) << error;
  const vt::ProgramModule none;
  EXPECT_EQ(none.find("anything", error), nullptr);
}

}  // namespace
