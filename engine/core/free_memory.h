#pragma once
// Gives the memory the program has freed back to the system. A scene's build leaves holes in the
// heap (file texts, builders' working room, the previous scene) that the allocator would
// otherwise keep for itself: the scene that follows never gets them back as resident memory.
namespace vt {

void returnFreedMemory();

}  // namespace vt
