// What text costs a frame. A page of labels in several scripts drawn from the caches (what every
// frame of a page pays), a label seen for the first time (shaped, broken into lines and fitted),
// and the fonts' start (the primary font alone; a script's font when its first text is drawn).
// Needs no display: the glyphs go into a draw list and the atlas, not to the screen.
//   taskset -c 5 ./build/bench/text_bench
#include <benchmark/benchmark.h>

#ifdef VT_HAS_WINDOW
#include <imgui.h>
#include <imgui_internal.h>

#include <string>
#include <vector>

#include "engine/render/text_renderer.h"

namespace {

struct Label {
  std::string text;
  float x0, y0, x1, y1;
  int px;
  bool wrap;
};

// The settings page and a result page's worth of labels, in the scripts that cost most.
std::vector<Label> page() {
  return {{"الإعدادات", 400, 80, 880, 160, 56, false},
          {"اللغة", 300, 180, 620, 260, 36, false},
          {"ขับไปให้ถึงเส้นชัยก่อนหมดเวลา", 300, 280, 980, 360, 36, true},
          {"समय खत्म होने से पहले फ़िनिश लाइन तक पहुँचें", 300, 380, 980, 460, 36, true},
          {"時間切れになる前にゴールしよう", 300, 480, 980, 560, 36, true},
          {"Hoàn thành màn chơi!", 300, 580, 980, 660, 56, false},
          {"Impossible de conduire cette voiture : ses données sont endommagées.", 300, 660, 620, 740, 28, true},
          {"لديك 250 عملة", 700, 180, 980, 260, 28, false},
          {"Level 12", 24, 24, 200, 80, 28, false},
          {"00:41", 1000, 24, 1200, 80, 44, false}};
}

void drawPage(vt::TextRenderer& text, ImDrawList& list, const std::vector<Label>& labels) {
  list._ResetForNewFrame();
  list.PushClipRectFullScreen();
  for (const Label& l : labels)
    text.draw(list, l.text, l.x0, l.y0, l.x1, l.y1, l.px, vt::Color{1, 1, 1, 1}, vt::TextAlign::Center, l.wrap);
}

void BM_TextPageCached(benchmark::State& state) {
  vt::TextRenderer text;
  ImDrawListSharedData shared;
  ImDrawList list(&shared);
  const std::vector<Label> labels = page();
  drawPage(text, list, labels);  // shaped, laid out and rasterised once, as on a page's first frame
  for (auto _ : state) {
    drawPage(text, list, labels);
    benchmark::DoNotOptimize(list.VtxBuffer.Data);
  }
  state.counters["labels"] = static_cast<double>(labels.size());
}
BENCHMARK(BM_TextPageCached)->Unit(benchmark::kMicrosecond);

void BM_TextNewLabel(benchmark::State& state) {
  vt::TextRenderer text;
  ImDrawListSharedData shared;
  ImDrawList list(&shared);
  text.setRightToLeftBase(state.range(0) == 1);
  const std::string base = state.range(0) == 1 ? "صِل إلى خط النهاية قبل نفاد الوقت " : "Drive to the finish before the clock runs out ";
  long n = 0;
  for (auto _ : state) {
    list._ResetForNewFrame();
    list.PushClipRectFullScreen();
    text.draw(list, base + std::to_string(n++), 0, 0, 400, 120, 28, vt::Color{1, 1, 1, 1}, vt::TextAlign::Center, true);
  }
}
BENCHMARK(BM_TextNewLabel)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_TextFontsStart(benchmark::State& state) {
  for (auto _ : state) {
    vt::TextRenderer text;
    benchmark::DoNotOptimize(text.shape("Settings", 28).width);
    if (state.range(0) == 1) benchmark::DoNotOptimize(text.shape("設定", 28).width);
  }
}
BENCHMARK(BM_TextFontsStart)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
#endif  // VT_HAS_WINDOW

BENCHMARK_MAIN();
