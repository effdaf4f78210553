// Any bytes as a whole sweep CSV file through File > Open's import into a sweep window of a model
// built here: the item rows write the registers, the sample readers fill their blocks. Nothing
// may crash; a block is the 1201 doubles of a trace or at most one cell per byte of the file; a
// failed import leaves no window, and closing the window leaves no block.
#include <QByteArray>
#include <QString>
#include <cfloat>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <vector>

#include "fakes.h"
#include "modules/files/csvSweepImport.h"
#include "modules/items/value.h"
#include "modules/shell/shell.h"
#include "modules/sweep/swp.h"
#include "modules/sweep/swpReg.h"
#include "modules/sweep/tests/sweep_shell_fakes.h"

namespace {

using namespace vdk;

constexpr size_t kTraceBytes = 1201 * sizeof(double);

// Blocks as byte arrays by handle; freeing an unknown handle is a fault.
class Blocks : public SampleBlocks {
 public:
  GenElems Make(std::vector<uint8_t> bytes) {
    live[next] = std::move(bytes);
    return next++;
  }
  GenElems Copy(GenElems source, int32_t count, int16_t size) override {
    const auto it = live.find(source);
    const size_t n = size_t(count) * size_t(size);
    if (it == live.end() || count < 0 || size < 0 || n > it->second.size()) return 0;
    return Make(std::vector<uint8_t>(it->second.begin(), it->second.begin() + long(n)));
  }
  void Free(GenElems& handle) override {
    if (live.erase(handle) != 1) std::abort();
    handle = 0;
  }
  std::map<GenElems, std::vector<uint8_t>> live;
  GenElems next = 1;
  size_t limit = 0;  // the largest block other than a trace's
};

// Plain arithmetic in place of the sweep library.
class Library : public CsvSweepLibrary {
 public:
  explicit Library(Blocks& blocks) : blocks_(blocks) {}
  int16_t NofYseries(const SwpSwRg& rg, int16_t kind) override {
    return (kind == 0 ? rg.trace1Second : rg.trace2Second).pointCount > 0 ? 2 : 1;
  }
  bool YvalueIsValid(double v) override { return v != DBL_MAX && v != -DBL_MAX; }
  double ConvertDb(double dB, uint8_t) override { return dB; }
  double ConvertToYvalue(double v, uint8_t) override { return v; }
  double ConvertYvalueToUnit(double v, int16_t, int16_t, double, int16_t, int16_t) override {
    return v;
  }
  std::optional<std::vector<uint8_t>> ReadBlock(GenElems block, int32_t count,
                                                int16_t size) override {
    const auto it = blocks_.live.find(block);
    const size_t n = size_t(count) * size_t(size);
    if (it == blocks_.live.end() || count < 0 || size < 0 || it->second.size() < n)
      return std::nullopt;
    return std::vector<uint8_t>(it->second.begin(), it->second.begin() + long(n));
  }
  GenElems NewBlock(const std::vector<uint8_t>& bytes, int16_t) override {
    if (bytes.size() != kTraceBytes && bytes.size() > blocks_.limit) std::abort();
    return blocks_.Make(bytes);
  }
  void FreeBlock(GenElems& block) override { blocks_.Free(block); }

 private:
  Blocks& blocks_;
};

// One sweep window (id 1, form 1) that the import may open.
struct World {
  World() {
    nb.WinGetFmId = [this](int16_t id) { return id == 1 && open() ? int16_t{1} : int16_t{0}; };
    nb.WinExists = [this](int16_t id) { return id == 1 && open(); };
    nb.WinGetKind = [this](int16_t id) { return id == 1 && open() ? swp::kKindSweep : int16_t{0}; };
    nb.SwInitSweep = [this](int16_t, int16_t sw, bool) { swp.SwRgInit(sw); };
    imp.newWindow = [this]() -> int16_t {
      if (open()) std::abort();  // the last import left its window
      SwpWin& w = *swp.win(1);
      w.windowKind = swp::kKindSweep;
      w.formId = 1;
      swp.swWin(1)->winId = 1;
      swp.SwNewSweep(1);
      return 1;
    };
    imp.closeWindow = [this](int16_t id) { Close(id); };
    imp.showWindow = [this](int16_t, const QString&) { return shown = true; };
    imp.setYScales = [this](int16_t rg) {
      SwRgSetYScales(swp, YScaleServices{t->lang, {}, {}}, rg);
    };
    imp.updateEchoPattern = [this](int16_t rg) {
      if (!swp.reg(rg)) std::abort();
    };
  }
  bool open() const { return swp.win(1)->windowKind != 0; }
  void Close(int16_t id) {
    if (id != 1 || !open()) std::abort();
    swp.SwFreeWindowSweeps(1);
    *swp.win(1) = SwpWin{};
    *swp.swWin(1) = SwpSwWin{};
  }
  test::TableTexts table;
  test::TestSweepShell t{kProgramType, {}, &table};
  Neighbours nb;
  Blocks blocks;
  Swp swp{SwpPorts::Of(nb), blocks};
  Library lib{blocks};
  Items items{swp, t->lang, t->str, t.regional};
  CsvSweepImport imp{swp, items, t->lang, t->msg, lib};
  bool shown = false;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static World* w = new World;
  w->t.presenter->shown.clear();
  w->shown = false;
  w->blocks.limit = size;
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  const bool ok = w->imp.ImportCsvBytes(bytes, "fuzz.csv", "/x/fuzz.csv", false);
  if (ok != w->shown || ok != w->open()) std::abort();
  if (ok) {
    const std::vector<int16_t> sweeps = w->swp.chainOfWindow(1);
    if (sweeps.empty() || sweeps.size() > 4) std::abort();
    for (int16_t sw : sweeps) {
      const Register* r = w->swp.regOfSweep(sw);
      if (!r) std::abort();
      const SwpSwRg rg = r->SwRgTab;
      for (const SwpYserie& s : {rg.trace1, rg.trace1Second, rg.trace2, rg.trace2Second}) {
        const auto block = w->blocks.live.find(s.samples);
        if (s.samples && (block == w->blocks.live.end() || s.pointCount < 0 ||
                          size_t(s.pointCount) * sizeof(double) > block->second.size()))
          std::abort();
      }
    }
    w->Close(1);
  }
  if (!w->blocks.live.empty()) std::abort();
  return 0;
}
