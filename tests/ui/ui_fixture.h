#pragma once
// A fresh engine with the UI system and a 1280x720 canvas, plus helpers to add widgets.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/automation/automation.h"
#include "engine/scene/engine.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/widgets.h"

namespace vt::test {

class UiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine = std::make_unique<Engine>(EngineConfig{"", false, false});
    ui = std::make_unique<UiSystem>(*engine);
    canvasObject = &engine->createObject("Canvas");
    canvas = &canvasObject->addComponent<Canvas>();
  }
  void TearDown() override {
    ui.reset();
    engine.reset();
  }

  // A widget object under `parent` (the canvas by default), placed by centre and size in
  // reference pixels from the parent's centre.
  SceneObject& widget(const std::string& name, Vec3 centre, Vec3 size, SceneObject* parent = nullptr) {
    SceneObject& o = engine->createObject(name, parent ? parent : canvasObject);
    o.addComponent<RectTransform>().place({0.5f, 0.5f, 0}, centre, size);
    return o;
  }
  Button& button(const std::string& name, Vec3 centre, Vec3 size, int* counter,
                 SceneObject* parent = nullptr) {
    SceneObject& o = widget(name, centre, size, parent);
    o.addComponent<Image>();
    Button& b = o.addComponent<Button>();
    b.onClick.push_back([counter] { ++*counter; });
    return b;
  }
  ScreenRect rectOf(const SceneObject& o) {
    ScreenRect r;
    EXPECT_TRUE(ui->screenRect(o, r)) << o.name();
    return r;
  }
  PressOutcome clickOn(const SceneObject& o) {
    ScreenRect r = rectOf(o);
    return ui->click(r.centerX(), r.centerY());
  }
  // Runs a script to its end, a frame per step; returns the failure ("usage: ..." when the
  // script does not load), empty when it passed.
  std::string runScript(const ScriptCommands& commands, const std::string& text) {
    ScriptRunner runner(commands);
    std::string error;
    if (!runner.loadText(text, error)) return "usage: " + error;
    while (!runner.finished() && !runner.failed()) {
      runner.step(*engine);
      engine->runFrames(1);
    }
    return runner.failed() ? runner.failure() : "";
  }

  std::unique_ptr<Engine> engine;
  std::unique_ptr<UiSystem> ui;
  SceneObject* canvasObject = nullptr;
  Canvas* canvas = nullptr;
};

}  // namespace vt::test
