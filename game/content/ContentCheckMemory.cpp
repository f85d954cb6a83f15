#include "game/content/ContentCheckMemory.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <system_error>

#include "engine/core/regular_file.h"
#include "game/content/ContentCheck.h"


namespace game {

namespace {

namespace fs = std::filesystem;

constexpr size_t kMostRecordBytes = 256 << 10;

// What identifies the files the check reads, one line each; empty when one of them cannot be
// looked at (the check itself then says what is wrong).
std::string fingerprint(const std::string& dir) {
  std::ostringstream out;
  out << "vantrova content check 1\n" << VT_VERSION << "\n" << dir << "\n";
  const time_t now = std::time(nullptr);
  for (const std::string& file : contentFiles(dir)) {
    struct stat st {};
    if (::stat((dir + "/" + file).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return "";
    // On a file system that keeps whole seconds only, a write later in this same second would
    // leave the times as they are: such a file is not vouched for until its second is past.
    if (st.st_ctim.tv_nsec == 0 && now - st.st_ctim.tv_sec < 2) return "";
    out << file << '\t' << st.st_dev << '\t' << st.st_ino << '\t' << st.st_size << '\t' << st.st_mtim.tv_sec << '.'
        << st.st_mtim.tv_nsec << '\t' << st.st_ctim.tv_sec << '.' << st.st_ctim.tv_nsec << '\n';
  }
  return out.str();
}

bool recordSays(const std::string& recordFile, const std::string& expected) {
  std::string why;
  const std::optional<std::string> text = vt::readRegularFile(recordFile, kMostRecordBytes, why, vt::Links::Refuse);
  return text && *text == expected;
}

void remember(const std::string& recordFile, const std::string& text) {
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

std::string rememberedContentProblem(const std::string& dir, const std::string& recordFile) {
  if (recordFile.empty()) return contentProblem(dir);
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return contentProblem(dir);
  // Looked at before the check reads anything: a file written while it runs will not match.
  const std::string now = fingerprint(dir);
  if (!now.empty() && recordSays(recordFile, now)) return "";
  std::string problem = contentProblem(dir);
  if (problem.empty() && !now.empty()) remember(recordFile, now);
  return problem;
}

std::string defaultContentCheckRecord() {
  if (const char* x = std::getenv("XDG_CACHE_HOME"); x && *x == '/') return std::string(x) + "/vantrova/content-check";
  if (const char* h = std::getenv("HOME"); h && *h == '/') return std::string(h) + "/.cache/vantrova/content-check";
  return "";
}

}  // namespace game
