#include "engine/core/log.h"

#include <algorithm>

namespace vt {

namespace {
constexpr size_t kMemoryLines = 20000;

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
  if (memory_.size() >= kMemoryLines) memory_.erase(memory_.begin(), memory_.begin() + kMemoryLines / 4);
  memory_.push_back(std::move(text));
}

std::vector<std::string> Log::lines() const {
  std::lock_guard lock(mutex_);
  return memory_;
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
