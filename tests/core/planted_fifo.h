#pragma once
// A FIFO planted where the game expects a file. Whoever opens it for reading would wait for a
// writer for ever, so the test would hang rather than fail; here a watchdog stands in as the
// writer: as soon as anything holds the FIFO open for reading (a non-blocking open for writing
// succeeds only then) it records that, writes a few lines and closes, which ends the reader's
// wait with end-of-file. A test then asserts `!wasOpened()`: the code under test must refuse the
// FIFO without ever opening it, however fast or slow the machine is.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace vt::test {

class PlantedFifo {
 public:
  explicit PlantedFifo(std::string path) : path_(std::move(path)) {
    made_ = ::mkfifo(path_.c_str(), 0644) == 0;
    if (made_) watchdog_ = std::thread([this] { watch(); });
  }
  ~PlantedFifo() {
    stop_ = true;
    if (watchdog_.joinable()) watchdog_.join();
    if (made_) ::unlink(path_.c_str());
  }
  PlantedFifo(const PlantedFifo&) = delete;
  PlantedFifo& operator=(const PlantedFifo&) = delete;

  bool made() const { return made_; }
  bool wasOpened() const { return opened_; }

 private:
  void watch() {
    const std::string lines(4096, '\n');
    while (!stop_) {
      // The code under test may put a file of its own in the FIFO's place (a record written
      // beside and renamed over it): that is not an open of the FIFO, and the watchdog must not
      // write into it, so only a FIFO that is still ours counts, and a replaced one ends the watch.
      struct stat st {};
      if (::lstat(path_.c_str(), &st) != 0 || !S_ISFIFO(st.st_mode)) return;
      const int fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW);
      if (fd >= 0) {
        struct stat opened {};
        if (::fstat(fd, &opened) == 0 && S_ISFIFO(opened.st_mode)) {
          opened_ = true;
          [[maybe_unused]] ssize_t n = ::write(fd, lines.data(), lines.size());
        }
        ::close(fd);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }

  std::string path_;
  bool made_ = false;
  std::atomic<bool> stop_{false};
  std::atomic<bool> opened_{false};
  std::thread watchdog_;
};

}  // namespace vt::test
