#pragma once
// The persistent key-value store: 32-bit integers, floats and strings, each read with a default.
// Backed by SQLite in the data folder; every write is its own committed transaction before the
// call returns, so a crash right after it loses nothing.
//
// Nothing stored is ever thrown away by a problem that is not damage:
// - Only a database SQLite reports as damaged is moved aside (under a name no other kept copy
//   has) and replaced by an empty one.
// - A full disk, a lock held by another program, a permission problem or a read-only folder keep
//   the file as it is: the values that could be read stay in memory, the game plays on, writes
//   wait in memory and are written as soon as the store can (retried on later writes and by
//   retryPending()). The player is told once, through notice().
// - One game at a time owns a data folder (a lock file beside the database): a second copy reads
//   the values but never writes, so the two never overwrite each other's progress. Anything in
//   the lock file's place that is not one (a folder, a link, a FIFO) counts as another copy's.
// - A database, log or shared-memory file that is not a regular file (a FIFO, a folder, a
//   device) is never handed to SQLite, whose open would block or fail: the database is read as
//   it stands if it can be, nothing is moved, and the run plays from memory.
// - A write never waits long for another program's lock: it is kept for later instead.
#include <chrono>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace vt {

class PreferenceStore {
 public:
  PreferenceStore() = default;  // in memory only, until open()
  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  // Opens (or creates) the database at `path`. Returns false when the values cannot be saved
  // there for now; the store then keeps working in memory and notice() says why.
  bool open(const std::string& path);
  // Writes what waits in memory and releases the folder's lock; the values stay readable, and a
  // change after this is kept in memory only (with one log line), never written without the lock.
  void close();
  // True while writes reach the disk.
  bool persistent() const { return db_ != nullptr && pending_.empty() && !refused_; }

  int32_t getInt(std::string_view key, int32_t def = 0) const;
  float getFloat(std::string_view key, float def = 0) const;
  std::string getString(std::string_view key, std::string_view def = {}) const;
  void setInt(std::string_view key, int32_t v);
  void setFloat(std::string_view key, float v);
  void setString(std::string_view key, std::string_view v);
  // Several integers in one committed transaction: a crash leaves all of them written or none
  // (a purchase's unlock and its payment, say).
  void setInts(std::initializer_list<std::pair<std::string_view, int32_t>> values);
  // Adds `delta` to an integer (absent: `def`), stopping at the 32-bit limits instead of
  // wrapping; returns the new value.
  int32_t addInt(std::string_view key, int64_t delta, int32_t def = 0);

  bool hasKey(std::string_view key) const;
  void deleteKey(std::string_view key);
  void deleteAll();

  // Writes what is waiting in memory, if anything is and the last try is long enough ago.
  void retryPending();
  // Why progress cannot be saved right now; empty while it can.
  const std::string& saveProblem() const { return problem_; }
  // The message for the player, handed out once per problem (the save notice shows it).
  struct Notice {
    std::string key;   // its text in the catalogs: "pages.save_other_copy", "pages.save_later", "pages.save_this_run"
    std::string text;  // in English, with the reason
  };
  std::optional<Notice> takeNotice();

 private:
  using Value = std::variant<int32_t, float, std::string>;
  using Pending = std::optional<Value>;  // empty: the key was deleted
  enum class Opened { Ok, Damaged, Blocked };

  Opened openFile(bool readOnly);
  Opened readUntouched();
  Opened loadAll();
  void keepDamagedAside();
  // Empty when this copy holds the folder's lock; otherwise why it may not write.
  std::optional<std::string> lockFolder();
  // What is wrong when the database, its log or its shared memory is not a regular file.
  std::string specialFile() const;
  void write(std::string_view key, Pending v);
  int flush();  // an SQLite result code
  void closeDb();
  bool writeOne(const std::string& key, const Pending& v);
  void blocked(int sqliteCode, std::string_view what);
  void unblocked();

  std::string path_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* remove_ = nullptr;
  int lockFd_ = -1;
  bool refused_ = false;        // another copy of the game owns the folder: never write
  bool mayWriteLater_ = false;  // what is on disk was read (or there was nothing): safe to write
  bool clearAll_ = false;       // deleteAll() is waiting to reach the disk
  bool closed_ = false;         // close() was called: nothing more reaches the disk
  bool lateWriteLogged_ = false;
  std::unordered_map<std::string, Value> values_;
  std::unordered_map<std::string, Pending> pending_;
  std::chrono::steady_clock::time_point lastTry_{};
  std::string problem_;
  bool noticeGiven_ = false;
};

}  // namespace vt
