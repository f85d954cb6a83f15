#include "game/content/ContentCheckMemory.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <system_error>
#include <utility>

#include "engine/core/regular_file.h"
#include "game/content/ContentCheck.h"


namespace game {

namespace {

namespace fs = std::filesystem;

constexpr size_t kMostRecordBytes = 256 << 10;

// One line identifying a file; false when it cannot be looked at or is too fresh to vouch for.
bool identify(const std::string& path, const std::string& name, time_t now, std::string& out) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  // On a file system that keeps whole seconds only, a write later in this same second would
  // leave the times as they are: such a file is not vouched for until its second is past.
  if (st.st_ctim.tv_nsec == 0 && now - st.st_ctim.tv_sec < 2) return false;
  auto field = [&out](auto number, char after) {
    out += std::to_string(number);
    out += after;
  };
  out += name;
  out += '\t';
  field(st.st_dev, '\t');
  field(st.st_ino, '\t');
  field(st.st_size, '\t');
  field(st.st_mtim.tv_sec, '.');
  field(st.st_mtim.tv_nsec, '\t');
  field(st.st_ctim.tv_sec, '.');
  field(st.st_ctim.tv_nsec, '\n');
  return true;
}

// What identifies the program and the files the check reads, one line each; empty when one of
// them cannot be looked at (the check itself then says what is wrong).
std::string fingerprint(const std::string& dir, const std::string& program) {
  std::string out = "vantrova content check 2\n" VT_VERSION "\n" + dir + "\n";
  const time_t now = std::time(nullptr);
  if (!identify(program, "(program)", now, out)) return "";
  std::string path = dir + "/";
  const size_t folderLength = path.size();
  for (const std::string& file : contentFiles(dir)) {
    path.resize(folderLength);
    path += file;
    if (!identify(path, file, now, out)) return "";
  }
  return out;
}

bool recordSays(const std::string& recordFile, const std::string& expected) {
  std::string why;
  const std::optional<std::string> text = vt::readRegularFile(recordFile, kMostRecordBytes, why, vt::Links::Refuse);
  return text && *text == expected;
}

void writeRecord(const std::string& recordFile, const std::string& text) {
  std::error_code ec;
  const fs::path path(recordFile);
  fs::create_directories(path.parent_path(), ec);
  const fs::path fresh = path.string() + ".new";
  {
    std::ofstream out(fresh, std::ios::binary | std::ios::trunc);
    if (!out) return;
    out << text;
    out.flush();
    if (!out) {
      out.close();
      fs::remove(fresh, ec);
      return;
    }
  }
  fs::rename(fresh, path, ec);
  if (ec) fs::remove(fresh, ec);
}

}  // namespace

ContentCheckMemory::ContentCheckMemory(const std::string& dir, std::string recordFile, const std::string& program)
    : recordFile_(std::move(recordFile)) {
  std::error_code ec;
  if (recordFile_.empty() || !fs::is_directory(dir, ec)) return;
  // The program by its path (a debugger's or profiler's start still names the game's own file).
  const std::string self = program.empty() ? fs::read_symlink("/proc/self/exe", ec).string() : program;
  if (ec || self.empty()) return;
  fingerprint_ = fingerprint(dir, self);
  vouched_ = !fingerprint_.empty() && recordSays(recordFile_, fingerprint_);
}

void ContentCheckMemory::remember() {
  if (vouched_ || fingerprint_.empty()) return;
  writeRecord(recordFile_, fingerprint_);
  vouched_ = true;
}

std::string defaultContentCheckRecord() {
  if (const char* x = std::getenv("XDG_CACHE_HOME"); x && *x == '/') return std::string(x) + "/vantrova/content-check";
  if (const char* h = std::getenv("HOME"); h && *h == '/') return std::string(h) + "/.cache/vantrova/content-check";
  return "";
}

}  // namespace game
