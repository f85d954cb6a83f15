// Every file the game reads goes through one helper that takes regular files only, of a bounded
// size, and never blocks on what it opens.
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "core/planted_fifo.h"
#include "core/test_support.h"
#include "engine/core/regular_file.h"

namespace {

namespace fs = std::filesystem;

// Each test fills a fresh temporary folder with entries of many kinds, then asks the helpers to
// read or open them by path. A refusal comes back as an empty result or a negative descriptor,
// with the reason in a string the caller passes in, so the tests check both the outcome and its
// wording. The folder and what is left in it are removed after each test.
class RegularFile : public ::testing::Test {
 protected:
  void SetUp() override { dir = vt::test::tempDir("vt-regular"); }
  void TearDown() override { fs::remove_all(dir); }
  std::string at(const std::string& name) const { return dir + "/" + name; }
  void write(const std::string& name, const std::string& text) const { std::ofstream(at(name)) << text; }
  std::string dir;
};

TEST_F(RegularFile, OnlyARegularFileWithinItsSizeIsRead) {
  write("plain.txt", "hello");
  // One byte over the limit of 1000 passed to the reads below, so this is the smallest file that
  // must be refused.
  write("big.txt", std::string(1001, 'x'));
  fs::create_directory(at("folder.txt"));
  fs::create_symlink("/dev/null", at("device.txt"));
  fs::create_symlink(at("plain.txt"), at("link.txt"));
  fs::create_symlink(at("gone"), at("dangling.txt"));
  // It stays planted through the whole loop, so its flag covers every case. A reader blocked on it
  // is held until the watchdog opens the other end, which sets the flag, so such an open cannot
  // slip by unseen.
  vt::test::PlantedFifo fifo(at("fifo.txt"));
  ASSERT_TRUE(fifo.made());
  // A socket where a file belongs.
  const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  const std::string sockPath = at("socket.txt");
  // Strictly less, so that at least one zero byte of the cleared address remains after the path as
  // its terminator.
  ASSERT_LT(sockPath.size(), sizeof addr.sun_path);
  std::copy(sockPath.begin(), sockPath.end(), addr.sun_path);
  ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);

  struct Case {
    const char* name;
    vt::Links links;
    const char* want;  // the text, or the start of the reason
  };
  const Case cases[] = {
      {"plain.txt", vt::Links::Follow, "hello"},
      {"link.txt", vt::Links::Follow, "hello"},
      {"link.txt", vt::Links::Refuse, "a symbolic link"},
      {"dangling.txt", vt::Links::Refuse, "a symbolic link"},
      {"dangling.txt", vt::Links::Follow, "missing"},
      {"missing.txt", vt::Links::Follow, "missing"},
      {"big.txt", vt::Links::Follow, "larger than 1000 bytes"},
      {"folder.txt", vt::Links::Follow, "a folder"},
      {"device.txt", vt::Links::Follow, "a device"},
      {"fifo.txt", vt::Links::Follow, "a FIFO"},
      {"socket.txt", vt::Links::Follow, "a socket"},
  };
  for (const Case& c : cases) {
    std::string error;
    std::optional<std::string> text = vt::readRegularFile(at(c.name), 1000, error, c.links);
    // Success and refusal share one comparison, and it is exact: a read that wrongly succeeds
    // shows its text where the reason was expected.
    EXPECT_EQ(text ? *text : error, c.want) << c.name;
  }
  EXPECT_FALSE(fifo.wasOpened()) << "the FIFO was opened: a reader would have waited for ever";
  ::close(sock);
}

TEST_F(RegularFile, AFileKeptByTheGameIsCreatedButNeverThroughALink) {
  std::string error;
  const int fd = vt::openRegularFile(at("kept.lock"), O_RDWR | O_CREAT, vt::Links::Refuse, error);
  ASSERT_GE(fd, 0) << error;
  ::close(fd);
  EXPECT_TRUE(fs::is_regular_file(at("kept.lock")));

  fs::create_symlink(at("elsewhere"), at("planted.lock"));
  // A plain open with O_CREAT follows a dangling link and creates its target, so the test checks
  // the target too, not just the result.
  EXPECT_LT(vt::openRegularFile(at("planted.lock"), O_RDWR | O_CREAT, vt::Links::Refuse, error), 0);
  EXPECT_EQ(error, "a symbolic link");
  EXPECT_FALSE(fs::exists(at("elsewhere"))) << "the link was followed and its target made";
}

}  // namespace
