#pragma once
// The persistent key-value store: 32-bit integers, floats and strings, each read with a default.
// Backed by SQLite in the data folder; every write is its own committed transaction before the
// call returns, so a crash right after it loses nothing. A missing or corrupt database is logged
// and replaced by an empty one; the corrupt file is kept beside it under a new name.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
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

  // Opens (or creates) the database at `path`. Returns false only when even a fresh database
  // cannot be made there; the store then keeps working in memory.
  bool open(const std::string& path);
  void close();
  bool persistent() const { return db_ != nullptr; }

  int32_t getInt(std::string_view key, int32_t def = 0) const;
  float getFloat(std::string_view key, float def = 0) const;
  std::string getString(std::string_view key, std::string_view def = {}) const;
  void setInt(std::string_view key, int32_t v);
  void setFloat(std::string_view key, float v);
  void setString(std::string_view key, std::string_view v);

  bool hasKey(std::string_view key) const;
  void deleteKey(std::string_view key);
  void deleteAll();

 private:
  using Value = std::variant<int32_t, float, std::string>;
  bool openFile(const std::string& path);
  bool loadAll();
  void write(std::string_view key, const Value& v);

  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  std::unordered_map<std::string, Value> values_;
};

}  // namespace vt
