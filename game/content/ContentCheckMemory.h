#pragma once
// The start-up content checks, remembered, so that a start costs a look at the files rather than
// a parse of them all and a build of every scene. A folder that passed the checks is not read
// again while every file the check reads is the same file it was: the same device and inode, size,
// modification and change times (the change time moves with any write, and no program can set
// it back), and no file was added or removed. A file that is damaged in any way that writes it
// is therefore read again, and its damage named.
//
// The record is outside input: it is read with a size limit and compared as a whole, and one that
// is missing, damaged, from another version of the game or about another folder only means that
// the whole check runs. It is written under a new name and renamed into place, so a crash never
// leaves half a record; a folder where it cannot be written simply means no memory.
#include <string>

namespace game {

// The start-up checks of one content folder, remembered: the file check (contentProblem) and
// the build of every scene the game can load (sceneContentProblem, once the engine is up). The
// files are looked at when this is made, before either check reads them, so a file written while
// they run will not match next time. The program itself is part of what is remembered: another
// build of the game checks again, as its rules or its classes may differ.
class ContentCheckMemory {
 public:
  // An empty `recordFile` remembers nothing. `program` is the running program's file unless a
  // test names another.
  ContentCheckMemory(const std::string& dir, std::string recordFile, const std::string& program = "");

  // The same files passed every check before, with this same program: none need run.
  bool vouched() const { return vouched_; }
  // Every check passed: the next start with the same files and program skips them.
  void remember();

 private:
  std::string recordFile_, fingerprint_;
  bool vouched_ = false;
};

// Where a run remembers it: $XDG_CACHE_HOME/vantrova/content-check, else ~/.cache/...; empty
// when neither is known.
std::string defaultContentCheckRecord();

}  // namespace game
