// Where the data is found: the override, the source tree for a program in its build folder, and
// beside the executable for any other copy of it, wherever it was moved.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/content_dir.h"

namespace {

namespace fs = std::filesystem;

TEST(ContentDir, OverrideThenBuildFolderThenBesideTheExecutable) {
  const std::string self = fs::read_symlink("/proc/self/exe").string();
  const std::string source = std::string(VT_SOURCE_DIR) + "/content";
  EXPECT_EQ(vt::contentDirFor(self, "/srv/vantrova-data"), "/srv/vantrova-data");
  EXPECT_EQ(vt::contentDirFor("/opt/a/games/vantrova", "/srv/vantrova-data"), "/srv/vantrova-data");
#ifdef VT_RUN_FROM_BUILD_TREE
  EXPECT_EQ(vt::contentDirFor(self, ""), source);
#endif

  // An installed copy: its data lies at the same place relative to it, wherever the prefix is.
  const fs::path a = vt::contentDirFor("/opt/a/games/vantrova", ""), b = vt::contentDirFor("/home/p/x/games/vantrova", "");
  EXPECT_NE(a.string(), source);
  EXPECT_EQ(a.filename(), "content");
  EXPECT_EQ(a.lexically_relative("/opt/a/games"), b.lexically_relative("/home/p/x/games"));
  EXPECT_TRUE(a.is_absolute());
}

}  // namespace
