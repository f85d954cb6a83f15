#include "engine/preferences/preference_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/core/regular_file.h"

namespace vt {

namespace {
constexpr int kInt = 0, kFloat = 1, kString = 2;
// Long enough for a reader's short lock, short enough that a held lock never stalls a frame.
constexpr int kBusyMillis = 50;
constexpr auto kRetryEvery = std::chrono::seconds(1);

// SQLite's result code, made precise by the system's error where SQLite only says "cannot open"
// or "disk I/O error", so the player reads the real reason.
int primaryCode(sqlite3* db) {
  if (!db) return SQLITE_CANTOPEN;
  const int code = sqlite3_errcode(db) & 0xff;
  if (code != SQLITE_CANTOPEN && code != SQLITE_IOERR && code != SQLITE_READONLY) return code;
  switch (sqlite3_system_errno(db)) {
    case ENOSPC:
    case EDQUOT: return SQLITE_FULL;
    case EROFS: return SQLITE_READONLY;
    case EACCES:
    case EPERM: return SQLITE_PERM;
    default: break;
  }
  // Opened for writing but given read-only: the folder or the file takes no writes.
  return sqlite3_db_readonly(db, "main") == 1 ? SQLITE_READONLY : code;
}

bool isDamage(int code) { return code == SQLITE_CORRUPT || code == SQLITE_NOTADB; }

// Why a write did not reach the disk, in words a player understands.
std::string reasonFor(int code) {
  switch (code) {
    case SQLITE_FULL: return "the disk is full";
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return "another program holds the save file";
    case SQLITE_READONLY: return "the data folder is read-only";
    case SQLITE_PERM:
    case SQLITE_AUTH: return "the save file may not be written";
    case SQLITE_CANTOPEN: return "the save file cannot be opened";
    default: return std::string("the save file cannot be written (") + sqlite3_errstr(code) + ")";
  }
}

// A file: address for SQLite's URI form, which is the only way to ask for an immutable read.
std::string fileUri(const std::string& path) {
  std::string out = "file:";
  for (unsigned char c : path) {
    if (c == '?' || c == '#' || c == '%' || c < 0x21 || c > 0x7e) {
      char buf[4];
      std::snprintf(buf, sizeof buf, "%%%02X", c);
      out += buf;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "?immutable=1";
}

bool exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

bool nonEmptyFile(const std::string& path) {
  std::error_code ec;
  auto size = std::filesystem::file_size(path, ec);
  return !ec && size > 0;
}
}  // namespace

PreferenceStore::~PreferenceStore() { close(); }

void PreferenceStore::closeDb() {
  if (upsert_) sqlite3_finalize(upsert_);
  if (remove_) sqlite3_finalize(remove_);
  upsert_ = remove_ = nullptr;
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

void PreferenceStore::close() {
  if (!pending_.empty() || clearAll_) {
    lastTry_ = {};
    retryPending();
  }
  closeDb();
  if (lockFd_ >= 0) ::close(lockFd_);  // releases the folder lock
  lockFd_ = -1;
  closed_ = !path_.empty();
}

bool PreferenceStore::open(const std::string& path) {
  close();
  closed_ = lateWriteLogged_ = false;
  path_ = path;
  values_.clear();
  pending_.clear();
  clearAll_ = false;
  refused_ = false;
  mayWriteLater_ = false;
  problem_.clear();
  noticeGiven_ = false;

  std::error_code ec;
  const bool existed = std::filesystem::exists(path, ec) || ec;
  if (!existed) logLine("preference store: no saved preferences at " + path + ", starting empty");
  // Before SQLite opens anything: a FIFO where the database or its log belongs blocks that open
  // for ever, and a folder or a device there is nothing SQLite can use either.
  const std::string special = specialFile();

  if (std::optional<std::string> holder = lockFolder()) {
    refused_ = true;
    if (existed && special.empty()) openFile(true);
    else if (notRegularFile(path).empty()) readUntouched();
    close();
    refused_ = true;
    problem_ = *holder;
    logError("preference store " + path + ": " + problem_ + "; this copy plays on but saves nothing");
    return false;
  }
  if (!special.empty()) {
    // Nothing here can be trusted to take writes, and nothing is moved aside that could not be
    // looked into: the database is read as it stands, if it is a file, and this run plays from
    // memory.
    if (notRegularFile(path).empty()) readUntouched();
    closeDb();
    problem_ = "the save file is not a regular file";
    logError("preference store " + path + ": " + special + "; progress is kept in memory for this run only");
    return false;
  }

  Opened r = openFile(false);
  if (r == Opened::Damaged) {
    keepDamagedAside();
    r = openFile(false);
  }
  if (r == Opened::Ok) {
    mayWriteLater_ = true;
    return true;
  }

  // Not damage (or a damaged file that could not be replaced): keep the file untouched and read
  // what can be read, so the game shows the player's progress and can save it later.
  const int code = primaryCode(db_);
  closeDb();
  values_.clear();
  if (!existed) {
    mayWriteLater_ = true;  // nothing on disk to lose
  } else if (openFile(true) == Opened::Ok) {
    // An immutable read misses what is still in the write-ahead log: then writing later could
    // put older values over newer ones, so this run only plays from memory.
    mayWriteLater_ = r != Opened::Damaged && !nonEmptyFile(path + "-wal");
  }
  closeDb();
  blocked(code, "could not be opened");
  return false;
}

std::string PreferenceStore::specialFile() const {
  for (const char* suffix : {"", "-wal", "-shm"}) {
    const std::string why = notRegularFile(path_ + suffix);
    if (!why.empty() && why != "missing") return path_ + suffix + " is " + why + ", not a file the game can save in";
  }
  return "";
}

std::optional<std::string> PreferenceStore::lockFolder() {
  const std::string lock = path_ + ".lock";
  std::string why;
  lockFd_ = openRegularFile(lock, O_RDWR | O_CREAT, Links::Refuse, why);
  // A lock file this copy may not write still locks: flock needs only a descriptor.
  if (lockFd_ < 0 && (errno == EACCES || errno == EPERM || errno == EROFS))
    lockFd_ = openRegularFile(lock, O_RDONLY, Links::Refuse, why);
  if (lockFd_ < 0) {
    // No lock file and none can be made: a folder that takes no lock file takes no database
    // writes either.
    if (errno == ENOENT || errno == ENOTDIR || errno == ENAMETOOLONG) return std::nullopt;
    // Anything else in its place (a folder, a link, a FIFO, a file this copy may not open) is
    // taken as held by another copy: the safe side, where two copies can never both write.
    return "its lock " + lock + " is " + why + ", not a lock file: another copy of the game may be using it";
  }
  if (flock(lockFd_, LOCK_EX | LOCK_NB) == 0) return std::nullopt;
  const bool held = errno == EWOULDBLOCK;
  ::close(lockFd_);
  lockFd_ = -1;
  if (held) return "another copy of the game is using its data folder";
  return std::nullopt;
}

PreferenceStore::Opened PreferenceStore::readUntouched() {
  // SQLite's immutable read opens the database file alone: no lock, no log, no shared memory.
  if (sqlite3_open_v2(fileUri(path_).c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) != SQLITE_OK)
    return isDamage(primaryCode(db_)) ? Opened::Damaged : Opened::Blocked;
  return loadAll();
}

PreferenceStore::Opened PreferenceStore::openFile(bool readOnly) {
  if (readOnly) {
    if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
      sqlite3_busy_timeout(db_, kBusyMillis);
      if (loadAll() == Opened::Ok) return Opened::Ok;
    }
    closeDb();
    values_.clear();
    // A read-only folder may not even take the shared-memory file: read the file as it stands.
    return readUntouched();
  }
  if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
    return isDamage(primaryCode(db_)) ? Opened::Damaged : Opened::Blocked;
  sqlite3_busy_timeout(db_, kBusyMillis);
  // WAL with NORMAL sync: every commit is in the log file before the call returns, so a killed
  // process loses nothing; only a power cut could lose the last commits.
  auto setUp = [&] {
    return exec(db_, "PRAGMA journal_mode=WAL;") && exec(db_, "PRAGMA synchronous=NORMAL;") &&
           exec(db_, "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY, type INTEGER NOT NULL, "
                     "ival INTEGER, fval REAL, sval TEXT);") &&
           sqlite3_prepare_v2(db_,
                              "INSERT INTO prefs(key,type,ival,fval,sval) VALUES(?,?,?,?,?) "
                              "ON CONFLICT(key) DO UPDATE SET type=excluded.type, ival=excluded.ival, "
                              "fval=excluded.fval, sval=excluded.sval;",
                              -1, &upsert_, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key=?;", -1, &remove_, nullptr) == SQLITE_OK;
  };
  if (!setUp()) return isDamage(primaryCode(db_)) ? Opened::Damaged : Opened::Blocked;
  return loadAll();
}

PreferenceStore::Opened PreferenceStore::loadAll() {
  sqlite3_stmt* check = nullptr;
  if (sqlite3_prepare_v2(db_, "PRAGMA quick_check;", -1, &check, nullptr) != SQLITE_OK)
    return isDamage(primaryCode(db_)) ? Opened::Damaged : Opened::Blocked;
  const int rc = sqlite3_step(check);
  const unsigned char* verdict = rc == SQLITE_ROW ? sqlite3_column_text(check, 0) : nullptr;
  const bool ok = verdict && std::strcmp(reinterpret_cast<const char*>(verdict), "ok") == 0;
  sqlite3_finalize(check);
  if (!ok) return verdict || isDamage(primaryCode(db_)) ? Opened::Damaged : Opened::Blocked;

  sqlite3_stmt* q = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT key,type,ival,fval,sval FROM prefs;", -1, &q, nullptr) != SQLITE_OK)
    return isDamage(primaryCode(db_)) ? Opened::Damaged : Opened::Blocked;
  int step;
  while ((step = sqlite3_step(q)) == SQLITE_ROW) {
    const unsigned char* k = sqlite3_column_text(q, 0);
    if (!k) continue;
    std::string key(reinterpret_cast<const char*>(k));
    switch (sqlite3_column_int(q, 1)) {
      case kInt: {
        const sqlite3_int64 wide = sqlite3_column_int64(q, 2);
        const auto narrow = static_cast<int32_t>(std::clamp<sqlite3_int64>(wide, INT32_MIN, INT32_MAX));
        if (narrow != wide)
          logLine("preference store: key " + key + " holds " + std::to_string(wide) +
                  ", beyond a 32-bit number; read as " + std::to_string(narrow));
        values_[key] = narrow;
        break;
      }
      case kFloat: values_[key] = static_cast<float>(sqlite3_column_double(q, 3)); break;
      case kString: {
        const unsigned char* s = sqlite3_column_text(q, 4);
        values_[key] = std::string(s ? reinterpret_cast<const char*>(s) : "");
        break;
      }
      default: logLine("preference store: key " + key + " has an unknown type and is ignored");
    }
  }
  sqlite3_finalize(q);
  if (step == SQLITE_DONE) return Opened::Ok;
  return isDamage(step & 0xff) ? Opened::Damaged : Opened::Blocked;
}

void PreferenceStore::keepDamagedAside() {
  closeDb();
  values_.clear();
  const auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
  // A name no earlier kept copy has, even for two damaged files within one second.
  std::error_code ec;
  std::string kept = path_ + ".corrupt-" + std::to_string(stamp);
  for (int n = 2; std::filesystem::exists(kept, ec) || std::filesystem::exists(kept + "-wal", ec); ++n)
    kept = path_ + ".corrupt-" + std::to_string(stamp) + "-" + std::to_string(n);
  std::filesystem::rename(path_, kept, ec);
  if (ec) {
    logError("preference store " + path_ + " is damaged and cannot be moved aside: " + ec.message());
    return;
  }
  if (std::filesystem::exists(path_ + "-wal", ec)) std::filesystem::rename(path_ + "-wal", kept + "-wal", ec);
  std::filesystem::remove(path_ + "-shm", ec);  // only an index of the log, rebuilt on open
  logError("preference store " + path_ + " is corrupt; kept as " + kept + " and replaced by an empty one");
}

// ---- Writing ---------------------------------------------------------------------------------

bool PreferenceStore::writeOne(const std::string& key, const Pending& v) {
  sqlite3_stmt* s = v ? upsert_ : remove_;
  sqlite3_reset(s);
  sqlite3_clear_bindings(s);
  sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  if (v) {
    if (auto* i = std::get_if<int32_t>(&*v)) {
      sqlite3_bind_int(s, 2, kInt);
      sqlite3_bind_int(s, 3, *i);
    } else if (auto* f = std::get_if<float>(&*v)) {
      sqlite3_bind_int(s, 2, kFloat);
      sqlite3_bind_double(s, 4, *f);
    } else {
      const std::string& text = std::get<std::string>(*v);
      sqlite3_bind_int(s, 2, kString);
      sqlite3_bind_text(s, 5, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
  }
  const bool ok = sqlite3_step(s) == SQLITE_DONE;
  sqlite3_reset(s);  // releases the statement's read of the database
  return ok;
}

void PreferenceStore::write(std::string_view key, Pending v) {
  if (refused_) return;
  if (closed_) {
    // The lock is gone: writing now could overwrite another copy that has started since.
    if (!lateWriteLogged_) logLine("preference store " + path_ + ": " + std::string(key) + " changed after closing; not saved");
    lateWriteLogged_ = true;
    return;
  }
  std::string k(key);
  if (db_ && pending_.empty() && !clearAll_) {
    if (writeOne(k, v)) return;
    pending_[k] = std::move(v);
    blocked(primaryCode(db_), "could not be written");
    lastTry_ = std::chrono::steady_clock::now();
    return;
  }
  pending_[k] = std::move(v);
  retryPending();
}

void PreferenceStore::retryPending() {
  if (refused_ || !mayWriteLater_ || (pending_.empty() && !clearAll_)) return;
  const auto now = std::chrono::steady_clock::now();
  if (now - lastTry_ < kRetryEvery) return;
  lastTry_ = now;
  if (!db_) {
    // Opened again without reading: the values in memory are newer than anything on disk.
    auto kept = std::move(values_);
    values_.clear();
    const Opened r = openFile(false);
    values_ = std::move(kept);
    if (r != Opened::Ok) {
      const int code = primaryCode(db_);
      closeDb();
      blocked(code, "could not be opened");
      return;
    }
  }
  const int code = flush();
  if (code == SQLITE_OK) unblocked();
  else blocked(code, "could not be written");
}

int PreferenceStore::flush() {
  if (!exec(db_, "BEGIN IMMEDIATE;")) return primaryCode(db_);
  bool ok = !clearAll_ || exec(db_, "DELETE FROM prefs;");
  for (auto it = pending_.begin(); ok && it != pending_.end(); ++it) ok = writeOne(it->first, it->second);
  if (ok && exec(db_, "COMMIT;")) {
    pending_.clear();
    clearAll_ = false;
    return SQLITE_OK;
  }
  const int code = primaryCode(db_);  // the failure's, before the rollback's
  exec(db_, "ROLLBACK;");
  return code == SQLITE_OK ? SQLITE_ERROR : code;
}

void PreferenceStore::blocked(int sqliteCode, std::string_view what) {
  const std::string reason = reasonFor(sqliteCode);
  if (problem_ == reason) return;
  const bool first = problem_.empty();
  problem_ = reason;
  logError("preference store " + path_ + " " + std::string(what) + ": " + reason +
           (mayWriteLater_ ? "; progress is kept in memory and saved as soon as possible"
                           : "; progress is kept in memory for this run only"));
  if (first) noticeGiven_ = false;
}

void PreferenceStore::unblocked() {
  if (problem_.empty()) return;
  problem_.clear();
  logLine("preference store " + path_ + ": progress is saved again");
}

std::optional<PreferenceStore::Notice> PreferenceStore::takeNotice() {
  if (problem_.empty() || noticeGiven_) return std::nullopt;
  noticeGiven_ = true;
  if (refused_)
    return Notice{"pages.save_other_copy", "Another copy of the game is running: progress made here is not saved."};
  const std::string cannot = "Progress cannot be saved right now (" + problem_ + "). ";
  if (mayWriteLater_) return Notice{"pages.save_later", cannot + "It is kept and saved as soon as possible."};
  return Notice{"pages.save_this_run", cannot + "It is kept until the game closes."};
}

// ---- Reading and the typed setters ----------------------------------------------------------

int32_t PreferenceStore::getInt(std::string_view key, int32_t def) const {
  auto it = values_.find(std::string(key));
  if (it == values_.end()) return def;
  if (auto* i = std::get_if<int32_t>(&it->second)) return *i;
  return def;  // stored as another type: read as absent
}

float PreferenceStore::getFloat(std::string_view key, float def) const {
  auto it = values_.find(std::string(key));
  if (it == values_.end()) return def;
  if (auto* f = std::get_if<float>(&it->second)) return *f;
  return def;
}

std::string PreferenceStore::getString(std::string_view key, std::string_view def) const {
  auto it = values_.find(std::string(key));
  if (it == values_.end()) return std::string(def);
  if (auto* s = std::get_if<std::string>(&it->second)) return *s;
  return std::string(def);
}

void PreferenceStore::setInt(std::string_view key, int32_t v) {
  values_[std::string(key)] = v;
  write(key, Value(v));
}
void PreferenceStore::setFloat(std::string_view key, float v) {
  values_[std::string(key)] = v;
  write(key, Value(v));
}
void PreferenceStore::setString(std::string_view key, std::string_view v) {
  values_[std::string(key)] = std::string(v);
  write(key, Value(std::string(v)));
}

void PreferenceStore::setInts(std::initializer_list<std::pair<std::string_view, int32_t>> values) {
  for (const auto& [key, v] : values) values_[std::string(key)] = v;
  if (refused_) return;
  for (const auto& [key, v] : values) pending_[std::string(key)] = Value(v);
  if (!db_) {
    retryPending();
    return;
  }
  // Whatever waits is written with them, in the same transaction.
  const int code = flush();
  if (code == SQLITE_OK) {
    unblocked();
  } else {
    blocked(code, "could not be written");
    lastTry_ = std::chrono::steady_clock::now();
  }
}

int32_t PreferenceStore::addInt(std::string_view key, int64_t delta, int32_t def) {
  const int64_t sum = int64_t{getInt(key, def)} + std::clamp<int64_t>(delta, INT32_MIN * 2LL, INT32_MAX * 2LL);
  const auto v = static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
  setInt(key, v);
  return v;
}

bool PreferenceStore::hasKey(std::string_view key) const { return values_.count(std::string(key)) > 0; }

void PreferenceStore::deleteKey(std::string_view key) {
  values_.erase(std::string(key));
  write(key, std::nullopt);
}

void PreferenceStore::deleteAll() {
  values_.clear();
  if (refused_) return;
  pending_.clear();
  if (db_ && !clearAll_ && exec(db_, "DELETE FROM prefs;")) return;
  clearAll_ = true;
  if (db_) blocked(primaryCode(db_), "could not be cleared");
  retryPending();
}

}  // namespace vt
