#pragma once
// Every time an X input method opens, libX11 parses the keyboard's compose table (thousands of
// lines), which SDL does while it starts: about 20 ms before the first picture. libX11 can keep
// the parsed table in a cache folder named by XCOMPOSECACHE (it checks the owner and the
// table's size and date before trusting a cached copy, and never caches for root). This points
// it at the game's cache folder unless the player already chose one.
#include <string>

namespace vt {

// Sets XCOMPOSECACHE to `folder` (created if missing) when it is unset and the process is not
// root. Changes the environment: call it before any other thread starts.
void useComposeCache(const std::string& folder);

// $XDG_CACHE_HOME/vantrova, or ~/.cache/vantrova; empty without either.
std::string defaultCacheDir();

}  // namespace vt
