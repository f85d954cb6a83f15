/*
 * Writes one fixed log line per call and changes no state.
 */
#include "game/menus/dailybonus.h"

#include "engine/core/log.h"

void dailybonus::ClaimBtn() { vt::logLine("claimbtn"); }
