/*
 * Records the finished run when the page opens and shows how it compares. onEnable gathers the
 * level's par, the clock's ticks and the car's class, and passes them to RunRecords. The result is
 * kept in outcome_, from which show() fills the texts. A new best or a new medal also schedules
 * Celebrate, which brings in the badge and the chime. Times stay in ticks until they are turned
 * into text.
 */
#include "game/pages/RecordBoard.h"

#include <cstdio>

#include "engine/audio/sound_player.h"
#include "engine/scene/engine.h"
#include "engine/ui/widgets.h"
#include "game/content/LevelContent.h"
#include "game/level/GameManager.h"
#include "game/level/RunClock.h"
#include "game/pages/PageSupport.h"
#include "game/state/StaticDataHandler.h"

using namespace game::pages;

namespace {

const char* medalKey(game::Medal m) {
  switch (m) {
    case game::Medal::Gold: return "pages.gold";
    case game::Medal::Silver: return "pages.silver";
    case game::Medal::Bronze: return "pages.bronze";
    case game::Medal::None: break;
  }
  return "pages.no_medal";
}

const char* medalEnglish(game::Medal m) {
  switch (m) {
    case game::Medal::Gold: return "Gold";
    case game::Medal::Silver: return "Silver";
    case game::Medal::Bronze: return "Bronze";
    case game::Medal::None: break;
  }
  return "No medal";
}

// Seconds with hundredths, rounded up: the gap to a medal is never told smaller than it is.
std::string secondsText(int ticks) {
  const long hundredths = game::hundredthsOf(ticks);
  char text[32];
  // The remainder is padded to two digits: 124 hundredths give "1.24" and 205 give "2.05", not
  // "2.5".
  std::snprintf(text, sizeof text, "%ld.%02ld", hundredths / 100, hundredths % 100);
  return text;
}

}  // namespace

void RecordBoard::bind(vt::Bindings<RecordBoard>& b) {
  b.method("Celebrate", &RecordBoard::Celebrate)
      .field("medalIcon", &RecordBoard::medalIcon)
      .field("medalName", &RecordBoard::medalName)
      .field("runTime", &RecordBoard::runTime)
      .field("bestTime", &RecordBoard::bestTime)
      .field("nextMedal", &RecordBoard::nextMedal)
      .field("newBadge", &RecordBoard::newBadge)
      .field("newBadgeText", &RecordBoard::newBadgeText);
}

void RecordBoard::onEnable() {
  vt::Engine& e = engine();
  StaticDataHandler& state = StaticDataHandler::instance();
  const int level = state.SelectedLevel;
  const auto& def = game::levelContent().level(level);
  // A level without a definition gets a par of 0, which makes show() leave the next-medal line
  // empty.
  const double par = def ? def->par : 0;
  auto* clock = e.findObjectOfType<RunClock>();
  // With no clock in the scene the run counts as 0 ticks, and the page shows "-" as its time.
  const int ticks = clock ? clock->runTicks() : 0;
  game::RunRecords records(e.prefs(), state.SelectedMode, state.SelectedTheme);
  // Has to come before show(), which reads outcome_ and not the records.
  outcome_ = records.record(level, game::carClassOf(state.SelectedCar), ticks, par);
  if (ticks > 0)
    vt::logLine("run time " + game::raceTimeText(ticks) + (outcome_.newBest() ? ", a new best" : "") +
                (outcome_.newMedal() ? ", a new medal" : ""));
  show(par);
  // Hides a badge left from an earlier opening, before the delayed call can show it again.
  newBadge.setActive(false);
  if (outcome_.newBest() || outcome_.newMedal()) {
    // When the run brings both a new best and a new medal, the badge names the medal.
    if (vt::Text* t = newBadgeText.get())
      t->setText(outcome_.newMedal() && outcome_.bestMedal != game::Medal::None
                     ? translate(e, "pages.new_medal", "New medal!")
                     : translate(e, "pages.new_best", "New best!"));
    // The badge pops in (its PopIn) a beat after the page, the chime with it.
    invoke("Celebrate", 0.8);
  }
}

void RecordBoard::show(double par) {
  vt::Engine& e = engine();
  const game::Medal medal = outcome_.medal;
  if (vt::Text* t = medalIcon.get()) {
    // The glyph is the same for each medal and for none; the colour tells them apart.
    t->setText(game::kMedalGlyph);
    t->color = game::medalColour(medal);
  }
  if (vt::Text* t = medalName.get()) {
    t->setText(translate(e, medalKey(medal), medalEnglish(medal)));
    t->color = game::medalColour(medal);
  }
  setText(runTime, outcome_.ticks > 0 ? game::raceTimeText(outcome_.ticks) : "-");
  setText(bestTime, outcome_.bestTicks > 0
                        ? translate(e, "pages.best_time", "Best {0}", {game::raceTimeText(outcome_.bestTicks)})
                        : std::string());
  // How far the next medal is, from the best time this class of car has set.
  const game::Medal target = game::nextMedal(game::medalFor(outcome_.bestTicks, par));
  std::string next;
  // Without a best time or a par there is no gap to measure, and after gold there is no further
  // medal, so the line stays empty.
  if (target != game::Medal::None && outcome_.bestTicks > 0 && par > 0) {
    // The gap is the best time less the slowest time that earns the target medal: a best of 31.34
    // s against a gold limit of 30.10 s reads "1.24 s off gold".
    const int behind = outcome_.bestTicks - game::medalLimitTicks(target, par);
    const char* key = target == game::Medal::Gold ? "pages.to_gold" : target == game::Medal::Silver ? "pages.to_silver" : "pages.to_bronze";
    const char* english = target == game::Medal::Gold ? "{0} s off gold" : target == game::Medal::Silver ? "{0} s off silver" : "{0} s off bronze";
    next = translate(e, key, english, {secondsText(behind)});
  }
  setText(nextMedal, next);
}

void RecordBoard::Celebrate() {
  // The page may have been hidden during the 0.8 delay; then neither the badge nor the chime
  // comes.
  if (!gameObject().activeInHierarchy()) return;
  newBadge.setActive(true);
  vt::SoundPlayer::play(engine(), "reward_coins", false);
}
