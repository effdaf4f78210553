// Stand-ins for the sweep area's tests: sample blocks that count what is alive, and a window
// registry over the model's own window records that wires the window hooks.
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "modules/shell/lib.h"
#include "modules/shell/services.h"
#include "modules/sweep/swp.h"

namespace vdk::test {

// The next handle the helper library hands out, found by taking and freeing one block.
inline GenElems Probe(const KxgenApi& gen) {
  GenElems h = 0;
  gen.GenElemsAlloc(&h, 1, 8, 0);
  const GenElems id = h;
  gen.GenElemsFree(&h);
  return id;
}

// The blocks alive among the handles between two probes.
inline int LiveBlocks(const KxgenApi& gen, GenElems from, GenElems to) {
  int live = 0;
  for (GenElems h = from + 1; h < to; ++h) {
    GenElems handle = h;
    if (gen.GenElemsLock(&handle)) {
      gen.GenElemsUnlock(&handle);
      ++live;
    }
  }
  return live;
}

// Blocks as byte arrays by handle; a free of an unknown handle is a test failure.
class FakeBlocks : public SampleBlocks {
 public:
  ~FakeBlocks() override { EXPECT_TRUE(live.empty()) << live.size() << " blocks left"; }
  GenElems Make(std::vector<uint8_t> bytes) {
    live[next] = std::move(bytes);
    return next++;
  }
  GenElems Copy(GenElems source, int32_t count, int16_t elementSize) override {
    const auto it = live.find(source);
    if (it == live.end() || failCopies) return 0;
    const size_t n = static_cast<size_t>(count) * static_cast<size_t>(elementSize);
    if (n > it->second.size()) return 0;
    return Make(std::vector<uint8_t>(it->second.begin(), it->second.begin() + n));
  }
  void Free(GenElems& handle) override {
    EXPECT_EQ(live.erase(handle), 1u) << "free of block " << handle;
    handle = 0;
  }
  std::map<GenElems, std::vector<uint8_t>> live;
  GenElems next = 1;
  bool failCopies = false;
};

// The window module as far as the sweep area calls it: window ids are taken from the model's
// window records, and the calls are logged.
class FakeWindows {
 public:
  FakeWindows(Neighbours& nb, Swp& swp) : nb_(nb), swp_(swp) {
    nb.WinExists = [this](int16_t id) {
      const SwpWin* w = swp_.win(id);
      return w && w->windowKind != 0;
    };
    nb.WinGetKind = [this](int16_t id) {
      const SwpWin* w = swp_.win(id);
      return w ? w->windowKind : int16_t{0};
    };
    nb.WinGetFmId = [this](int16_t id) {
      const SwpWin* w = swp_.win(id);
      return w && w->windowKind ? w->formId : int16_t{0};
    };
    nb.WinHasNoSweeps = [this](int16_t id) {
      return !nb_.WinExists(id) ||
             (nb_.WinGetKind(id) == swp::kKindSweep && swp_.SwGetNrOfSweeps(id) == 0);
    };
    nb.WinSetModified = [this](bool flag, int16_t id) {
      if (SwpWin* w = swp_.win(id)) w->modified = flag ? 1 : 0;
    };
    // The model's changes as the window display hears them.
    heard_ = swp.changes().subscribe([this](const SweepChange& c) {
      if (c.kind == SweepChange::Kind::WindowChanged ||
          c.kind == SweepChange::Kind::WindowRedrawNow)
        log.push_back("redraw " + std::to_string(c.id));
    });
    nb.WinGetActiveId = [this] { return active; };
    nb.WinAllocateId = [this](int16_t kind, int16_t source, int32_t, bool& keep,
                              int16_t target) -> int16_t {
      if (keep && target > 0 && nb_.WinExists(target) && nb_.WinGetKind(target) == kind &&
          swp_.win(target)->contentSource == source)
        return target;
      keep = false;
      return Make(kind, source);
    };
    nb.WinInitRecord = [this](int16_t id, int16_t kind, int16_t source, bool keep,
                              const std::array<int32_t, 8>& placement) {
      SwpWin& w = *swp_.win(id);
      w.windowKind = kind;
      w.contentSource = source;
      w.placementA = placement[0];
      if (!keep) {
        w.showDescription = 0;
        w.windowWord = kind == swp::kKindSweep ? 90 : 70;
      }
      log.push_back("init " + std::to_string(id));
    };
    nb.SwInitSweep = [this](int16_t id, int16_t sw, bool) {
      swp_.SwRgInit(sw);
      swp_.plot(sw)->colour =
          swp_.SwColorMode ? swp_.SwSweepColors[static_cast<size_t>((sw - 1) % 4 + 1)] : 0;
      log.push_back("sweep " + std::to_string(id) + " " + std::to_string(sw));
    };
    nb.SwFormLoad = [this](int16_t fm, bool fresh) {
      log.push_back("form " + std::to_string(fm) + (fresh ? " new" : ""));
    };
    nb.SwFormUnload = [this](int16_t fm) { log.push_back("unload " + std::to_string(fm)); };
    nb.WinRelease = [this](int16_t id) {
      swp_.SwFreeWindowSweeps(id);
      *swp_.win(id) = SwpWin{};
      log.push_back("release " + std::to_string(id));
    };
    nb.WinFailureClose = [this](int16_t id, const QString& proc, int16_t) {
      log.push_back("failure " + std::to_string(id) + " " + proc.toStdString());
    };
    nb.WinGetInstrumentMode = [this](int16_t id) -> int16_t {
      const Register* r = swp_.regOfSweep(swp_.SwGetActiveSweep(id));
      return r ? r->RgAdminSettings.instrumentMode : int16_t{11};
    };
    nb.WinGetMeasMode = [this](int16_t id) -> uint8_t {
      const Register* r = swp_.regOfSweep(swp_.SwGetActiveSweep(id));
      return r ? r->RgMeasurementSettings.measMode : uint8_t{0};
    };
    nb.WinBuildPrintList = [this](int16_t kind, int16_t) {
      std::vector<int16_t> out;
      for (int16_t id = 1; id <= swp::kWindows; ++id)
        if (nb_.WinGetKind(id) == kind) out.push_back(id);
      return out;
    };
  }

  // A window of that kind in the first free slot with the first free form id; 0 when none.
  int16_t Make(int16_t kind, int16_t source = 0) {
    for (int16_t fm = 1; fm <= swp::kSweepWindows; ++fm) {
      bool used = false;
      for (int16_t id = 1; id <= swp::kWindows; ++id)
        used = used || (swp_.win(id)->windowKind == kind && swp_.win(id)->formId == fm);
      if (used) continue;
      for (int16_t id = 1; id <= swp::kWindows; ++id) {
        SwpWin& w = *swp_.win(id);
        if (w.windowKind != 0) continue;
        w = SwpWin{};
        w.windowKind = kind;
        w.formId = fm;
        w.contentSource = source;
        if (kind == swp::kKindSweep) {
          swp_.swWin(fm)->winId = id;
          swp_.swWin(fm)->swWinWord = fm;
        }
        return id;
      }
      return 0;
    }
    return 0;
  }

  std::vector<std::string> log;
  int16_t active = 0;

 private:
  Neighbours& nb_;
  Swp& swp_;
  SweepChanges::Subscription heard_;
};

// A model over counting blocks with the fake window module.
struct SweepModel {
  SweepModel() : swp(SwpPorts::Of(nb), blocks), windows(nb, swp) {}
  Neighbours nb;
  FakeBlocks blocks;
  Swp swp;
  FakeWindows windows;
  // A sweep window with `sweeps` sweeps, each with an empty register.
  int16_t Window(int sweeps) {
    const int16_t id = windows.Make(swp::kKindSweep);
    for (int i = 0; i < sweeps; ++i) swp.SwRgInit(swp.SwNewSweep(id));
    return id;
  }
  Register& Reg(int16_t swId) { return *swp.regOfSweep(swId); }
};

}  // namespace vdk::test
