#pragma once
// The level page: a row of level icons rebuilt from their templates every time the page is shown
// (so locks and the marked level follow the stored progress), scrolled to the last level played.
// Choosing a level shows the loading page and goes on to the showroom a second later, with the
// level-selection interstitial behind its frequency gate.
#include <string>
#include <vector>

#include "engine/scene/behaviour.h"
#include "engine/scene/object_ref.h"

class LevelSelection : public vt::Behaviour {
  VT_BEHAVIOUR(LevelSelection)

 public:
  static LevelSelection* instance;

  vt::ObjectRef LoadingPage;
  vt::ObjectRef ThemePage;
  vt::ObjectRef MenuPage;
  vt::ObjectRef levelsScrollView;
  vt::ObjectRef scrollContent;
  std::vector<std::string> scrollItems;  // icon templates by resource name, in display order
  int unlockedLevels = 1;
  int levelsPlayed = 1;

  static void bind(vt::Bindings<LevelSelection>& b);

  // The row's x for a levels-played value, one step for every four levels; nothing below 0.
  static bool ScrollPosition(int levelsPlayed, float& x);

  void SelectLevel();
  void LoadScene();
  void Back_OnClick();

  void onEnable() override;
  void start() override;
  void onDestroy() override;
};
