/*
 * Adds the page behaviours to the component registry in one chained call. A new page class needs
 * its include and its own add here before a scene file can name it.
 */
#include "game/pages/PageComponents.h"

#include "engine/scene/component_registry.h"
#include "game/pages/Complete_Page.h"
#include "game/pages/RecordBoard.h"
#include "game/pages/Failed_Page.h"
#include "game/pages/OutOfTime_Page.h"
#include "game/pages/RewardInterstitial.h"
#include "game/pages/SaveNotice.h"
#include "game/pages/pausePage.h"
#include "game/pages/rewardTimer.h"
#include "game/pages/watchvid_Page.h"

void registerPageComponents(vt::ComponentRegistry& registry) {
  registry.add<Complete_Page>()
      .add<RecordBoard>()
      .add<Failed_Page>()
      .add<pausePage>()
      .add<watchvid_Page>()
      .add<OutOfTime_Page>()
      .add<rewardTimer>()
      .add<ResetCarPage>()
      .add<RewardInterstitial>()
      .add<game::SaveNotice>();
}
