/*
 * Parses automation scripts, defines the core commands and runs a loaded script between engine
 * frames. loadText splits a line into words, finds its command and checks word count and values
 * before storing it, so step can run stored lines without those tests. A command answers with a
 * ScriptResult: Next carries on within the same step, WaitFrames hands control back so that frames
 * can pass, and Fail ends the script. runScriptHeadless alternates step and engine.frame until the
 * script ends, fails or quits. Commands have to be in the table before a script that uses them is
 * loaded.
 */
#include "engine/automation/automation.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <sstream>

#include "engine/scene/engine.h"
#include "engine/core/regular_file.h"

namespace vt {

// Walks the line once, character by character. Quotes may open inside a word and do not end it, so
// a"b c"d becomes the single word ab cd. There is no escape character, so a word cannot contain a
// double quote.
bool splitScriptLine(std::string_view line, std::vector<std::string>& words, std::string& error) {
  words.clear();
  std::string cur;
  // `have` records that a word has begun even if it is still empty, so "" yields an empty word
  // while a run of spaces yields none.
  bool inQuote = false, have = false;
  for (char c : line) {
    if (inQuote) {
      if (c == '"') {
        inQuote = false;
      } else {
        cur += c;
      }
    } else if (c == '"') {
      inQuote = true;
      have = true;
    } else if (c == '#') {
      // Outside quotes this ends the line even in the middle of a word: `wait 2#x` reads as `wait
      // 2`.
      break;
    } else if (c == ' ' || c == '\t' || c == '\r') {
      // Counting '\r' as a space lets scripts with Windows line ends load.
      if (have) words.push_back(cur);
      cur.clear();
      have = false;
    } else {
      cur += c;
      have = true;
    }
  }
  if (inQuote) {
    error = "unterminated quote";
    return false;
  }
  if (have) words.push_back(cur);
  return true;
}

// strtod stops at the first character it cannot use, so `end` must have reached the terminator:
// "1.5" passes and "1.5s" does not. `out` is written even when the result is false.
bool parseNumber(std::string_view text, double& out) {
  std::string s(text);
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  return !s.empty() && end && *end == '\0' && std::isfinite(out);
}

// ---- The core commands ---------------------------------------------------------------------

namespace {

// The time limit expressed in frames, so `wait` and `frames` share one bound.
constexpr double kMaxWaitFrames = kMaxScriptWaitSeconds / Time::kFixedFrame;

// The frames a `wait` or `frames` line asks for, or a reason it cannot be used.
std::optional<int> framesOf(const ScriptLine& l, std::string& why) {
  double n = 0;
  const bool seconds = l.words[0] == "wait";
  if (!parseNumber(l.words[1], n)) {
    why = seconds ? "not a number of seconds" : "not a number of frames";
    return std::nullopt;
  }
  // Rounds to the nearest frame, so a wait shorter than half a frame becomes 0 and passes no
  // frame. After this the whole-number test below can only refuse a `frames` line.
  if (seconds) n = std::round(n / Time::kFixedFrame);
  if (!(n >= 0 && n <= kMaxWaitFrames) || n != std::floor(n)) {
    std::ostringstream os;
    if (seconds) os << "seconds from 0 to " << kMaxScriptWaitSeconds << ", not " << l.words[1];
    else os << "a whole number of frames from 0 to " << kMaxWaitFrames << ", not " << l.words[1];
    why = os.str();
    return std::nullopt;
  }
  // The range test above has to come before this cast, because converting a double that does not
  // fit an int is undefined.
  return static_cast<int>(n);
}

// Uses framesOf just as runWaitLine does, so loading and running cannot disagree about which
// values are allowed. An empty text means the line is fine.
std::string checkWaitLine(const ScriptLine& l) {
  std::string why;
  return framesOf(l, why) ? std::string() : why;
}

ScriptResult runWaitLine(Engine&, const ScriptLine& l) {
  std::string why;
  auto frames = framesOf(l, why);
  return frames ? ScriptResult::waitFrames(*frames) : ScriptResult::fail(why);
}

// A value `set pref` can store as it stands: a whole 32-bit number, a finite float or any text.
std::string checkPrefValue(const ScriptLine& l) {
  // The words are set, pref, type, key, value, hence the indexes 2 and 4.
  const std::string &type = l.words[2], &value = l.words[4];
  if (type == "string") return {};
  if (type != "int" && type != "float") return "int, float or string";
  double n = 0;
  if (!parseNumber(value, n)) return "not a number: " + value;
  // A double holds every 32-bit integer exactly, so both limits compare without rounding:
  // 2147483647 passes and 2147483648 is refused.
  if (type == "int" && (n != std::floor(n) || n < INT32_MIN || n > INT32_MAX))
    return "not a whole number from " + std::to_string(INT32_MIN) + " to " + std::to_string(INT32_MAX) + ": " + value;
  // 1e39, for example, is a finite double but too large for a float.
  if (type == "float" && !std::isfinite(static_cast<float>(n))) return "beyond a float: " + value;
  return {};
}

ScriptResult expectObjectActive(Engine& e, const ScriptLine& l, bool wantActive) {
  bool ambiguous = false;
  // An ambiguous name fails whichever state was expected, with its own message, so a script has to
  // name one object clearly.
  SceneObject* o = e.resolve(l.words[2], &ambiguous);
  if (!o) return ScriptResult::fail(ambiguous ? "several objects are named " + l.words[2]
                                              : "no object " + l.words[2]);
  if (o->activeInHierarchy() != wantActive)
    return ScriptResult::fail(l.words[2] + " is " + (o->activeInHierarchy() ? "active" : "inactive"));
  return ScriptResult::next();
}

bool prefType(const std::string& t) { return t == "int" || t == "float" || t == "string"; }

}  // namespace

// The word limits include the command's own words: `clock advance HOURS` counts 3. Of these
// commands, wait, frames and set pref also have their values checked at load; the others judge
// theirs when the line runs.
ScriptCommands::ScriptCommands() {
  add("wait", {"wait SECONDS", 2, 2, runWaitLine, checkWaitLine});
  add("frames", {"frames COUNT", 2, 2, runWaitLine, checkWaitLine});
  add("call", {"call Class.operation [ARG]", 2, 3, [](Engine& e, const ScriptLine& l) {
        const std::string& target = l.words[1];
        // The last dot splits the target, so `a.b.Run` means operation Run of class a.b.
        size_t dot = target.rfind('.');  // a class name may carry its namespace
        if (dot == std::string::npos) return ScriptResult::fail("expected Class.operation");
        std::string cls = target.substr(0, dot), op = target.substr(dot + 1);
        Behaviour* b = e.findBehaviour(cls);
        if (!b) return ScriptResult::fail("no active " + cls);
        if (!b->classInfo().findMethod(op)) return ScriptResult::fail(cls + " has no operation " + op);
        // A missing ARG is passed as empty text, so the operation cannot tell it from an explicit
        // "".
        b->callMethod(op, l.words.size() > 2 ? l.words[2] : "");
        return ScriptResult::next();
      }});
  add("clock advance", {"clock advance HOURS", 3, 3, [](Engine& e, const ScriptLine& l) {
        double hours = 0;
        // A century either way is far beyond any calendar case and keeps the clock from overflowing.
        if (!parseNumber(l.words[2], hours) || std::abs(hours) > 24.0 * 365 * 100)
          return ScriptResult::fail("not a number of hours");
        e.clock().advanceHours(hours);
        return ScriptResult::next();
      }});
  add("key", {"key NAME tap|down|up", 3, 3, [](Engine& e, const ScriptLine& l) {
        const std::string& how = l.words[2];
        // A word other than down, tap or up matches neither test, so nothing is queued before the
        // failure below.
        if (how == "down" || how == "tap") e.input().queueKey(l.words[1], true);
        if (how == "up") e.input().queueKey(l.words[1], false);
        if (how != "down" && how != "up" && how != "tap") return ScriptResult::fail("tap, down or up");
        if (how == "tap") {
          // Down for one frame, then up: the release is queued once the press has been seen.
          ScriptResult r = ScriptResult::waitFrames(1);
          // The key name is copied into the task, which therefore does not depend on the script
          // line; the engine is held by reference and must outlive the task.
          e.mainThread().post([&e, k = l.words[1]] { e.input().queueKey(k, false); });
          return r;
        }
        return ScriptResult::next();
      }});
  add("set pref", {"set pref int|float|string KEY VALUE", 5, 5, [](Engine& e, const ScriptLine& l) {
        const std::string &type = l.words[2], &key = l.words[3], &value = l.words[4];
        // The narrowing casts below rely on this check having passed.
        if (std::string why = checkPrefValue(l); !why.empty()) return ScriptResult::fail(why);
        double n = 0;
        if (type == "string") e.prefs().setString(key, value);
        else if (parseNumber(value, n) && type == "int") e.prefs().setInt(key, static_cast<int32_t>(n));
        else e.prefs().setFloat(key, static_cast<float>(n));
        return ScriptResult::next();
      }, checkPrefValue});
  add("expect scene", {"expect scene NAME", 3, 3, [](Engine& e, const ScriptLine& l) {
        if (e.scenes().activeScene() == l.words[2]) return ScriptResult::next();
        return ScriptResult::fail("scene is " + e.scenes().activeScene());
      }});
  add("expect active", {"expect active OBJECT", 3, 3,
                        [](Engine& e, const ScriptLine& l) { return expectObjectActive(e, l, true); }});
  add("expect inactive", {"expect inactive OBJECT", 3, 3,
                          [](Engine& e, const ScriptLine& l) { return expectObjectActive(e, l, false); }});
  add("expect pref", {"expect pref int|float|string KEY VALUE", 5, 5, [](Engine& e, const ScriptLine& l) {
        const std::string &type = l.words[2], &key = l.words[3], &want = l.words[4];
        if (!prefType(type)) return ScriptResult::fail("int, float or string");
        std::string got;
        if (type == "string") {
          // A missing key reads as empty text here and as 0 for numbers, so expecting "" or 0 also
          // passes for a key that was never set.
          got = e.prefs().getString(key, "");
          if (got == want) return ScriptResult::next();
        } else {
          double w = 0;
          if (!parseNumber(want, w)) return ScriptResult::fail("not a number: " + want);
          double g = type == "int" ? e.prefs().getInt(key, 0) : e.prefs().getFloat(key, 0);
          // The tolerance absorbs float rounding: 0.1 stored as a float reads back as about
          // 0.1000000015.
          if (std::abs(g - w) < 1e-4) return ScriptResult::next();
          std::ostringstream os;
          os << g;
          got = os.str();
        }
        return ScriptResult::fail(key + " is " + got);
      }});
  add("expect log", {"expect log TEXT", 3, 3, [](Engine& e, const ScriptLine& l) {
        if (e.log().contains(l.words[2])) return ScriptResult::next();
        return ScriptResult::fail("nothing logged contains \"" + l.words[2] + "\"");
      }});
  add("scene", {"scene NAME", 2, 2, [](Engine& e, const ScriptLine& l) {
        if (!e.scenes().has(l.words[1])) return ScriptResult::fail("no scene " + l.words[1]);
        e.scenes().loadScene(l.words[1]);
        // Ends this step, so the next script line runs after a frame has passed and not right
        // behind the load request.
        return ScriptResult::waitFrames(1);
      }});
  add("focus", {"focus lost|regained", 2, 2, [](Engine& e, const ScriptLine& l) {
        if (l.words[1] != "lost" && l.words[1] != "regained") return ScriptResult::fail("lost or regained");
        e.setFocus(l.words[1] == "regained");
        return ScriptResult::next();
      }});
  add("network", {"network online|offline|auto", 2, 2, [](Engine& e, const ScriptLine& l) {
        const std::string& w = l.words[1];
        if (w == "online") e.app().forceNetwork(ForcedNetwork::Online);
        else if (w == "offline") e.app().forceNetwork(ForcedNetwork::Offline);
        else if (w == "auto") e.app().forceNetwork(ForcedNetwork::Auto);
        else return ScriptResult::fail("online, offline or auto");
        return ScriptResult::next();
      }});
  add("echo", {"echo TEXT", 2, 2, [](Engine&, const ScriptLine& l) {
        std::printf("%s\n", l.words[1].c_str());
        // Flushed at once, since stdout is usually buffered when piped and the text could
        // otherwise appear late.
        std::fflush(stdout);
        return ScriptResult::next();
      }});
  add("quit", {"quit", 1, 1, [](Engine& e, const ScriptLine&) {
        e.app().quit();
        // Lines after `quit` still run in this step until one waits; the headless loop looks at
        // the quit request before its next step.
        return ScriptResult::next();
      }});
}

// Adding a name that already exists replaces the earlier command.
void ScriptCommands::add(std::string name, ScriptCommand command) {
  commands_[std::move(name)] = std::move(command);
}

// `expect scene menu` matches the key "expect scene", while `scene menu` finds no such pair and
// falls back to "scene". The pointer leads into a std::map, so adding other commands does not
// invalidate it.
const ScriptCommand* ScriptCommands::find(const std::vector<std::string>& words) const {
  if (words.empty()) return nullptr;
  if (words.size() >= 2) {
    auto two = commands_.find(words[0] + " " + words[1]);
    if (two != commands_.end()) return &two->second;
  }
  auto one = commands_.find(words[0]);
  return one == commands_.end() ? nullptr : &one->second;
}

std::vector<std::string> ScriptCommands::names() const {
  std::vector<std::string> out;
  for (const auto& [n, c] : commands_) out.push_back(c.usage);
  return out;
}

// ---- Runner ----------------------------------------------------------------------------------

bool ScriptRunner::loadFile(const std::string& path, std::string& error) {
  std::string why;
  const std::optional<std::string> text = readRegularFile(path, kMaxScriptBytes, why);
  if (!text) {
    error = "0: cannot read script " + path + " (" + why + ")";
    return false;
  }
  return loadText(*text, error);
}

// Stops at the first bad line. Lines accepted before it stay in lines_, so a script should be
// stepped only after this returned true.
bool ScriptRunner::loadText(std::string_view text, std::string& error) {
  lines_.clear();
  next_ = 0;
  int number = 0;
  size_t pos = 0;
  // `<=` gives a text that ends in a newline one last empty line, which is dropped below for
  // having no words.
  while (pos <= text.size()) {
    size_t nl = text.find('\n', pos);
    std::string_view raw = text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
    // Blank and comment lines count too, so the numbers in messages match the file.
    ++number;
    ScriptLine line{number, std::string(raw), {}};
    std::string why;
    if (!splitScriptLine(raw, line.words, why)) {
      error = std::to_string(number) + ": " + why;
      return false;
    }
    if (!line.words.empty()) {
      const ScriptCommand* c = commands_.find(line.words);
      if (!c) {
        error = std::to_string(number) + ": unknown command '" + line.words[0] + "'";
        return false;
      }
      int n = static_cast<int>(line.words.size());
      if (n < c->minWords || n > c->maxWords) {
        error = std::to_string(number) + ": usage: " + c->usage;
        return false;
      }
      if (c->check) {
        if (std::string bad = c->check(line); !bad.empty()) {
          error = std::to_string(number) + ": " + bad + " (usage: " + c->usage + ")";
          return false;
        }
      }
      lines_.push_back(std::move(line));
    }
    if (nl == std::string_view::npos) break;
    pos = nl + 1;
  }
  return true;
}

// `frames 3` sets waitFrames_ to 3 and returns. The next two steps lower it to 2 and 1 and return;
// the one after reaches 0 and runs the next line, so exactly three frames have passed in between.
void ScriptRunner::step(Engine& engine) {
  if (waitFrames_ > 0) {
    --waitFrames_;
    if (waitFrames_ > 0) return;
  }
  while (!failed_ && next_ < lines_.size()) {
    // Moves on before the command runs, so a line that waits is not run again afterwards.
    const ScriptLine& l = lines_[next_++];
    // Not tested for null: loadText stored only lines whose command was found, and the table has
    // no way to remove one.
    const ScriptCommand* c = commands_.find(l.words);
    ScriptResult r = c->run(engine, l);
    if (r.kind == ScriptResult::Kind::Fail) {
      failed_ = true;
      failure_ = "line " + std::to_string(l.number) + ": " + l.text + "\n  " + r.message;
      return;
    }
    // A wait of 0 frames falls through to the next line in the same step.
    if (r.kind == ScriptResult::Kind::WaitFrames && r.frames > 0) {
      waitFrames_ = r.frames;
      return;
    }
  }
}

int runScriptHeadless(Engine& engine, ScriptRunner& runner) {
  while (!runner.failed() && !engine.app().quitRequested()) {
    runner.step(engine);
    // Tested before the frame, so a script ending in a plain command runs no further frame, while
    // a final `frames 2` still gets both of its frames because finished() waits for the count to
    // reach 0.
    if (runner.failed() || (runner.finished())) break;
    engine.frame(Time::kFixedFrame);
  }
  if (runner.failed()) {
    std::fprintf(stderr, "script check failed at %s\n", runner.failure().c_str());
    return 1;
  }
  return 0;
}

}  // namespace vt
