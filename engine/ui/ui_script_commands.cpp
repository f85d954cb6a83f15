/*
 * Lets an automation script drive and check the UI. The handlers that take an object resolve its
 * path first, then act on it or compare it, and answer with a ScriptResult. A press runs to its
 * end inside the call, so its outcome is judged at once. Wheel turns and screenshots are only
 * requested here and happen in a later step, so those handlers wait a frame.
 */
#include "engine/ui/ui_script_commands.h"

#include "engine/scene/engine.h"
#include "engine/ui/frame_capture.h"
#include "engine/ui/ui_system.h"

namespace vt {

namespace {

// The walk starts at `o` itself, so equal pointers count, and a null `o` gives false.
bool isSelfOrAncestor(const SceneObject* maybeAncestor, const SceneObject* o) {
  for (; o; o = o->parent())
    if (o == maybeAncestor) return true;
  return false;
}

// On failure `out` is left null and the result must be returned by the caller; ambiguity only
// changes the message.
ScriptResult resolveWidget(Engine& e, const std::string& path, SceneObject*& out) {
  bool ambiguous = false;
  out = e.resolve(path, &ambiguous);
  if (out) return ScriptResult::next();
  return ScriptResult::fail(ambiguous ? "several objects are named " + path : "no object " + path);
}

ScriptResult press(Engine& e, const ScriptLine& l) {
  const std::string& path = l.words[1];
  UiSystem* ui = e.service<UiSystem>();
  if (!ui) return ScriptResult::fail("this run has no UI to press");
  SceneObject* target = nullptr;
  if (ScriptResult r = resolveWidget(e, path, target); r.kind == ScriptResult::Kind::Fail) return r;
  // screenRect ignores the active state, so without this test the click would land on whatever
  // else is drawn there.
  if (!target->activeInHierarchy()) return ScriptResult::fail(path + " is inactive");
  ScreenRect rect;
  if (!ui->screenRect(*target, rect)) return ScriptResult::fail(path + " is not on a canvas");

  // This is a real click: when something covers the target, that other widget has already been
  // pressed by the time the command fails.
  PressOutcome out = ui->click(rect.centerX(), rect.centerY());
  // The receiver may be an ancestor: naming the label inside a button passes when the button takes
  // the press.
  bool ours = out.receiver && isSelfOrAncestor(out.receiver, target);
  std::string other = out.receiver ? out.receiver->path() : std::string();
  switch (out.kind) {
    case PressOutcome::Kind::Pressed:
      if (ours) return ScriptResult::next();
      return ScriptResult::fail(path + " is covered by " + other);
    case PressOutcome::Kind::Blocked:
      return ScriptResult::fail("presses are blocked: the event system is disabled");
    case PressOutcome::Kind::NotInteractable:
      if (ours) return ScriptResult::fail(path + " is not interactable");
      return ScriptResult::fail(path + " is covered by " + other + ", which is not interactable");
    case PressOutcome::Kind::Dismissed:
      return ScriptResult::fail("the press on " + path + " only closed an open drop-down list");
    case PressOutcome::Kind::Overlay:
      return ScriptResult::fail(path + " is covered by " + out.overlay.overlay->describe(out.overlay.part));
    case PressOutcome::Kind::Nothing:
      break;
  }
  // Nothing can still carry a receiver, a picture with no live control above it. A backdrop over
  // the target is reported as covering it; a plain label named directly falls through to the last
  // message.
  if (out.receiver && !ours) return ScriptResult::fail(path + " is covered by " + other);
  return ScriptResult::fail("nothing to press at " + path);
}

ScriptResult expectText(Engine& e, const ScriptLine& l) {
  const std::string& path = l.words[2];
  SceneObject* o = nullptr;
  if (ScriptResult r = resolveWidget(e, path, o); r.kind == ScriptResult::Kind::Fail) return r;
  const Text* t = o->getComponentInChildren<Text>();
  if (!t) return ScriptResult::fail(path + " shows no text");
  // The whole string must match exactly.
  if (t->shown() == l.words[3]) return ScriptResult::next();
  return ScriptResult::fail(path + " shows \"" + t->shown() + "\"");
}

}  // namespace

// The numbers count the command's own words too, so "expect text" has 4 and its path is words[2].
// The handlers index l.words without checking its length.
void registerUiScriptCommands(ScriptCommands& commands) {
  commands.add("press", {"press OBJECT", 2, 2, press});
  commands.add("wheel", {"wheel OBJECT NOTCHES", 3, 3, [](Engine& e, const ScriptLine& l) {
                           UiSystem* ui = e.service<UiSystem>();
                           SceneObject* target = nullptr;
                           if (!ui) return ScriptResult::fail("this run has no UI to scroll");
                           if (ScriptResult r = resolveWidget(e, l.words[1], target); r.kind == ScriptResult::Kind::Fail) return r;
                           double notches = 0;
                           ScreenRect rect;
                           if (!parseNumber(l.words[2], notches)) return ScriptResult::fail("not a number of notches");
                           if (!ui->screenRect(*target, rect)) return ScriptResult::fail(l.words[1] + " is not on a canvas");
                           // The turn goes to the innermost scroll view under this point, so
                           // OBJECT may be any widget inside it.
                           ui->queueWheel(rect.centerX(), rect.centerY(), static_cast<float>(notches));
                           return ScriptResult::waitFrames(1);
                         }});
  commands.add("expect focus", {"expect focus OBJECT", 3, 3, [](Engine& e, const ScriptLine& l) {
                                  UiSystem* ui = e.service<UiSystem>();
                                  SceneObject* target = nullptr;
                                  if (!ui) return ScriptResult::fail("this run has no UI");
                                  if (ScriptResult r = resolveWidget(e, l.words[2], target); r.kind == ScriptResult::Kind::Fail) return r;
                                  SceneObject* f = ui->focused();
                                  // Only the same object passes, not a label inside the focused
                                  // button. focused() gives null once its control is unreachable.
                                  if (f == target) return ScriptResult::next();
                                  return ScriptResult::fail("the focus is on " + (f ? f->path() : std::string("nothing")));
                                }});
  commands.add("expect text", {"expect text OBJECT \"TEXT\"", 4, 4, expectText});
  commands.add("screenshot", {"screenshot FILE", 2, 2, [](Engine& e, const ScriptLine& l) {
                                FrameCapture* capture = e.service<FrameCapture>();
                                if (!capture) {
                                  logLine("screenshot " + l.words[1] + " skipped: no window in this run");
                                  // Passing here lets the same script run without a window.
                                  return ScriptResult::next();
                                }
                                // The picture is taken when the next frame has been drawn.
                                capture->requestCapture(l.words[1]);
                                // Without the wait, the next script line could change the UI
                                // before the picture is taken.
                                return ScriptResult::waitFrames(1);
                              }});
}

}  // namespace vt
