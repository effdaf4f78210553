// The CSV-form status texts of a window of four sweeps, 400 setup and 400 result items each, beside
// formatting as many numbers with their unit (StrValueFormat) in the same run. The summary prints
// the status texts as a multiple of the formatting; the goal is within 2x.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "fakes.h"
#include "modules/items/itemDispatch.h"
#include "modules/items/statusText.h"
#include "modules/shell/lang.h"
#include "modules/shell/services.h"
#include "modules/shell/strings.h"
#include "ratio_reporter.h"

namespace {

using namespace vdk;

constexpr int kSweeps = 4;
constexpr size_t kListItems = 400;

class NoBlocks : public SampleBlocks {
 public:
  GenElems Copy(GenElems, int32_t, int16_t) override { return 0; }
  void Free(GenElems& handle) override { handle = 0; }
};

// A window of four spectrum sweeps whose lists hold the item ids in turn.
struct Window {
  Window() : lang(texts, kProgramType, [] { return int16_t{0}; }), str(lang, regional, support) {
    nb.WinGetFmId = [](int16_t) { return int16_t{1}; };
    nb.WinExists = [](int16_t id) { return id == 1; };
    for (int i = 0; i < kSweeps; ++i) {
      const int16_t sw = swp.SwNewSweep(1);
      swp.SwRgInit(sw);
      sweeps.push_back(sw);
      Register& r = *swp.regOfSweep(sw);
      r.RgAdminSettings.instrumentMode = 1;
      r.RgFrequencySettings.startFreq = 100e6 + i;
      r.RgFrequencySettings.stopFreq = 300e6;
      r.RgBandwidthSettings.rbw = 3000;
      std::snprintf(r.SwRgTab.title, sizeof r.SwRgTab.title, "Sweep %d", i + 1);
    }
    const std::vector<int32_t> ids = vlItemTable().ids();
    for (size_t i = 0; i < 2 * kListItems; ++i)
      (i < kListItems ? setup : results).push_back(ids[i % ids.size()]);
    nb.SwGetStatusItemLists = [this](int16_t, int16_t, std::vector<int32_t>* s,
                                     std::vector<int32_t>* r) {
      *s = setup;
      *r = results;
    };
  }
  test::TableTexts texts;
  test::FakeRegional regional;
  test::FakeSupport support;
  Lang lang;
  strings::Strings str;
  Neighbours nb;
  NoBlocks blocks;
  Swp swp{SwpPorts::Of(nb), blocks};
  Items items{swp, lang, str, regional};
  std::vector<int16_t> sweeps;
  std::vector<int32_t> setup, results;
};

Window& TheWindow() {
  static Window w;
  return w;
}

void BM_CsvStatusTexts(benchmark::State& state) {
  Window& w = TheWindow();
  size_t bytes = 0;
  for (auto _ : state) {
    for (int16_t sw : w.sweeps) {
      const QString text = vlCreateStatusStr(w.items, sw, kOutputCsv, QStringLiteral(";"));
      bytes += static_cast<size_t>(text.size());
      benchmark::DoNotOptimize(text.data());
    }
  }
  state.counters["chars"] = static_cast<double>(bytes) / static_cast<double>(state.iterations());
}

// As many numbers as the texts have items, formatted with their unit.
void BM_FormatNumbers(benchmark::State& state) {
  Window& w = TheWindow();
  const size_t count = static_cast<size_t>(kSweeps) * 2 * kListItems;
  for (auto _ : state) {
    for (size_t i = 0; i < count; ++i) {
      QString unit = QStringLiteral("Hz");
      const QString text = w.str.StrValueFormat(100e6 + static_cast<double>(i), unit, false);
      benchmark::DoNotOptimize(text.data());
    }
  }
}

BENCHMARK(BM_CsvStatusTexts);
BENCHMARK(BM_FormatNumbers);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithSummary(argc, argv, [](const bench::Seconds& seconds) {
    const auto texts = seconds.find("BM_CsvStatusTexts");
    const auto numbers = seconds.find("BM_FormatNumbers");
    if (texts == seconds.end() || numbers == seconds.end() || numbers->second <= 0) return;
    std::printf(
        "CSV status texts of 4 x 800 items: %.2fx formatting as many numbers (goal: "
        "within 2x)\n",
        texts->second / numbers->second);
  });
}
