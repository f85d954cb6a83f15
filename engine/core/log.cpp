#include "engine/core/log.h"

#include <algorithm>

namespace vt {

namespace {
// The copy kept in memory is for tests and scripts asking what was logged lately: bounded in
// lines and bytes, so a long session does not grow (the log file keeps everything).
constexpr size_t kMemoryLines = 4000;
constexpr size_t kMemoryBytes = 512 * 1024;
// The stack of current logs; services log from their own threads, so it has a lock of its own.
struct CurrentLogs {
  std::mutex mutex;
  std::vector<Log*> stack;
};
CurrentLogs& currentLogs() {
  static CurrentLogs logs;
  return logs;
}
}  // namespace

Log::~Log() {
  popCurrent(this);
  if (file_) std::fclose(file_);
}

void Log::openFile(const std::string& path) {
  std::lock_guard lock(mutex_);
  if (file_) std::fclose(file_);
  file_ = std::fopen(path.c_str(), "a");
  if (!file_) std::fprintf(stderr, "log file %s could not be opened; logging to stderr only\n", path.c_str());
}

void Log::line(std::string_view text) { write(std::string(text)); }
void Log::error(std::string_view text) { write("ERROR: " + std::string(text)); }

void Log::write(std::string text) {
  std::lock_guard lock(mutex_);
  if (echo_) {
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fputc('\n', stderr);
  }
  if (file_) {
    std::fwrite(text.data(), 1, text.size(), file_);
    std::fputc('\n', file_);
    std::fflush(file_);
  }
  memoryBytes_ += text.size();
  memory_.push_back(std::move(text));
  ++written_;
  if (memory_.size() > kMemoryLines || memoryBytes_ > kMemoryBytes) {
    // Drops the oldest quarter at once, so dropping costs nothing per line on average.
    const size_t quarter = std::max<size_t>(1, memory_.size() / 4);
    size_t drop = 0, dropped = 0;
    while (drop + 1 < memory_.size() && (drop < quarter || memoryBytes_ - dropped > kMemoryBytes * 3 / 4))
      dropped += memory_[drop++].size();
    memoryBytes_ -= dropped;
    memory_.erase(memory_.begin(), memory_.begin() + static_cast<std::ptrdiff_t>(drop));
  }
}

std::vector<std::string> Log::lines() const {
  std::lock_guard lock(mutex_);
  return memory_;
}

uint64_t Log::written() const {
  std::lock_guard lock(mutex_);
  return written_;
}

std::vector<std::string> Log::linesSince(uint64_t written) const {
  std::lock_guard lock(mutex_);
  const uint64_t first = written_ - memory_.size();  // the count of the oldest line kept
  const uint64_t from = std::max(written, first);
  return {memory_.begin() + static_cast<std::ptrdiff_t>(from - first), memory_.end()};
}

bool Log::contains(std::string_view fragment) const { return count(fragment) > 0; }

size_t Log::count(std::string_view fragment) const {
  std::lock_guard lock(mutex_);
  size_t n = 0;
  for (const auto& l : memory_)
    if (l.find(fragment) != std::string::npos) ++n;
  return n;
}

void Log::clearMemory() {
  std::lock_guard lock(mutex_);
  memory_.clear();
  memoryBytes_ = 0;
}

Log& Log::get() {
  {
    CurrentLogs& c = currentLogs();
    std::lock_guard lock(c.mutex);
    if (!c.stack.empty()) return *c.stack.back();
  }
  static Log fallback;
  return fallback;
}

void Log::pushCurrent(Log* log) {
  CurrentLogs& c = currentLogs();
  std::lock_guard lock(c.mutex);
  c.stack.push_back(log);
}

void Log::popCurrent(Log* log) {
  CurrentLogs& c = currentLogs();
  std::lock_guard lock(c.mutex);
  c.stack.erase(std::remove(c.stack.begin(), c.stack.end(), log), c.stack.end());
}

void logLine(std::string_view text) { Log::get().line(text); }
void logError(std::string_view text) { Log::get().error(text); }

}  // namespace vt
