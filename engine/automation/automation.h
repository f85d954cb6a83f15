#pragma once
// Automation scripts: one command a line, `#` starts a comment, words split on spaces, "double
// quotes" keep spaces together. A script is checked whole before it runs: an unknown command, a
// wrong number of words or a value out of range is a usage error (exit 2) naming the line. While it runs, a failed check
// stops it (exit 1) with the line that failed. Modules add their own commands (press, drive,
// screenshot, ...) to the same table.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace vt {

class Engine;

struct ScriptLine {
  int number = 0;
  std::string text;
  std::vector<std::string> words;  // words[0] is the command
};

struct ScriptResult {
  enum class Kind { Next, WaitFrames, Fail } kind = Kind::Next;
  int frames = 0;
  std::string message;

  static ScriptResult next() { return {}; }
  static ScriptResult waitFrames(int n) { return {Kind::WaitFrames, n, {}}; }
  static ScriptResult fail(std::string why) { return {Kind::Fail, 0, std::move(why)}; }
};

struct ScriptCommand {
  std::string usage;  // shown in usage errors, e.g. "expect pref int|float|string KEY VALUE"
  int minWords = 1;   // counting the command's own words
  int maxWords = 1;
  std::function<ScriptResult(Engine&, const ScriptLine&)> run;
  // Checks the line's values when the script is loaded, so a value out of range is a usage
  // error naming the line before anything runs. Empty: fine.
  std::function<std::string(const ScriptLine&)> check;
};

class ScriptCommands {
 public:
  ScriptCommands();  // with the core commands
  // `name` is one or two words ("wait", "expect text"); two-word names are matched first.
  void add(std::string name, ScriptCommand command);
  const ScriptCommand* find(const std::vector<std::string>& words) const;
  std::vector<std::string> names() const;

 private:
  std::map<std::string, ScriptCommand> commands_;
};

// Splits one line into words; returns false (with `error`) for an unterminated quote.
bool splitScriptLine(std::string_view line, std::vector<std::string>& words, std::string& error);
// Parses a number of seconds or frames; false when it is not a finite number.
bool parseNumber(std::string_view text, double& out);
// The longest wait a script may ask for: a day of play.
inline constexpr double kMaxScriptWaitSeconds = 24 * 3600.0;
// A script file is a few hundred lines; a bound on what reading a wrong file costs.
inline constexpr size_t kMaxScriptBytes = 4 << 20;

class ScriptRunner {
 public:
  explicit ScriptRunner(const ScriptCommands& commands) : commands_(commands) {}

  // Reads and checks a whole script. On failure `error` reads "LINE: what is wrong".
  bool loadFile(const std::string& path, std::string& error);
  bool loadText(std::string_view text, std::string& error);

  // Runs commands until one needs frames to pass. Call once before every frame.
  void step(Engine& engine);
  bool finished() const { return next_ >= lines_.size() && waitFrames_ == 0; }
  bool failed() const { return failed_; }
  const std::string& failure() const { return failure_; }

 private:
  const ScriptCommands& commands_;
  std::vector<ScriptLine> lines_;
  size_t next_ = 0;
  int waitFrames_ = 0;
  bool failed_ = false;
  std::string failure_;
};

// Runs a loaded script headless at the fixed step until it ends. Returns the exit status:
// 0 done, 1 a check failed (printed to stderr with its line).
int runScriptHeadless(Engine& engine, ScriptRunner& runner);

}  // namespace vt
