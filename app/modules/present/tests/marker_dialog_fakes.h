// Stand-ins for the marker dialogs' tests: the dataset library's searches and TV marker
// conversions as plain arithmetic, and a window of spectrum sweeps that is the active window.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "modules/present/markerSearch.h"
#include "modules/present/tests/present_fakes.h"

namespace vdk::test {

class FakeMarkerDialogLibrary : public MarkerDialogLibrary {
 public:
  double MarkerGetPosition(const SwpSwRg& rg, int16_t slot, const SwpSuMarkerSettings&,
                           int16_t kind, double) override {
    calls.push_back("trace rg" + std::to_string(rg.rgId) + " slot" + std::to_string(slot) +
                    " kind" + std::to_string(kind));
    return answer;
  }
  double MarkerGetDvbMerKPosition(double x, const SwpSwRg&, int16_t kind) override {
    calls.push_back("merk " + std::to_string(kind));
    return x + 1;
  }
  double MarkerGetDvbPosition(double x, const SwpMtDvbEchoPattern&, const SwpSuDvbSettings&,
                              int16_t kind) override {
    calls.push_back("echo " + std::to_string(kind));
    return x + 2;  // microseconds
  }
  double DvbSecondsTo(double seconds, int16_t) override { return seconds; }
  // Carrier numbers are tenths of the frequency, the other types the frequency itself.
  double MarkerTypeToAbsoluteFreq(int16_t type, double value, const MerKFigures&) override {
    return type == 0 ? value * 10 : value;
  }
  double AbsoluteFreqToMarkerType(int16_t type, double f, const MerKFigures&) override {
    return type == 0 ? f / 10 : f;
  }
  std::vector<std::string> calls;
  double answer = 500;
};

// A window of `sweeps` spectrum sweeps over 0 .. 1000 Hz that is the active window; the
// messages shown are collected.
struct MarkerWindow : PresentWindow {
  explicit MarkerWindow(int sweeps = 1, uint8_t unit = 10) : PresentWindow(sweeps) {
    for (int16_t s : Sweeps()) {
      Register& r = Reg(s);
      r.SwRgTab.trace1.xUnit = unit;
      r.SwRgTab.rgId = m.swp.SwGetRgId(s);
    }
    m.swp.win(winId)->showMarkers = 2;
    m.windows.active = winId;
    p.Wire(m.nb);
  }
  SwpSuMarkerSettings& Settings() { return Reg(Sweeps()[0]).RgMarkerSettings; }
  SwpSuMarker& Mk(int16_t k) { return *SwMarkerOf(Settings(), k); }
  // Slot k on with a type and a frequency position.
  void Put(int16_t k, uint8_t type, double x) {
    SwpSuMarker& mk = Mk(k);
    mk.on = 1;
    mk.type = type;
    mk.frequencyPosition = x;
  }
  std::vector<uint8_t> Bytes() {
    std::vector<uint8_t> b(sizeof(SwpSuMarkerSettings));
    std::memcpy(b.data(), &Settings(), b.size());
    return b;
  }
  std::function<void(int32_t)> Messages() {
    return [this](int32_t id) { messages.push_back(id); };
  }
  int Redraws() {
    int n = 0;
    for (const std::string& e : m.windows.log) n += e.rfind("redraw", 0) == 0 ? 1 : 0;
    return n;
  }
  FakeMarkerDialogLibrary mlib;
  std::vector<int32_t> messages;
};

}  // namespace vdk::test
