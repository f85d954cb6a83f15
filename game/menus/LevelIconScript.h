#pragma once
// One level icon of the level page: shows its number (dimmed while locked), hides its lock badge
// (child 1) when the level is open, and sets off its animator when it is the next level to play.
// A locked icon's button takes no press, so a locked level cannot be chosen; a level played
// before shows its "Played" mark, and one with a medal shows it ("Medal") in the medal's colour.
#include <string>

#include "engine/scene/behaviour.h"
#include "engine/core/math.h"
#include "engine/scene/object_ref.h"

namespace vt {
class Text;
}

class LevelIconScript : public vt::Behaviour {
  VT_BEHAVIOUR(LevelIconScript)

 public:
  int levelNo = 0;  // 0: an item that is not a level
  vt::BehaviourRef<vt::Text> levelNoText;
  vt::ObjectRef levelImage;
  // The face of the icon's button: locked, open, and the next level to play.
  vt::Color lockedColor{0.22f, 0.25f, 0.37f, 1};
  vt::Color openColor{0.18f, 0.44f, 0.88f, 1};
  vt::Color nextColor{1.0f, 0.6f, 0.1f, 1};

  static void bind(vt::Bindings<LevelIconScript>& b);

  void OnClick(int i);
  void OnClickAd(const std::string& url);

  // What the icon shows for the stored progress.
  struct Look {
    bool unlocked = false;
    bool marked = false;
    bool played = false;  // completed before: a level below the unlocked one
  };
  static Look LookFor(int levelNo, int unlockedLevels, int levelsPlayed, int totalLevels);

  void onEnable() override;
};
