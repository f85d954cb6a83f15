// The preference store keeps every write across a reopen and a killed process, and recovers from
// a damaged database without losing the damaged file.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <sqlite3.h>

#include <chrono>
#include <fstream>
#include <optional>

#include "planted_fifo.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;

class Prefs : public ::testing::Test {
 protected:
  void SetUp() override { dir = vt::test::tempDir("vt-prefs"); path = dir + "/prefs.db"; }
  void TearDown() override { fs::remove_all(dir); }
  std::string dir, path;

  // A damaged database may be set aside together with its write-ahead log; the "-wal" file is left
  // out so that one incident counts as one.
  int keptCopies() const {
    int kept = 0;
    for (const auto& f : fs::directory_iterator(dir)) {
      const std::string name = f.path().filename().string();
      if (name.find("prefs.db.corrupt-") == 0 && name.find("-wal") == std::string::npos) ++kept;
    }
    return kept;
  }
  // Replaces what is at the path, including the fresh database that an earlier open left there.
  void writeJunk() {
    std::ofstream junk(path, std::ios::binary | std::ios::trunc);
    junk << "this is not a database, just some bytes that happen to be here.................";
  }
};

// Another program's connection to the same file, for holding its lock or writing raw rows.
struct RawDb {
  explicit RawDb(const std::string& path) { sqlite3_open(path.c_str(), &db); }
  ~RawDb() { sqlite3_close(db); }
  // On failure ASSERT leaves only this function; the calling test goes on with the failure
  // recorded.
  void exec(const char* sql) { ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql; }
  sqlite3* db = nullptr;
};

TEST_F(Prefs, ValuesSurviveReopenAndReadDefaultsOtherwise) {
  {
    vt::PreferenceStore s;
    ASSERT_TRUE(s.open(path));
    EXPECT_EQ(s.getInt("totalcash", 0), 0);
    EXPECT_EQ(s.getString("IsFirst", "true"), "true");
    s.setInt("totalcash", 1250);
    s.setFloat("volume", 0.5f);
    s.setString("IsFirst", "false");
    s.setInt("gone", 3);
    s.deleteKey("gone");
  }
  // The first store closed with its block, so the values below come from the file and not from its
  // memory.
  vt::PreferenceStore s;
  ASSERT_TRUE(s.open(path));
  EXPECT_EQ(s.getInt("totalcash", 0), 1250);
  EXPECT_FLOAT_EQ(s.getFloat("volume", 1), 0.5f);
  EXPECT_EQ(s.getString("IsFirst", "true"), "false");
  EXPECT_FALSE(s.hasKey("gone"));
  // A key read as another type than it was stored reads as absent.
  EXPECT_EQ(s.getInt("IsFirst", 7), 7);
  EXPECT_EQ(s.getString("totalcash", "none"), "none");
}

TEST_F(Prefs, WriteSurvivesProcessKilledRightAfter) {
  pid_t child = fork();
  ASSERT_GE(child, 0);
  // The child makes no test assertions, as their results would not reach the parent; the parent
  // judges by the file.
  if (child == 0) {
    vt::PreferenceStore s;
    s.open(path);
    s.setInt("LevelsUnlocked_Mode_1Theme_1", 12);
    s.setString("IsFirst", "false");
    kill(getpid(), SIGKILL);  // no destructor, no close, no flush
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  // Shows that the child died by a signal and did not come to _exit.
  ASSERT_TRUE(WIFSIGNALED(status));
  vt::PreferenceStore s;
  ASSERT_TRUE(s.open(path));
  EXPECT_EQ(s.getInt("LevelsUnlocked_Mode_1Theme_1", 1), 12);
  EXPECT_EQ(s.getString("IsFirst", "true"), "false");
}

TEST_F(Prefs, CorruptDatabaseIsKeptAsideAndReplaced) {
  {
    std::ofstream junk(path, std::ios::binary);
    junk << "this is not a database, just some bytes that happen to be here.................";
  }
  vt::test::ScopedLog captured;
  vt::PreferenceStore s;
  // Damage does not make open fail: the bad file is moved aside and a new, writable database takes
  // its place.
  EXPECT_TRUE(s.open(path));
  EXPECT_TRUE(captured.log.contains("is corrupt"));
  s.setInt("totalcash", 5);
  EXPECT_EQ(s.getInt("totalcash", 0), 5);
  EXPECT_EQ(keptCopies(), 1);
}

TEST_F(Prefs, TwoDamagedFilesInOneSecondAreBothKept) {
  // Two quick rounds normally fall within one second, so a copy named by the second alone would
  // clash with the one before. Each round's open leaves a good database that writeJunk damages
  // again.
  for (int i = 0; i < 2; ++i) {
    vt::test::ScopedLog quiet;
    writeJunk();
    vt::PreferenceStore s;
    EXPECT_TRUE(s.open(path));
  }
  EXPECT_EQ(keptCopies(), 2);
}

TEST_F(Prefs, LockHeldByAnotherProgramKeepsTheDataAndSavesLater) {
  {
    vt::PreferenceStore s;
    ASSERT_TRUE(s.open(path));
    s.setInt("totalcash", 900);
    s.setInt("LevelsUnlocked_Mode_1Theme_1", 7);
  }
  vt::test::ScopedLog captured;
  // Declared outside the block so that it outlives the other connection and still holds the
  // unsaved writes when the lock goes.
  vt::PreferenceStore s;
  {
    RawDb other(path);
    // In this mode SQLite keeps the file lock after COMMIT, until the connection closes; so it is
    // the end of the block, not the COMMIT, that frees the file for s.close().
    other.exec("PRAGMA locking_mode=EXCLUSIVE;");
    other.exec("BEGIN EXCLUSIVE;");
    EXPECT_FALSE(s.open(path));
    // The progress on disk is read, and the file is not taken for damage.
    EXPECT_EQ(s.getInt("totalcash", 0), 900);
    EXPECT_EQ(keptCopies(), 0);
    EXPECT_FALSE(s.saveProblem().empty());
    const auto before = std::chrono::steady_clock::now();
    s.setInt("totalcash", 950);
    s.setInt("totalcash", 960);
    // The limit is for both writes together, so a long wait for the lock may not be repeated for
    // each.
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(1500))
        << "a held lock must not stall each write";
    EXPECT_EQ(s.getInt("totalcash", 0), 960);
    auto notice = s.takeNotice();
    ASSERT_TRUE(notice);
    EXPECT_NE(notice->text.find("cannot be saved"), std::string::npos);
    EXPECT_EQ(notice->key, "pages.save_later");
    EXPECT_FALSE(s.takeNotice()) << "the player is told once";
    other.exec("COMMIT;");
  }
  s.close();  // the lock is gone: what waited is written
  vt::PreferenceStore again;
  ASSERT_TRUE(again.open(path));
  EXPECT_EQ(again.getInt("totalcash", 0), 960);
  EXPECT_EQ(again.getInt("LevelsUnlocked_Mode_1Theme_1", 1), 7);
  // A lock that will pass gets its own log line, once, and not the one for a save that cannot be
  // done.
  EXPECT_EQ(captured.log.count("cannot be saved"), 0u);
  EXPECT_EQ(captured.log.count("another program holds the save file"), 1u);
}

TEST_F(Prefs, SecondCopyOnOneFolderReadsButNeverOverwrites) {
  vt::test::ScopedLog captured;
  vt::PreferenceStore first;
  ASSERT_TRUE(first.open(path));
  first.setInt("totalcash", 100);
  {
    vt::PreferenceStore second;
    EXPECT_FALSE(second.open(path));
    EXPECT_EQ(second.getInt("totalcash", 0), 100);
    first.setInt("totalcash", 150);  // the first copy earns coins meanwhile
    // The second copy still works from the 100 it read. Its 120 and even its deleteAll stay in its
    // own memory, so the file ends with the first copy's 150.
    second.setInt("totalcash", 120);
    second.deleteAll();
    auto notice = second.takeNotice();
    ASSERT_TRUE(notice);
    EXPECT_NE(notice->text.find("Another copy"), std::string::npos);
    EXPECT_EQ(notice->key, "pages.save_other_copy");
  }
  first.close();
  vt::PreferenceStore again;
  ASSERT_TRUE(again.open(path));
  EXPECT_EQ(again.getInt("totalcash", 0), 150);
}

TEST_F(Prefs, WideStoredIntegersAndCoinSumsStopAtTheLimits) {
  {
    vt::PreferenceStore s;
    // Opening once creates the table that the raw insert needs.
    ASSERT_TRUE(s.open(path));
  }
  {
    RawDb raw(path);
    // Ten billion fits SQLite's 64-bit integers but not an int32_t; reading stops at the nearer
    // limit and logs it.
    raw.exec("INSERT INTO prefs(key,type,ival) VALUES('big',0,10000000000),('small',0,-10000000000);");
  }
  vt::test::ScopedLog captured;
  vt::PreferenceStore s;
  ASSERT_TRUE(s.open(path));
  EXPECT_EQ(s.getInt("big"), INT32_MAX);
  EXPECT_EQ(s.getInt("small"), INT32_MIN);
  EXPECT_TRUE(captured.log.contains("beyond a 32-bit number"));

  struct Case { int32_t start; int64_t add; int32_t want; };
  // A sum stops at the nearer limit: 2000000000 + 2000000000 is 4000000000, which becomes
  // 2147483647. The second case passes through zero and stays exact.
  for (const Case& c : {Case{INT32_MAX - 5, 100, INT32_MAX}, Case{10, -20, -10}, Case{INT32_MIN + 1, -5, INT32_MIN},
                        Case{0, int64_t{1} << 40, INT32_MAX}, Case{2000000000, 2000000000, INT32_MAX}}) {
    s.setInt("totalcash", c.start);
    EXPECT_EQ(s.addInt("totalcash", c.add), c.want) << c.start << " + " << c.add;
    EXPECT_EQ(s.getInt("totalcash"), c.want);
  }
}

TEST_F(Prefs, AFolderThatCannotBeInspectedPlaysFromMemory) {
  vt::test::ScopedLog captured;
  // File names are commonly limited to 255 bytes, so looking at this folder gives an error and not
  // just a missing entry.
  const std::string tooLong = dir + "/" + std::string(300, 'x');  // longer than a name may be
  {
    vt::PreferenceStore s;
    EXPECT_FALSE(s.open(tooLong + "/prefs.db"));
    s.addInt("totalcash", 30);
    EXPECT_EQ(s.getInt("totalcash"), 30);
    EXPECT_FALSE(s.saveProblem().empty());
  }
  vt::Engine engine(vt::EngineConfig{tooLong, false, false});  // and the engine starts on it
  engine.prefs().setInt("totalcash", 5);
  EXPECT_EQ(engine.prefs().getInt("totalcash"), 5);
}

TEST_F(Prefs, MissingDatabaseStartsEmptyWithALogLine) {
  vt::test::ScopedLog captured;
  vt::PreferenceStore s;
  // A missing file is an ordinary first run: open succeeds and reads fall back to the caller's
  // default.
  EXPECT_TRUE(s.open(path));
  EXPECT_TRUE(captured.log.contains("no saved preferences"));
  EXPECT_EQ(s.getInt("anything", 42), 42);
}

// A prefs.db, log or shared-memory file that is a FIFO or a folder: SQLite's open would block on
// the FIFO for ever. The store never opens it, reads the database as it stands where it can,
// moves nothing aside and plays the run from memory, saying so once.
TEST_F(Prefs, ASaveFileThatIsNotAFileIsNeverOpenedAndTheRunPlaysFromMemory) {
  struct Case {
    const char* entry;  // appended to prefs.db
    bool fifo;          // else a folder
    int32_t readBack;   // what was saved before, as the run reads it
  };
  for (const Case& c : {Case{"", true, 0}, Case{"", false, 0}, Case{"-wal", true, 40}, Case{"-shm", true, 40},
                        Case{"-wal", false, 40}}) {
    const std::string what = std::string("prefs.db") + c.entry + (c.fifo ? " as a FIFO" : " as a folder");
    fs::remove_all(dir);
    fs::create_directories(dir);
    {
      vt::PreferenceStore s;
      ASSERT_TRUE(s.open(path));
      s.setInt("totalcash", 40);
    }
    if (std::string(c.entry).empty()) fs::remove(path);
    const std::string planted = path + c.entry;
    std::optional<vt::test::PlantedFifo> fifo;
    if (c.fifo) fifo.emplace(planted);
    else fs::create_directory(planted);

    vt::test::ScopedLog captured;
    {
      vt::PreferenceStore s;
      EXPECT_FALSE(s.open(path)) << what;
      EXPECT_EQ(s.getInt("totalcash", 0), c.readBack) << what;
      s.setInt("totalcash", 75);
      EXPECT_EQ(s.getInt("totalcash", 0), 75) << what;
      auto notice = s.takeNotice();
      ASSERT_TRUE(notice) << what;
      EXPECT_EQ(notice->key, "pages.save_this_run") << what;
    }
    EXPECT_EQ(captured.log.count("not a file the game can save in"), 1u) << what;
    if (fifo) {
      EXPECT_FALSE(fifo->wasOpened()) << what << " was opened";
    }
    EXPECT_EQ(c.fifo ? fs::is_fifo(planted) : fs::is_directory(planted), true) << what << " was moved";
    EXPECT_EQ(keptCopies(), 0) << what;
  }
}

// A lock entry that is no lock file (planted, or left by something else) counts as held by
// another copy: this copy reads and never writes, so two copies can never both save.
TEST_F(Prefs, ALockEntryThatIsNoLockFileCountsAsAnotherCopy) {
  enum Kind { Folder, DanglingLink, LinkToAFile, Fifo };
  for (Kind kind : {Folder, DanglingLink, LinkToAFile, Fifo}) {
    fs::remove_all(dir);
    fs::create_directories(dir);
    {
      vt::PreferenceStore s;
      ASSERT_TRUE(s.open(path));
      s.setInt("totalcash", 10);
    }
    const std::string lock = path + ".lock";
    fs::remove(lock);
    std::optional<vt::test::PlantedFifo> fifo;
    switch (kind) {
      case Folder: fs::create_directory(lock); break;
      case DanglingLink: fs::create_symlink(dir + "/nowhere", lock); break;
      case LinkToAFile:
        std::ofstream(dir + "/other") << "";
        fs::create_symlink(dir + "/other", lock);
        break;
      case Fifo: fifo.emplace(lock); break;
    }
    vt::test::ScopedLog captured;
    {
      vt::PreferenceStore s;
      EXPECT_FALSE(s.open(path)) << kind;
      EXPECT_EQ(s.getInt("totalcash", 0), 10) << kind;
      s.setInt("totalcash", 20);
      auto notice = s.takeNotice();
      ASSERT_TRUE(notice) << kind;
      EXPECT_EQ(notice->key, "pages.save_other_copy") << kind;
    }
    EXPECT_TRUE(captured.log.contains("not a lock file")) << kind;
    if (fifo) {
      EXPECT_FALSE(fifo->wasOpened());
    }
    fifo.reset();
    fs::remove_all(lock);
    vt::PreferenceStore again;
    ASSERT_TRUE(again.open(path));
    EXPECT_EQ(again.getInt("totalcash", 0), 10) << kind << ": the copy that did not hold the lock saved";
    EXPECT_FALSE(fs::exists(dir + "/nowhere")) << "the planted link was followed";
  }
}

// Closing the game saves and releases the data folder's lock before anything is taken down, so a
// behaviour (or a worker) that takes long to stop never keeps the next start from saving; a
// change made after that is kept in memory and never written without the lock.
class OpensTheSaveWhenDestroyed : public vt::Behaviour {
  VT_BEHAVIOUR(OpensTheSaveWhenDestroyed)
 public:
  static void bind(vt::Bindings<OpensTheSaveWhenDestroyed>&) {}
  std::string path;
  bool* nextStartCouldSave = nullptr;
  void onDestroy() override {
    vt::PreferenceStore next;
    *nextStartCouldSave = next.open(path);
    next.setInt("totalcash", 99);
    engine().prefs().setInt("totalcash", 5);  // too late: the lock is gone
  }
};

TEST_F(Prefs, ClosingTheGameReleasesTheSaveBeforeAnythingIsTakenDown) {
  bool nextStartCouldSave = false;
  {
    vt::Engine engine(vt::EngineConfig{dir, false, false});
    engine.log().setEcho(false);
    engine.prefs().setInt("totalcash", 40);
    auto& b = engine.createObject("Slow to stop").addComponent<OpensTheSaveWhenDestroyed>();
    b.path = engine.config().dataDir + "/prefs.db";
    b.nextStartCouldSave = &nextStartCouldSave;
  }
  EXPECT_TRUE(nextStartCouldSave);
  vt::PreferenceStore after;
  ASSERT_TRUE(after.open(path));
  EXPECT_EQ(after.getInt("totalcash", 0), 99);
}

}  // namespace
