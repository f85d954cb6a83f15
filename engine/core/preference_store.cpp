/*
 * Keeps preferences in a map that answers every read, with a SQLite table behind it that is read
 * only while opening. Opening creates the table, prepares one upsert statement, checks the file
 * and fills the map; if a step fails, the file is moved aside and the same steps run once more.
 * Setters go through one write path that changes the map first and then the table, and deletions
 * follow the same order. Without a database handle the map works alone.
 */
#include "engine/core/preference_store.h"

#include <sqlite3.h>

#include <chrono>
#include <filesystem>

#include "engine/core/log.h"

namespace vt {

namespace {
// These numbers are stored in the type column, so changing one would make existing rows load as
// another type.
constexpr int kInt = 0, kFloat = 1, kString = 2;

bool exec(sqlite3* db, const char* sql) {
  char* err = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
    logLine(std::string("preference store: ") + (err ? err : "error"));
    sqlite3_free(err);
    return false;
  }
  return true;
}
}  // namespace

PreferenceStore::~PreferenceStore() { close(); }

// The statement is finalized first because SQLite refuses to close a connection that still has
// one. Both pointers become null, so a second call does nothing.
void PreferenceStore::close() {
  if (upsert_) sqlite3_finalize(upsert_);
  upsert_ = nullptr;
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

bool PreferenceStore::open(const std::string& path) {
  close();
  values_.clear();
  if (!std::filesystem::exists(path)) logLine("preference store: no saved preferences at " + path + ", starting empty");
  if (openFile(path) && loadAll()) return true;

  // Unreadable: keep the damaged file for inspection and start again with an empty one.
  close();
  // Loading may have failed partway, with some rows already in the map.
  values_.clear();
  auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                   std::chrono::system_clock::now().time_since_epoch())
                   .count();
  // At 1000 seconds since the epoch, "p.db" becomes "p.db.corrupt-1000".
  std::string kept = path + ".corrupt-" + std::to_string(stamp);
  std::error_code ec;
  std::filesystem::rename(path, kept, ec);
  // The log and shared-memory files belong to the old database and must not be paired with the new
  // one.
  for (const char* side : {"-wal", "-shm"}) std::filesystem::remove(path + side, ec);
  logError("preference store " + path + " is corrupt; kept as " + kept + " and replaced by an empty one");
  if (openFile(path) && loadAll()) return true;
  close();
  logError("preference store: cannot create " + path + "; preferences are kept in memory only");
  return false;
}

bool PreferenceStore::openFile(const std::string& path) {
  if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
    return false;
  sqlite3_busy_timeout(db_, 2000);
  // WAL with NORMAL sync: every commit is in the log file before the call returns, so a killed
  // process loses nothing; only a power cut could lose the last commits.
  if (!exec(db_, "PRAGMA journal_mode=WAL;") || !exec(db_, "PRAGMA synchronous=NORMAL;")) return false;
  if (!exec(db_, "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY, type INTEGER NOT NULL, "
                 "ival INTEGER, fval REAL, sval TEXT);"))
    return false;
  // Prepared after the table exists, since SQLite resolves table and column names at this point.
  return sqlite3_prepare_v2(db_,
                            "INSERT INTO prefs(key,type,ival,fval,sval) VALUES(?,?,?,?,?) "
                            "ON CONFLICT(key) DO UPDATE SET type=excluded.type, ival=excluded.ival, "
                            "fval=excluded.fval, sval=excluded.sval;",
                            -1, &upsert_, nullptr) == SQLITE_OK;
}

bool PreferenceStore::loadAll() {
  sqlite3_stmt* check = nullptr;
  if (sqlite3_prepare_v2(db_, "PRAGMA quick_check;", -1, &check, nullptr) != SQLITE_OK) return false;
  // A sound database gives the single row "ok"; otherwise the rows describe problems.
  bool ok = sqlite3_step(check) == SQLITE_ROW &&
            std::string(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
  sqlite3_finalize(check);
  if (!ok) return false;

  sqlite3_stmt* q = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT key,type,ival,fval,sval FROM prefs;", -1, &q, nullptr) != SQLITE_OK)
    return false;
  int rc;
  while ((rc = sqlite3_step(q)) == SQLITE_ROW) {
    const unsigned char* k = sqlite3_column_text(q, 0);
    if (!k) continue;
    std::string key(reinterpret_cast<const char*>(k));
    switch (sqlite3_column_int(q, 1)) {
      case kInt: values_[key] = static_cast<int32_t>(sqlite3_column_int(q, 2)); break;
      case kFloat: values_[key] = static_cast<float>(sqlite3_column_double(q, 3)); break;
      case kString: {
        const unsigned char* s = sqlite3_column_text(q, 4);
        values_[key] = std::string(s ? reinterpret_cast<const char*>(s) : "");
        break;
      }
      // The row stays in the table, and a later set of the same key overwrites it.
      default: logLine("preference store: key " + key + " has an unknown type and is ignored");
    }
  }
  sqlite3_finalize(q);
  // The loop also ends on a read error, which makes open() treat the file as unreadable.
  return rc == SQLITE_DONE;
}

void PreferenceStore::write(std::string_view key, const Value& v) {
  values_[std::string(key)] = v;
  if (!db_) return;
  // A stepped statement must be reset before it is bound again. Bindings survive a reset, so
  // clearing them leaves unused columns NULL: after setString("a", "x"), setInt("a", 7) stores
  // type 0, ival 7 and no sval.
  sqlite3_reset(upsert_);
  sqlite3_clear_bindings(upsert_);
  // The length is passed because a string_view need not end in a null.
  sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  if (auto* i = std::get_if<int32_t>(&v)) {
    sqlite3_bind_int(upsert_, 2, kInt);
    sqlite3_bind_int(upsert_, 3, *i);
  } else if (auto* f = std::get_if<float>(&v)) {
    sqlite3_bind_int(upsert_, 2, kFloat);
    sqlite3_bind_double(upsert_, 4, *f);
  } else {
    const std::string& s = std::get<std::string>(v);
    sqlite3_bind_int(upsert_, 2, kString);
    sqlite3_bind_text(upsert_, 5, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
  }
  if (sqlite3_step(upsert_) != SQLITE_DONE)
    logError("preference store: could not save " + std::string(key) + ": " + sqlite3_errmsg(db_));
}

int32_t PreferenceStore::getInt(std::string_view key, int32_t def) const {
  auto it = values_.find(std::string(key));
  if (it == values_.end()) return def;
  // After setFloat("x", 1.5), getInt("x", 3) gives 3, though hasKey("x") is true.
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

void PreferenceStore::setInt(std::string_view key, int32_t v) { write(key, v); }
void PreferenceStore::setFloat(std::string_view key, float v) { write(key, v); }
void PreferenceStore::setString(std::string_view key, std::string_view v) { write(key, std::string(v)); }

bool PreferenceStore::hasKey(std::string_view key) const { return values_.count(std::string(key)) > 0; }

void PreferenceStore::deleteKey(std::string_view key) {
  values_.erase(std::string(key));
  if (!db_) return;
  sqlite3_stmt* d = nullptr;
  if (sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key=?;", -1, &d, nullptr) == SQLITE_OK) {
    sqlite3_bind_text(d, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_step(d);
  }
  // Finalizing null is harmless, so a failed prepare needs no branch.
  sqlite3_finalize(d);
}

void PreferenceStore::deleteAll() {
  values_.clear();
  if (db_) exec(db_, "DELETE FROM prefs;");
}

}  // namespace vt
