#pragma once
// The level page: a row of level icons rebuilt from their templates every time the page is shown
// (so locks and the marked level follow the stored progress), scrolled so the next level to play
// sits whole in the middle of the row, on any window shape and mirrored for right-to-left.
// Choosing a level shows the loading page and goes on to the showroom a second later, with the
// level-selection interstitial behind its frequency gate.
#include <string>
#include <vector>

#include "engine/scene/behaviour.h"
#include "engine/scene/object_ref.h"
#include "engine/core/screen_overlay.h"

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

  // The level the row opens on: the next one to play, or once all are open the last one played
  // (the level its icon marks too), always one of 1..totalLevels.
  static int LevelToShow(int unlockedLevels, int levelsPlayed, int totalLevels);

  void SelectLevel();
  void LoadScene();
  void Back_OnClick();
  // Scrolls the row so the level it opens on is centred; waits while the row is not laid out
  // (the page opened while its scene is still being built). Until the player scrolls, it does
  // so again whenever the row's viewport changes (the window resized, a banner came or went).
  void CentreNextLevel();

  void onEnable() override;
  void start() override;
  void update() override;
  void onDestroy() override;

 private:
  bool centrePending_ = false;
  vt::ScreenRect centredIn_;  // the viewport the row was last centred in
};
