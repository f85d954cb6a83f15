#pragma once
// The start-up content check, remembered, so that a start costs a look at the files rather than
// a parse of them all. A folder that passed the whole check (ContentCheck.h) is not read again
// while every file the check reads is the same file it was: the same device and inode, size,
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

// contentProblem(dir), skipped when `recordFile` says the same files passed before. An empty
// `recordFile` always checks.
std::string rememberedContentProblem(const std::string& dir, const std::string& recordFile);

// Where a run remembers it: $XDG_CACHE_HOME/vantrova/content-check, else ~/.cache/...; empty
// when neither is known.
std::string defaultContentCheckRecord();

}  // namespace game
