// The CSV export and import of a window of four spectrum sweeps of 1201 samples each (two series
// per sweep), beside writing the same doubles with std::to_chars and reading them back with
// std::from_chars in the same run, each taking turns with its baseline. The summary prints the
// export as a multiple of to_chars (goal: within 3x) and the import as a multiple of from_chars
// (goal: within 5x).
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QString>
#include <array>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <vector>

#include "fakes.h"
#include "modules/files/csvSweepImport.h"
#include "modules/files/exportCsv.h"
#include "modules/items/statusText.h"
#include "modules/items/value.h"
#include "modules/shell/shell.h"
#include "modules/sweep/swp.h"
#include "modules/sweep/swpReg.h"
#include "ratio_reporter.h"
#include "turns.h"

namespace {

using namespace vdk;

constexpr int kSweeps = 4;
// 1201 points span 1200 equal steps, so the x step of the first sweep is the round 2.4e9 / 1200 =
// 2e6.
constexpr int32_t kRows = 1201;

// An in-memory store for sample blocks. Handles count up from 1 and are not reused, so 0 can stand
// for "no block" and a freed handle is not mistaken for a later block.
class Blocks : public SampleBlocks {
 public:
  GenElems Make(std::vector<uint8_t> bytes) {
    live[next] = std::move(bytes);
    return next++;
  }
  // Copies the first count * size bytes under a new handle; an unknown source gives 0. The source
  // must hold at least that many bytes, as the length is not checked here.
  GenElems Copy(GenElems source, int32_t count, int16_t size) override {
    const auto it = live.find(source);
    if (it == live.end()) return 0;
    return Make(
        std::vector<uint8_t>(it->second.begin(), it->second.begin() + long(count) * long(size)));
  }
  // Zeroes the caller's handle as well, so a second call with it erases nothing: no block has the
  // handle 0.
  void Free(GenElems& handle) override {
    live.erase(handle);
    handle = 0;
  }
  std::map<GenElems, std::vector<uint8_t>> live;
  GenElems next = 1;
};

// The sweep library's part as plain arithmetic: levels pass unchanged.
class Library : public CsvSweepLibrary {
 public:
  explicit Library(Blocks& blocks) : blocks_(blocks) {}
  // Two series are reported as soon as the second trace of that kind has points, which is how the
  // world's trace1Second gets into the count.
  int16_t NofYseries(const SwpSwRg& rg, int16_t kind) override {
    return (kind == 0 ? rg.trace1Second : rg.trace2Second).pointCount > 0 ? 2 : 1;
  }
  // Plus and minus DBL_MAX mark a sample without a value; the generated samples lie between -80
  // and -39, so all of them are valid.
  bool YvalueIsValid(double v) override { return v != DBL_MAX && v != -DBL_MAX; }
  double ConvertDb(double dB, uint8_t) override { return dB; }
  double ConvertToYvalue(double v, uint8_t) override { return v; }
  double ConvertYvalueToUnit(double v, int16_t, int16_t, double, int16_t, int16_t) override {
    return v;
  }
  // Hands out a copy of the first count * size bytes, or nullopt for an unknown handle. As in
  // Blocks::Copy, the block must be long enough.
  std::optional<std::vector<uint8_t>> ReadBlock(GenElems block, int32_t count,
                                                int16_t size) override {
    const auto it = blocks_.live.find(block);
    if (it == blocks_.live.end()) return std::nullopt;
    return std::vector<uint8_t>(it->second.begin(), it->second.begin() + long(count) * size);
  }
  // The element size is not needed: the vector carries its own length in bytes.
  GenElems NewBlock(const std::vector<uint8_t>& bytes, int16_t) override {
    return blocks_.Make(bytes);
  }
  void FreeBlock(GenElems& block) override { blocks_.Free(block); }

 private:
  Blocks& blocks_;
};

// Window 1 with four sweeps; window 2 is where the import opens its own.
struct World {
  // The callbacks capture this, so a World must stay at the address where it was built.
  World() {
    nb.WinGetFmId = [this](int16_t id) { return Open(id) ? id : int16_t{0}; };
    nb.WinExists = [this](int16_t id) { return Open(id); };
    nb.WinGetKind = [this](int16_t id) { return Open(id) ? swp::kKindSweep : int16_t{0}; };
    nb.SwInitSweep = [this](int16_t, int16_t sw, bool) { swp.SwRgInit(sw); };
    Make(1);
    for (int s = 0; s < kSweeps; ++s) {
      // Make(1) has already given window 1 a sweep, so the first round takes that one and the
      // other three add theirs: four in all.
      const int16_t sw = s == 0 ? swp.SwGetFirstSweep(1) : swp.SwNewSweep(1);
      const int16_t rg = swp.SwRgInit(sw);
      swp.plot(sw)->rgId = rg;
      Register& r = *swp.reg(rg);
      r.RgAdminSettings.instrumentMode = 1;
      r.RgAmplitudeSettings.amplitudeUnit = 22;
      r.SwRgTab.trace1.displayUnit = 22;
      r.SwRgTab.xFirst = 100e6;
      // The end moves by 1 per sweep (2.5e9, 2.5e9 + 1, ...), so no two sweeps share an x axis.
      r.SwRgTab.xLast = 2.5e9 + s;
      r.SwRgTab.trace1.xUnit = 10;
      std::snprintf(r.SwRgTab.title, sizeof r.SwRgTab.title, "Sweep %d", s + 1);
      for (SwpYserie* series : {&r.SwRgTab.trace1, &r.SwRgTab.trace1Second}) {
        std::vector<double> v(kRows);
        // The comparison adds 1 to the first series only, which keeps the two series of a sweep
        // apart: at s = 0, i = 0 they start at -59 and -60.
        for (int32_t i = 0; i < kRows; ++i)
          v[size_t(i)] = -60.0 + 20.0 * std::sin(0.01 * i + s) + (series == &r.SwRgTab.trace1);
        std::vector<uint8_t> bytes(v.size() * sizeof(double));
        std::memcpy(bytes.data(), v.data(), bytes.size());
        series->samples = blocks.Make(bytes);
        // Must agree with the block, which holds kRows doubles (1201 * 8 = 9608 bytes), because
        // readers take count * size bytes from it unchecked.
        series->pointCount = kRows;
        doubles.insert(doubles.end(), v.begin(), v.end());
      }
      // The x values are not stored in the sweep, only their ends, so they are worked out here for
      // the baseline: i = 0 gives xFirst and i = 1200 gives xLast.
      for (int32_t i = 0; i < kRows; ++i)
        doubles.push_back(r.SwRgTab.xFirst +
                          (r.SwRgTab.xLast - r.SwRgTab.xFirst) / (kRows - 1) * i);
    }
    csv.statusText = [this](int16_t sw, const QString& sep) {
      QString text;
      for (int32_t id : {11002, 10863}) vlScrAddLine(items, text, sw, 2, id, false, sep);
      return text;
    };
    imp.newWindow = [this]() -> int16_t {
      Make(2);
      return 2;
    };
    imp.closeWindow = [this](int16_t id) { Close(id); };
    imp.showWindow = [](int16_t, const QString&) { return true; };
  }
  // The id is tested first, so swp.win is asked for windows 1 and 2 only.
  bool Open(int16_t id) const { return (id == 1 || id == 2) && swp.win(id)->windowKind != 0; }
  // The kind is set before the sweep is made, because Open, and with it the window callbacks,
  // reports a window as absent while its windowKind is 0.
  void Make(int16_t id) {
    SwpWin& w = *swp.win(id);
    w.windowKind = swp::kKindSweep;
    w.formId = id;
    swp.swWin(id)->winId = id;
    swp.SwNewSweep(id);
  }
  // Frees the sweeps while the window still counts as open, then resets both records, after which
  // Open returns false and Make can use the id again.
  void Close(int16_t id) {
    swp.SwFreeWindowSweeps(id);
    *swp.win(id) = SwpWin{};
    *swp.swWin(id) = SwpSwWin{};
  }
  // Members are built in this order and hold references to earlier ones: lib needs blocks, and the
  // export and import need swp and lib. Keep the order when adding one.
  test::TableTexts table;
  test::TestShell t{kProgramType, {}, &table};
  Neighbours nb;
  Blocks blocks;
  Swp swp{SwpPorts::Of(nb), blocks};
  Library lib{blocks};
  Items items{swp, t->lang, t->str, t.regional};
  CsvExport csv{swp, t->lang, t.regional, t->msg, lib};
  CsvSweepImport imp{swp, items, t->lang, t->msg, lib};
  // 4 sweeps * 3 columns * 1201 rows = 14412 numbers.
  std::vector<double> doubles;  // every number of the sample table, y before x
};

// Built on the first call, shared by all the benchmarks and never freed, so the captured this
// stays valid until the program ends.
World& TheWorld() {
  static World* w = new World;
  return *w;
}

QByteArray ExportedBytes() {
  bool complete = false;
  return TheWorld().csv.CsvBuildText(1, QStringLiteral(";"), true, complete).toLatin1();
}

// One export of the window's text, one of its numbers through to_chars, one import of the text
// and one read of its numbers through from_chars.
void ExportCsv(benchmark::State& state) {
  bool complete = false;
  const QString text = TheWorld().csv.CsvBuildText(1, QStringLiteral(";"), true, complete);
  if (!complete) state.SkipWithError("export incomplete");
  benchmark::DoNotOptimize(text.data());
}

// Formats with 15 significant digits. Sign, digits, point and exponent take at most 22 characters,
// so the 32 of the buffer suffice and r.ec needs no test. The summed length keeps the work from
// being optimized away.
void ToChars() {
  std::array<char, 32> buffer{};
  size_t chars = 0;
  for (double d : TheWorld().doubles) {
    const auto r = std::to_chars(buffer.data(), buffer.data() + buffer.size(), d,
                                 std::chars_format::general, 15);
    chars += size_t(r.ptr - buffer.data());
  }
  benchmark::DoNotOptimize(chars);
}

// Closing window 2 is part of the timed import: it frees the imported sweeps, so that the next
// round starts with window 1 alone.
bool ImportCsv(const QByteArray& bytes) {
  World& w = TheWorld();
  if (!w.imp.ImportCsvBytes(bytes, "bench.csv", "/x/bench.csv", false)) return false;
  w.Close(2);
  return true;
}

// Same format as ToChars, with a ';' after every number, the last one included; FromChars relies
// on that.
std::string NumbersText() {
  std::string text;
  std::array<char, 32> buffer{};
  for (double d : TheWorld().doubles) {
    const auto r = std::to_chars(buffer.data(), buffer.data() + buffer.size(), d,
                                 std::chars_format::general, 15);
    text.append(buffer.data(), r.ptr);
    text += ';';
  }
  return text;
}

void FromChars(const std::string& text) {
  double sum = 0;
  const char* p = text.data();
  const char* end = p + text.size();
  while (p < end) {
    double d = 0;
    const auto r = std::from_chars(p, end, d);
    sum += d;
    // Steps over the ';'. After the last number this lands exactly on end and the loop stops.
    p = r.ptr + 1;
  }
  benchmark::DoNotOptimize(sum);
}

void BM_ExportCsv(benchmark::State& state) {
  for (auto _ : state) ExportCsv(state);
}

void BM_ToChars(benchmark::State& state) {
  for (auto _ : state) ToChars();
}

void BM_ImportCsv(benchmark::State& state) {
  // Made before the loop, so that the export is not counted in the import's time.
  const QByteArray bytes = ExportedBytes();
  for (auto _ : state) {
    if (!ImportCsv(bytes)) {
      state.SkipWithError("import failed");
      break;
    }
  }
}

void BM_FromChars(benchmark::State& state) {
  const std::string text = NumbersText();
  for (auto _ : state) FromChars(text);
}

// The figures held to their goals: each and its baseline take turns, one of each a round
// (bench::TakeTurns); the time shown is the export's or the import's.
void BM_ExportCsvTakingTurns(benchmark::State& state) {
  // The name given here is the key under which the ratios are kept, and PrintTurns in main must
  // ask for the same one; it differs from the registered name.
  bench::TakeTurns(
      state, "BM_ExportCsv", 1, [&] { ExportCsv(state); }, ToChars);
}

void BM_ImportCsvTakingTurns(benchmark::State& state) {
  const QByteArray bytes = ExportedBytes();
  const std::string text = NumbersText();
  bench::TakeTurns(
      state, "BM_ImportCsv", 1,
      [&] {
        if (!ImportCsv(bytes)) state.SkipWithError("import failed");
      },
      [&] { FromChars(text); });
}

BENCHMARK(BM_ExportCsv)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ToChars)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ImportCsv)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FromChars)->Unit(benchmark::kMicrosecond);
// TakeTurns sets the time of each iteration itself, hence UseManualTime; the iterations are the
// rounds, so one run yields up to 400 ratios for the median.
BENCHMARK(BM_ExportCsvTakingTurns)->UseManualTime()->Iterations(400)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ImportCsvTakingTurns)->UseManualTime()->Iterations(200)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  // The times per benchmark go unused: both figures come from the ratios that the rounds stored. A
  // selected figure without rounds makes the program return 1.
  return bench::RunWithSummary(argc, argv, [](const bench::Seconds&) {
    std::printf("4 x 1201-row window (goals: export within 3x, import within 5x):\n");
    bench::PrintTurns("BM_ExportCsv", "BM_ToChars", "within 3x");
    bench::PrintTurns("BM_ImportCsv", "BM_FromChars", "within 5x");
  });
}
