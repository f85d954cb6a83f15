// explore: the seeded explorer. Plays the game headless as a restless player would, seed after
// seed, each in a process and a data folder of its own, checks what must hold after every frame
// and step, and reports the roads it covered. Exit 0 when nothing broke, 1 when something did
// (the seed, the step and the road are printed), 2 for bad usage. See docs/explorer.md.
//
//   explore [--seed S] [--seeds N] [--steps N] [--verbose] [--report] [--data-dir DIR]
#include <sys/wait.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <string_view>

#include "app/game_app.h"
#include "engine/core/log.h"
#include "tools/explorer/explorer.h"

namespace {

namespace fs = std::filesystem;

struct Args {
  uint64_t seed = 1;
  int seeds = 1;
  int steps = 2000;
  bool verbose = false;
  bool report = false;
  std::string dataDir;
};

bool number(std::string_view s, long long lo, long long hi, long long& out) {
  auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), out);
  return !s.empty() && error == std::errc() && end == s.data() + s.size() && out >= lo && out <= hi;
}

bool parse(int argc, char** argv, Args& a, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    long long v = 0;
    auto value = [&](long long lo, long long hi) {
      if (i + 1 >= argc || !number(argv[i + 1], lo, hi, v)) {
        error = std::string(arg) + " needs a whole number from " + std::to_string(lo) + " to " + std::to_string(hi);
        return false;
      }
      ++i;
      return true;
    };
    if (arg == "--seed") {
      if (!value(0, 1LL << 40)) return false;
      a.seed = static_cast<uint64_t>(v);
    } else if (arg == "--seeds") {
      if (!value(1, 100000)) return false;
      a.seeds = static_cast<int>(v);
    } else if (arg == "--steps") {
      if (!value(1, 100000000)) return false;
      a.steps = static_cast<int>(v);
    } else if (arg == "--verbose") {
      a.verbose = true;
    } else if (arg == "--report") {
      a.report = true;
    } else if (arg == "--data-dir" && i + 1 < argc) {
      a.dataDir = argv[++i];
    } else {
      error = "unknown option " + std::string(arg);
      return false;
    }
  }
  return true;
}

// One seed in a child process: the game's statics start fresh, and a crash is a finding, not
// the end of the exploration. The child leaves its coverage and its failure in `out`.
int exploreInChild(uint64_t seed, const Args& a, const fs::path& out) {
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child < 0) return -1;
  if (child == 0) {
    // The game's own log lines go to its log file; the findings to the terminal.
    const int terminal = dup(2);
    if (!a.verbose)
      if (std::FILE* quiet = std::freopen("/dev/null", "w", stderr)) (void)quiet;
    explorer::Result r = explorer::explore(seed, a.steps, (out.parent_path() / ("seed-" + std::to_string(seed))).string(),
                                           a.verbose);
    if (std::FILE* f = std::fopen(out.string().c_str(), "w")) {
      r.coverage.write(f);
      std::fprintf(f, "N\t%d\n", r.steps);
      std::fclose(f);
    }
    if (!r.ok) {
      const std::string line = "explore: " + r.failure;
      if (write(terminal, line.data(), line.size()) < 0) std::perror("explore");
    }
    std::fflush(nullptr);
    _exit(r.ok ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  if (WIFSIGNALED(status)) {
    std::fprintf(stderr, "explore: seed %llu: the game died of signal %d\n  replay: explore --seed %llu --steps %d --verbose\n",
                 static_cast<unsigned long long>(seed), WTERMSIG(status), static_cast<unsigned long long>(seed), a.steps);
    return 1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

// The scene names the game registers, for the list of those never reached.
std::set<std::string> registeredScenes() {
  std::set<std::string> names;
  vt::Log quiet;  // its start-up lines are not the report's
  quiet.setEcho(false);
  vt::Log::pushCurrent(&quiet);
  app::Options o;
  o.headless = true;
  app::Run run;
  std::string error;
  if (!app::prepare(o, true, run, error)) return names;
  for (const std::string& n : run.engine->scenes().names()) names.insert(explorer::foldDigits(n));
  vt::Log::popCurrent(&quiet);
  return names;
}

}  // namespace

int main(int argc, char** argv) {
  Args a;
  std::string error;
  if (!parse(argc, argv, a, error)) {
    std::fprintf(stderr, "%s\nusage: explore [--seed S] [--seeds N] [--steps N] [--verbose] [--report] [--data-dir DIR]\n",
                 error.c_str());
    return 2;
  }
  const bool keep = !a.dataDir.empty();
  const fs::path dir = keep ? fs::path(a.dataDir) : fs::temp_directory_path() / ("vt-explore-" + std::to_string(getpid()));
  fs::create_directories(dir);
  explorer::Coverage all;
  long steps = 0;
  int broken = 0;
  for (int i = 0; i < a.seeds; ++i) {
    const uint64_t seed = a.seed + static_cast<uint64_t>(i);
    const fs::path out = dir / ("seed-" + std::to_string(seed) + ".coverage");
    if (exploreInChild(seed, a, out) != 0) ++broken;
    std::ifstream in(out);
    explorer::Coverage c;
    for (std::string line; std::getline(in, line);) {
      if (line.rfind("N\t", 0) == 0) steps += std::stol(line.substr(2));
      else c.readLine(line);
    }
    all.merge(c);
  }
  if (a.report || broken) all.report(stdout, registeredScenes());
  std::printf("explored %ld steps over %d seeds from seed %llu: %s\n", steps, a.seeds,
              static_cast<unsigned long long>(a.seed), broken ? "something broke (above)" : "every invariant held");
  if (!keep) fs::remove_all(dir);
  return broken ? 1 : 0;
}
