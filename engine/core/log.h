#pragma once
// The game's log: one line per message on stderr and in a log file. Plain lines carry no level;
// errors are marked "ERROR: ". Every line is also kept in memory so tests and automation scripts
// can ask what was logged. Safe to call from any thread (service workers log too).
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace vt {

class Log {
 public:
  Log() = default;
  ~Log();
  Log(const Log&) = delete;
  Log& operator=(const Log&) = delete;

  // Appends to FILE (created if missing); an unopenable file is reported once and skipped.
  void openFile(const std::string& path);
  void setEcho(bool toStderr) { echo_ = toStderr; }

  void line(std::string_view text);
  void error(std::string_view text);

  // What has been logged so far, oldest first (bounded: the oldest lines are dropped first).
  std::vector<std::string> lines() const;
  // Every line written so far counts, also those no longer kept: a reader that remembers the
  // count can ask for what came after it (what is still kept of it).
  uint64_t written() const;
  std::vector<std::string> linesSince(uint64_t written) const;
  bool contains(std::string_view fragment) const;
  size_t count(std::string_view fragment) const;
  void clearMemory();

  // The log of the newest live engine (or of whoever pushed one last), or a process-wide
  // fallback before any exists. Logs stack: a second engine, as a test fixture makes one, takes
  // over while it lives and hands the first its log back when it goes.
  static Log& get();
  static void pushCurrent(Log* log);
  static void popCurrent(Log* log);  // takes that log off, wherever it is in the stack

 private:
  void write(std::string text);

  mutable std::mutex mutex_;
  std::vector<std::string> memory_;
  size_t memoryBytes_ = 0;
  uint64_t written_ = 0;
  std::FILE* file_ = nullptr;
  bool echo_ = true;
};

// Shorthands used everywhere in engine and game code.
void logLine(std::string_view text);
void logError(std::string_view text);

}  // namespace vt
