/*
 * Counts the best medals of the selected mode and theme when enabled and writes three totals; no
 * tally is kept between showings.
 */
#include "game/menus/MedalTally.h"

#include <string>

#include "engine/scene/engine.h"
#include "engine/ui/widgets.h"
#include "game/state/RunRecords.h"
#include "game/state/StaticDataHandler.h"

void MedalTally::bind(vt::Bindings<MedalTally>& b) {
  b.field("gold", &MedalTally::gold).field("silver", &MedalTally::silver).field("bronze", &MedalTally::bronze);
}

void MedalTally::onEnable() {
  StaticDataHandler& state = StaticDataHandler::instance();
  const game::RunRecords records(engine().prefs(), state.SelectedMode, state.SelectedTheme);
  // The medal's enum value is the index: 3 is shown as gold, 2 as silver and 1 as bronze, while
  // slot 0 is not shown. Reordering the enum would mix up the totals.
  int count[4] = {0, 0, 0, 0};
  for (int k = 1; k <= state.totalLevels; ++k) ++count[static_cast<int>(records.medal(k))];
  if (vt::Text* t = gold.get()) t->setText(std::to_string(count[3]));
  if (vt::Text* t = silver.get()) t->setText(std::to_string(count[2]));
  if (vt::Text* t = bronze.get()) t->setText(std::to_string(count[1]));
}
