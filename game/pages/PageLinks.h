#pragma once
// The pages' side of the ad code's calls (game/services/AdPageLinks.h): each answer reads the
// current-page static of its page. Every page installs it when it wakes up.
namespace vt {
class Engine;
}

namespace game::pages {

void installPageLinks(vt::Engine& engine);

}  // namespace game::pages
