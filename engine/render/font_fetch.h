#pragma once
// Fonts that arrive after the game has started. On the desktop every installed font is on disk
// from the start and nothing arrives later. A browser page packs the common scripts' faces and
// downloads the large ones (Chinese, Japanese, Korean: 20 MB) only when a text first needs them.
#include <string>

namespace vt {

// Asks for a font file that is not on disk; true when it may still arrive, and then
// `fontRequestsSettled` grows once it has arrived or failed for good.
bool requestFontFile(const std::string& path);
// How many requested font files have settled so far.
int fontRequestsSettled();

}  // namespace vt
