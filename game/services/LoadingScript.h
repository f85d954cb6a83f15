#pragma once
// On a loading page: while the cover is up the rectangle banner shows (on the level's pages only
// for a later start of level 1) and the own-apps bottom banner is put away; when the cover goes,
// the bottom banner comes back in the menus and stays away in the level.
#include "engine/scene/behaviour.h"

class LoadingScript : public vt::Behaviour {
  VT_BEHAVIOUR(LoadingScript)

 public:
  bool isInGame = false;

  static void bind(vt::Bindings<LoadingScript>& b) { b.field("isInGame", &LoadingScript::isInGame); }

  void onEnable() override;
  void onDisable() override;
};
