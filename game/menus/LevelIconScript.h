#pragma once
// One level icon of the level page: shows its number, hides its lock (child 1) when the level is
// open, and sets off its animator when it is the next level to play.
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/object_ref.h"

namespace vt {
class Text;
}

class LevelIconScript : public vt::Behaviour {
  VT_BEHAVIOUR(LevelIconScript)

 public:
  int levelNo = 0;  // 0: an item that is not a level
  vt::BehaviourRef<vt::Text> levelNoText;
  vt::ObjectRef levelImage;

  static void bind(vt::Bindings<LevelIconScript>& b);

  void OnClick(int i);
  void OnClickAd(const std::string& url);

  // What the icon shows for the stored progress.
  struct Look {
    bool unlocked = false;
    bool marked = false;
  };
  static Look LookFor(int levelNo, int unlockedLevels, int levelsPlayed, int totalLevels);

  void onEnable() override;
};
