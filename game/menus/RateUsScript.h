#pragma once
// The pop-up that asks the player to rate the game: a row of stars, a rate control that opens
// the store page, a feedback control and a close control. Automatic requests (the complete page,
// through AdsManager.ShowRate) open it only when the remote switches, the per-run counter and
// the stored "Rated" flag allow; a control's request always opens it.
#include <vector>

#include "engine/scene/behaviour.h"
#include "engine/scene/object_ref.h"
#include "engine/ui/widgets.h"
#include "game/services/MenuLinks.h"

class RateUsScript : public vt::Behaviour, public RatePrompt {
  VT_BEHAVIOUR(RateUsScript)

 public:
  static constexpr const char* kRatedKey = "Rated";

  static int rated;  // eligible moments of this run, cycling from 1 to the frequency
  static RateUsScript* instance;

  std::vector<vt::ObjectRef> starsObjects;  // each carries an Image
  vt::Color star{1.0f, 0.78f, 0.18f, 1};    // a filled star
  vt::Color whiteStar{1, 1, 1, 0.35f};      // an empty star
  vt::ObjectRef mainPanel;
  vt::ObjectRef RateBorderPanel;
  vt::ObjectRef closeBtn;
  int selectedStar = 0;

  static void bind(vt::Bindings<RateUsScript>& b);

  void awake() override;
  void start() override;
  void onDestroy() override;

  void ShowRate(bool isMenu) override;
  void ShowRateFromMenu() { ShowRate(true); }
  void RateMyApp();
  void AnimStars(int startNum);
  void FeedbackButton();
  void CloseRatePanel() override;
  void CloseBtnAnalytics();

 private:
  void open();
  void close();
};
