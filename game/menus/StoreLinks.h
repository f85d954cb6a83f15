#pragma once
// The web addresses the menus open (store page, developer page, privacy page) are settings, read
// here in one place, and opened through the app's safe opener.
#include <string>

namespace vt {
class Engine;
}

namespace StoreLinks {

// The address under "addresses.<name>" of the run's settings; empty when the run has none.
std::string address(vt::Engine& engine, const char* name);
// Opens that address; a missing one is logged and nothing opens.
void open(vt::Engine& engine, const char* name);

}  // namespace StoreLinks
