// Synthesizes the game's sound effects into WAV files (44.1 kHz, mono, 16 bit), one per effect,
// the same bytes on every run: every random number comes from a fixed seed.
// tools/make-sounds.sh turns them into the Ogg files in content/sounds.
//
//   sound_synth OUT_DIR [NAME ...]    all effects, or only the named ones
//
// Each effect is a short recipe over a few building blocks: oscillators, an envelope, pitch
// sweeps, one-pole filters and noise. The two loops (engine, tyre squeal) use whole-number
// frequencies over exactly one second, so their end meets their start without a click.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;
using Samples = std::vector<float>;

Samples silence(double seconds) { return Samples(static_cast<size_t>(seconds * kRate), 0.0f); }
double at(size_t i) { return static_cast<double>(i) / kRate; }

// A small deterministic noise source.
struct Noise {
  uint32_t state;
  explicit Noise(uint32_t seed) : state(seed) {}
  float next() {
    state = state * 1664525u + 1013904223u;
    return static_cast<float>((state >> 8) & 0xffffff) / 8388608.0f - 1.0f;
  }
};

Samples whiteNoise(double seconds, uint32_t seed) {
  Samples s = silence(seconds);
  Noise n(seed);
  for (float& x : s) x = n.next();
  return s;
}

// Attack, then exponential decay to silence over `decay` seconds.
float pluck(double t, double attack, double decay) {
  if (t < 0) return 0;
  if (t < attack) return static_cast<float>(t / attack);
  return static_cast<float>(std::exp(-(t - attack) * 6.9 / decay));  // -60 dB at `decay`
}

float square(double phase) { return std::fmod(phase, 1.0) < 0.5 ? 1.0f : -1.0f; }

// Adds a tone starting at `start` seconds: a sine with some of its octave, under a pluck.
void tone(Samples& s, double start, double freq, double length, float gain, double attack = 0.004,
          float octave = 0.25f, float squareShare = 0.0f) {
  double phase = 0;
  const size_t from = static_cast<size_t>(start * kRate);
  for (size_t i = from; i < s.size(); ++i) {
    const double t = at(i - from);
    if (t > length) break;
    phase += freq / kRate;
    const float body = static_cast<float>(std::sin(2 * kPi * phase) + octave * std::sin(4 * kPi * phase));
    s[i] += gain * pluck(t, attack, length) * ((1 - squareShare) * body + squareShare * 0.5f * square(phase));
  }
}

void lowpass(Samples& s, double cutoff) {
  const float a = static_cast<float>(1 - std::exp(-2 * kPi * cutoff / kRate));
  float y = 0;
  for (float& x : s) x = y += a * (x - y);
}

void highpass(Samples& s, double cutoff) {
  Samples low = s;
  lowpass(low, cutoff);
  for (size_t i = 0; i < s.size(); ++i) s[i] -= low[i];
}

void normalize(Samples& s, float peak) {
  float m = 0;
  for (float x : s) m = std::max(m, std::fabs(x));
  if (m > 0)
    for (float& x : s) x *= peak / m;
}

// Short fades at both ends, so no effect starts or stops with a click.
void fadeEnds(Samples& s, double seconds = 0.003) {
  const size_t n = std::min(s.size() / 2, static_cast<size_t>(seconds * kRate));
  for (size_t i = 0; i < n; ++i) {
    const float g = static_cast<float>(i) / static_cast<float>(n);
    s[i] *= g;
    s[s.size() - 1 - i] *= g;
  }
}

double note(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

Samples click() {
  Samples s = silence(0.06);
  tone(s, 0, 1750, 0.035, 0.8f, 0.0005, 0.1f);
  Noise n(7);
  for (size_t i = 0; i < 200; ++i) s[i] += 0.5f * n.next() * pluck(at(i), 0.0002, 0.004);
  highpass(s, 300);
  return s;
}

Samples pickupCoin() {
  Samples s = silence(0.42);
  tone(s, 0, note(83), 0.09, 0.7f, 0.002, 0.2f, 0.35f);
  tone(s, 0.07, note(88), 0.34, 0.8f, 0.002, 0.2f, 0.35f);
  return s;
}

Samples pickupStar() {
  Samples s = silence(0.7);
  const int notes[] = {84, 88, 91, 96};
  for (int k = 0; k < 4; ++k) tone(s, 0.055 * k, note(notes[k]), 0.45, 0.6f, 0.002, 0.3f, 0.2f);
  return s;
}

Samples pickupGift() {
  Samples s = silence(1.3);
  const int notes[] = {72, 76, 79, 84, 88, 91, 96};
  for (int k = 0; k < 7; ++k) tone(s, 0.06 * k, note(notes[k]), 0.5, 0.5f, 0.002, 0.3f, 0.25f);
  for (int m : {84, 88, 91}) tone(s, 0.45, note(m), 0.8, 0.35f, 0.01, 0.4f);
  return s;
}

// Glittering bells for the pickup effect (stars, save-point shields).
Samples sparkle() {
  Samples s = silence(0.8);
  Noise n(11);
  for (int k = 0; k < 9; ++k) {
    const double f = 2200 + 1800 * (0.5 + 0.5 * n.next());
    tone(s, 0.045 * k, f, 0.3, 0.35f * (1.0f - k / 12.0f), 0.001, 0.0f);
  }
  return s;
}

Samples savepoint() {
  Samples s = silence(1.1);
  // A bell: a few inharmonic partials, the highest dying first.
  for (auto [start, base] : {std::pair{0.0, note(79)}, std::pair{0.12, note(86)}}) {
    const double partials[][2] = {{1.0, 1.0}, {2.76, 0.4}, {5.4, 0.2}, {8.9, 0.1}};
    for (const auto& p : partials) tone(s, start, base * p[0], 0.9 / p[0] + 0.1, static_cast<float>(0.5 * p[1]), 0.002, 0.0f);
  }
  return s;
}

Samples glassBreak() {
  Samples s = silence(1.0);
  Noise n(23);
  Samples crash = silence(1.0);
  for (size_t i = 0; i < crash.size(); ++i) crash[i] = n.next() * pluck(at(i), 0.001, 0.35);
  highpass(crash, 2500);
  for (size_t i = 0; i < s.size(); ++i) s[i] += 0.9f * crash[i];
  // Shards: high pings scattered over the first half second.
  for (int k = 0; k < 18; ++k) {
    const double start = 0.5 * (0.5 + 0.5 * n.next()) * (k / 18.0 + 0.1);
    tone(s, start, 3000 + 4000 * (0.5 + 0.5 * n.next()), 0.12 + 0.2 * (0.5 + 0.5 * n.next()), 0.25f, 0.0005, 0.0f);
  }
  return s;
}

Samples countdownBeep() {
  Samples s = silence(0.25);
  tone(s, 0, 880, 0.22, 0.8f, 0.003, 0.15f, 0.4f);
  return s;
}

Samples countdownGo() {
  Samples s = silence(0.8);
  tone(s, 0, 1760, 0.7, 0.7f, 0.003, 0.15f, 0.4f);
  tone(s, 0, 880, 0.7, 0.4f, 0.003, 0.0f, 0.2f);
  return s;
}

// Air rushing past: noise through a band that opens and closes.
Samples jumpWhoosh() {
  Samples s = silence(0.9);
  Noise n(31);
  float low = 0, band = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = at(i) / 0.9;
    const double cutoff = 300 + 2500 * std::sin(kPi * t);
    const float a = static_cast<float>(1 - std::exp(-2 * kPi * cutoff / kRate));
    low += a * (n.next() - low);
    band += 0.02f * (low - band);
    s[i] = (low - band) * static_cast<float>(std::sin(kPi * t));
  }
  return s;
}

Samples landing() {
  Samples s = silence(0.45);
  double phase = 0;
  Noise n(41);
  Samples crunch = silence(0.45);
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = at(i);
    phase += (90 * std::exp(-t * 12) + 40) / kRate;
    s[i] = static_cast<float>(std::sin(2 * kPi * phase)) * pluck(t, 0.002, 0.3);
    crunch[i] = n.next() * pluck(t, 0.001, 0.12);
  }
  lowpass(crunch, 1500);
  for (size_t i = 0; i < s.size(); ++i) s[i] += 0.6f * crunch[i];
  return s;
}

// Crossing the finish line: a rising sweep into a bright chord.
Samples complete() {
  Samples s = silence(1.6);
  double phase = 0;
  for (size_t i = 0; i < static_cast<size_t>(0.35 * kRate); ++i) {
    const double t = at(i);
    phase += (400 + 1600 * t / 0.35) / kRate;
    s[i] += 0.25f * static_cast<float>(std::sin(2 * kPi * phase)) * static_cast<float>(t / 0.35);
  }
  for (int m : {72, 76, 79, 84}) tone(s, 0.33, note(m), 1.2, 0.35f, 0.005, 0.3f, 0.3f);
  return s;
}

// Coins pouring into the purse.
Samples rewardCoins() {
  Samples s = silence(1.5);
  Noise n(53);
  for (int k = 0; k < 14; ++k) {
    const double start = 0.07 * k + 0.02 * n.next();
    const int base = 83 + (k % 3) * 2;
    tone(s, std::max(0.0, start), note(base), 0.06, 0.45f, 0.002, 0.2f, 0.35f);
    tone(s, std::max(0.0, start) + 0.05, note(base + 5), 0.25, 0.5f, 0.002, 0.2f, 0.35f);
  }
  return s;
}

// One second of engine at 110 firings a second: harmonics of 55 Hz under a firing pulse, with
// some exhaust noise that follows the pulse. Played at pitch 0.7 to 1.8.
Samples engineLoop() {
  Samples s = silence(1.0);
  Samples grit = whiteNoise(1.0, 61);
  lowpass(grit, 900);
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = at(i);
    double body = 0;
    for (int h = 1; h <= 12; ++h) body += std::sin(2 * kPi * 55 * h * t + h * 0.7) / std::pow(h, 0.9);
    const double pulse = 0.55 + 0.45 * std::pow(0.5 + 0.5 * std::cos(2 * kPi * 110 * t), 3);
    s[i] = static_cast<float>(body * pulse * 0.3 + grit[i] * pulse * 0.9);
  }
  return s;
}

// One second of tyres losing grip: two whining partials with a 6 Hz wobble over scrubbing noise.
Samples tyreSqueal() {
  Samples s = silence(1.0);
  Samples scrub = whiteNoise(1.0, 71);
  highpass(scrub, 1500);
  lowpass(scrub, 4000);
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = at(i);
    const double wobble = std::sin(2 * kPi * 6 * t);
    const double p1 = 2 * kPi * 1100 * t + (40.0 / 6) * wobble;
    const double p2 = 2 * kPi * 1650 * t + (60.0 / 6) * wobble;
    s[i] = static_cast<float>(0.5 * std::sin(p1) + 0.25 * std::sin(p2) + 0.6 * scrub[i]);
  }
  return s;
}

struct Effect {
  std::function<Samples()> make;
  float peak;
  bool loop;
};

const std::map<std::string, Effect>& effects() {
  static const std::map<std::string, Effect> all = {
      {"click", {click, 0.5f, false}},
      {"pickup_coin", {pickupCoin, 0.55f, false}},
      {"pickup_star", {pickupStar, 0.6f, false}},
      {"pickup_gift", {pickupGift, 0.65f, false}},
      {"collect_sparkle", {sparkle, 0.4f, false}},
      {"savepoint", {savepoint, 0.6f, false}},
      {"glass_break", {glassBreak, 0.7f, false}},
      {"countdown_beep", {countdownBeep, 0.55f, false}},
      {"countdown_go", {countdownGo, 0.65f, false}},
      {"jump_whoosh", {jumpWhoosh, 0.5f, false}},
      {"landing", {landing, 0.7f, false}},
      {"complete", {complete, 0.6f, false}},
      {"reward_coins", {rewardCoins, 0.6f, false}},
      {"engine_loop", {engineLoop, 0.45f, true}},
      {"tyre_squeal", {tyreSqueal, 0.35f, true}},
  };
  return all;
}

bool writeWav(const std::string& path, const Samples& s) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  auto put = [&](uint32_t v, int bytes) {
    for (int b = 0; b < bytes; ++b) std::fputc((v >> (8 * b)) & 0xff, f);
  };
  const uint32_t data = static_cast<uint32_t>(s.size() * 2);
  std::fputs("RIFF", f);
  put(36 + data, 4);
  std::fputs("WAVEfmt ", f);
  put(16, 4);
  put(1, 2);
  put(1, 2);
  put(kRate, 4);
  put(kRate * 2, 4);
  put(2, 2);
  put(16, 2);
  std::fputs("data", f);
  put(data, 4);
  for (float x : s) put(static_cast<uint16_t>(static_cast<int16_t>(std::lround(std::clamp(x, -1.0f, 1.0f) * 32767))), 2);
  return std::fclose(f) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: sound_synth OUT_DIR [NAME ...]\n");
    return 2;
  }
  const std::string out = argv[1];
  std::vector<std::string> names;
  for (int i = 2; i < argc; ++i) names.emplace_back(argv[i]);
  if (names.empty())
    for (const auto& [name, e] : effects()) names.push_back(name);
  for (const std::string& name : names) {
    auto it = effects().find(name);
    if (it == effects().end()) {
      std::fprintf(stderr, "no effect named %s\n", name.c_str());
      return 2;
    }
    Samples s = it->second.make();
    normalize(s, it->second.peak);
    if (!it->second.loop) fadeEnds(s);
    const std::string path = out + "/" + name + ".wav";
    if (!writeWav(path, s)) {
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
      return 1;
    }
    std::printf("%s\n", path.c_str());
  }
  return 0;
}
