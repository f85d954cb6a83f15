#include "game/menus/RateUsScript.h"

#include <charconv>

#include "engine/scene/engine.h"
#include "game/menus/StoreLinks.h"
#include "game/services/Constants.h"
#include "game/services/FirebaseManager.h"

int RateUsScript::rated = 1;
RateUsScript* RateUsScript::instance = nullptr;

void RateUsScript::bind(vt::Bindings<RateUsScript>& b) {
  b.method("ShowRate", &RateUsScript::ShowRateFromMenu)
      .method("RateMyApp", &RateUsScript::RateMyApp)
      .method("AnimStars", &RateUsScript::AnimStars)
      .method("FeedbackButton", &RateUsScript::FeedbackButton)
      .method("CloseRatePanel", &RateUsScript::CloseRatePanel)
      .method("CloseBtnAnalytics", &RateUsScript::CloseBtnAnalytics)
      .field("starsObjects", &RateUsScript::starsObjects)
      .field("star", &RateUsScript::star)
      .field("whiteStar", &RateUsScript::whiteStar)
      .field("mainPanel", &RateUsScript::mainPanel)
      .field("RateBorderPanel", &RateUsScript::RateBorderPanel)
      .field("closeBtn", &RateUsScript::closeBtn);
}

// The prompt's object stays live so the ad code can reach it; "starts" is its first activation.
void RateUsScript::awake() {
  instance = this;
  current = this;
}
void RateUsScript::start() {
  instance = this;
  current = this;
}

void RateUsScript::onDestroy() {
  if (instance == this) instance = nullptr;
  if (current == this) current = nullptr;
}

namespace {
std::string remote(const char* key) {
  return FirebaseManager::instance ? FirebaseManager::instance->GetFirebaseValue(key) : std::string();
}
}  // namespace

void RateUsScript::open() {
  mainPanel.setActive(true);
  RateBorderPanel.setActive(true);
  if (remote(Constants::ratingCloseBtn) == "true") closeBtn.setActive(true);
}

void RateUsScript::close() {
  mainPanel.setActive(false);
  RateBorderPanel.setActive(false);
}

void RateUsScript::ShowRate(bool isMenu) {
  if (isMenu) {
    open();
    return;
  }
  if (remote(Constants::disableRating) != "false") return;
  const std::string text = remote(Constants::ratingFrequency);
  if (text.empty()) return;
  int frequency = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), frequency);
  if (error != std::errc() || end != text.data() + text.size()) {
    // A server value that is no whole number asks for nothing, and leaves the count alone.
    vt::logLine("ratingFrequency '" + text + "' is not a whole number; no rating prompt");
    return;
  }
  const bool due = frequency == -1 || (frequency > 0 && rated % frequency == 0);
  if (due && engine().prefs().getInt(kRatedKey, 0) == 0) open();
  ++rated;
  if (rated > frequency) rated = 1;
}

void RateUsScript::RateMyApp() {
  // The desktop build plays the phone's part: the store page opens in the system's browser.
  StoreLinks::open(engine(), "store_page");
  engine().prefs().setInt(kRatedKey, 1);
  close();
}

void RateUsScript::AnimStars(int startNum) {
  selectedStar = startNum;
  engine().prefs().setInt(kRatedKey, 1);
  for (size_t i = 0; i < starsObjects.size(); ++i)
    if (vt::SceneObject* s = starsObjects[i].get()) {
      const vt::Color c = static_cast<int>(i) < startNum ? star : whiteStar;
      // A star is drawn by its glyph when it has one, else by its picture.
      if (auto* glyph = s->getComponentInChildren<vt::Text>()) glyph->color = c;
      else if (auto* image = s->getComponent<vt::Image>()) image->color = c;
    }
}

void RateUsScript::FeedbackButton() { close(); }
void RateUsScript::CloseRatePanel() { close(); }

void RateUsScript::CloseBtnAnalytics() { engine().analytics().customEvent("Rate_Close"); }
