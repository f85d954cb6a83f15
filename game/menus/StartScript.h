#pragma once
// The start screen ("StartScene"): the start control checks the connection when the remote
// configuration asks for one, requests the launch interstitial and goes on to the daily reward;
// without a connection it shows the no-connection page, whose exit control quits.
#include "engine/scene/behaviour.h"
#include "engine/scene/object_ref.h"

class StartScript : public vt::Behaviour {
  VT_BEHAVIOUR(StartScript)

 public:
  vt::ObjectRef StartPanel;
  vt::ObjectRef PrivacyPanel;
  vt::ObjectRef NoInternetPanel;
  vt::ObjectRef LoadingPage;

  static void bind(vt::Bindings<StartScript>& b);

  void StartGame();
  void Exit();
  void OpenPrivacyPolicy();
  void OpenTerms();
  // The scene's own privacy page, opened and closed by its controls.
  void OpenPrivacyPanel();
  void ClosePrivacyPanel();

  void start() override;

 private:
  void goOn();
};
