// The sweep-settings dialog's logic over fixture windows: rows per measurement, the lists and
// what each choice stores, the trace list, trace math and limit lines, the TV-analyzer and ACLR
// display settings, and Cancel and Default.
#include "modules/present/sweepSettings.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <cstring>
#include <functional>
#include <map>

#include "marker_dialog_fakes.h"

namespace vdk {
// Named, not anonymous: this file's helpers stay apart from those of the other sources
// compiled in its unity batch.
namespace sweepsettings_test {

using R = TraceRow;

class FakeSettingsLibrary : public SweepSettingsLibrary {
 public:
  // Metres by the speed of light, other units as seconds.
  double DvbSecondsTo(double s, int16_t unit) override { return unit == 27 ? s * 3e8 : s; }
  double DvbToSeconds(double v, int16_t unit) override { return unit == 27 ? v / 3e8 : v; }
  void UpdateEchoPattern(Register& r) override { updated.push_back(r.SwRgTab.rgId); }
  // Limit-line files by path: their units, or none when unreadable.
  bool LimitLineUnits(const QString& path, uint8_t& x, uint8_t& y) override {
    const auto it = files.find(path);
    if (it == files.end()) return false;
    x = it->second.first;
    y = it->second.second;
    return true;
  }
  // Samples into a new block of the model's, as the library does; `refuse` answers 1 after
  // making a block.
  int16_t SetLimitLine(SwpSwRg& rg, int16_t kind, const QString& path, int16_t type,
                       SwpSuLineSettings& line) override {
    attached.push_back({kind, path, type});
    SwpYserie* s = kind == 2 ? &rg.limitLine1 : &rg.limitLine2;
    SwpSuLimitLine* l = kind == 2 ? &line.limitLine1 : &line.limitLine2;
    s->pointCount = 3;
    s->samples = blocks->Make(std::vector<uint8_t>(24, static_cast<uint8_t>(attached.size())));
    l->valid = 1;
    l->enabled = 1;
    l->limitType = static_cast<uint8_t>(type);
    std::strncpy(l->name, "Attached", sizeof l->name);
    return refuse ? 1 : 0;
  }
  void FreeSamples(GenElems& block) override { blocks->Free(block); }

  std::vector<int16_t> updated;
  std::map<QString, std::pair<uint8_t, uint8_t>> files;
  struct Attach {
    int16_t kind;
    QString path;
    int16_t type;
    bool operator==(const Attach&) const = default;
  };
  std::vector<Attach> attached;
  bool refuse = false;
  test::FakeBlocks* blocks = nullptr;
};

struct Settings : test::MarkerWindow {
  explicit Settings(int sweeps = 1) : MarkerWindow(sweeps) { slib.blocks = &m.blocks; }
  FakeSettingsLibrary slib;
  SweepSettings ss{m.swp, m.nb.commands, lang, ".", slib, Messages()};
  const SweepSettings::View& V() { return ss.view(); }
  Register& At(int k) { return Reg(Sweeps()[static_cast<size_t>(k)]); }
  // Every sweep record and every record of its register and of the register's memory copy, as
  // bytes.
  std::vector<uint8_t> State() {
    std::vector<uint8_t> out;
    const auto add = [&out](const auto& rec) {
      const auto* p = reinterpret_cast<const uint8_t*>(&rec);
      out.insert(out.end(), p, p + sizeof rec);
    };
    for (int16_t s : Sweeps()) {
      const Register& r = Reg(s);
      add(Plot(s));
      add(static_cast<const RegisterRecords&>(r));
      add(r.mem);
    }
    return out;
  }
};

// Two network-analyzer sweeps of one dataset: magnitude (or another format) and phase.
void MakePair(Settings& t, uint8_t format, uint8_t measMode = 2) {
  for (int k = 0; k < 2; ++k) {
    Register& r = t.At(k);
    r.RgAdminSettings.instrumentMode = 2;
    r.RgMeasurementSettings.measMode = measMode;
    r.RgMeasurementSettings.measFormat = k == 0 ? format : 1;
  }
}

TEST(SweepSettingsDialog, RowsPerMeasurement) {
  struct Case {
    const char* name;
    uint8_t mode, format, measMode, tvKind;
    std::vector<R> rows;
  } cases[] = {
      {"spectrum",
       1,
       0,
       0,
       0,
       {R::Unit, R::Range, R::MemTrace, R::LimitLine1, R::LimitLine2, R::TraceMath}},
      {"ACLR",
       1,
       0,
       6,
       0,
       {R::Unit, R::Range, R::Display, R::MemTrace, R::LimitLine1, R::LimitLine2, R::TraceMath}},
      {"power meter", 5, 0, 0, 0, {R::Unit}},
      {"WCDMA", 8, 0, 0, 0, {R::Range, R::WcdmaDisplay, R::WcdmaPower}},
      {"NA magnitude + phase",
       2,
       2,
       1,
       0,
       {R::Unit, R::Range, R::MemTrace, R::Format, R::LimitLine1, R::LimitLine2}},
      {"NA phase", 2, 1, 1, 0, {R::Unit, R::PhaseRange, R::MemTrace, R::Format, R::PhaseUnwrap}},
      {"NA vector voltmeter", 2, 8, 2, 0, {R::Unit, R::Format}},
      {"NA reflection in mrho", 2, 4, 1, 0, {R::Unit, R::MilliRhoRange, R::MemTrace, R::Format}},
      {"DTF VSWR", 4, 3, 0, 0, {R::Unit, R::VswrRange, R::MemTrace}},
      {"TV MER(k)", 7, 0, 0, 5, {R::Range, R::MemTrace}},
      {"TV channel analysis", 7, 0, 0, 6, {}},
      {"TV measurement list", 7, 0, 0, 0, {R::Unit}},
      {"cable test", 10, 6, 0, 0, {R::CableLossRange, R::MemTrace}},
      {"no mode", 3, 0, 0, 0, {}},
  };
  for (const Case& c : cases) {
    Settings t;
    Register& r = t.At(0);
    r.RgAdminSettings.instrumentMode = c.mode;
    r.RgMeasurementSettings.measFormat = c.format;
    r.RgMeasurementSettings.measMode = c.measMode;
    r.RgDvbSettings.tvMeasKind = c.tvKind;
    t.ss.Begin();
    EXPECT_EQ(t.V().rows, c.rows) << c.name;
  }
  // Magnitude + phase: the Range row with an empty list.
  Settings t;
  t.At(0).RgAdminSettings.instrumentMode = 2;
  t.At(0).RgMeasurementSettings.measFormat = 2;
  t.ss.Begin();
  EXPECT_TRUE(t.V().range.items.isEmpty());
}

TEST(SweepSettingsDialog, ListsStoreTheirChoice) {
  Settings t;
  t.At(0).RgAmplitudeSettings.scaleRange = 100;
  const auto opening = t.State();
  t.ss.Begin();
  // Opening writes and draws nothing.
  EXPECT_EQ(t.State(), opening);
  EXPECT_EQ(t.Redraws(), 0);
  EXPECT_EQ(t.V().unit.text, "dBm");
  EXPECT_EQ(t.V().range.text, "100 dB");

  // The unit already set stores nothing and draws nothing.
  t.ss.Unit("dBm");
  EXPECT_EQ(t.State(), opening);
  EXPECT_EQ(t.Redraws(), 0);
  t.ss.Unit("dBuV");
  EXPECT_EQ(t.At(0).RgAmplitudeSettings.amplitudeUnit, 24);
  EXPECT_EQ(t.Redraws(), 1);
  t.ss.Unit("no unit");
  EXPECT_EQ(t.Redraws(), 1);

  // Linear, then a dB range.
  t.ss.Range("Linear");
  EXPECT_EQ(t.At(0).RgAmplitudeSettings.scaleType, 1);
  t.ss.Range("20 dB");
  EXPECT_EQ(t.At(0).RgAmplitudeSettings.scaleType, 0);
  EXPECT_DOUBLE_EQ(t.At(0).RgAmplitudeSettings.scaleRange, 20);

  struct Case {
    void (SweepSettings::*handler)(const QString&);
    const char* text;
    double SwpSuAmplitudeSettings::*field;
    double value;
  } cases[] = {
      {&SweepSettings::MilliRhoRange, "0...20 mrho",
       &SwpSuAmplitudeSettings::reflectionCoefficientRange, 0.02},
      {&SweepSettings::RhoRange, "0...0.5 rho", &SwpSuAmplitudeSettings::reflectionCoefficientRange,
       0.5},
      {&SweepSettings::PhaseRange, "90°", &SwpSuAmplitudeSettings::phaseScaleRange, 90},
      {&SweepSettings::VswrRange, "1...6", &SwpSuAmplitudeSettings::vswrScaleRange, 6},
      {&SweepSettings::CableLossRange, "5 dB", &SwpSuAmplitudeSettings::cableLossScaleRange, 5},
      {&SweepSettings::GroupDelayRange, "100 ns", &SwpSuAmplitudeSettings::groupDelayScaleRange,
       1e-7},
  };
  for (const Case& c : cases) {
    (t.ss.*c.handler)(QString::fromUtf8(c.text));
    double v;
    std::memcpy(&v, &(t.At(0).RgAmplitudeSettings.*c.field), sizeof v);
    EXPECT_DOUBLE_EQ(v, c.value) << c.text;
  }
}

TEST(SweepSettingsDialog, MeasurementFormats) {
  // Every sweep a magnitude/phase pair: to vector voltmeter and back, the phase halves kept.
  Settings t(2);
  MakePair(t, 0);
  t.ss.Begin();
  EXPECT_TRUE(t.V().format.items.contains("Vector Voltmeter"));
  t.ss.Format("Vector Voltmeter");
  EXPECT_EQ(t.At(0).RgMeasurementSettings.measFormat, 8);
  EXPECT_EQ(t.At(0).SwRgTab.trace1.format, 8);
  EXPECT_EQ(t.At(1).RgMeasurementSettings.measFormat, 1);
  t.ss.Format("Magnitude");
  EXPECT_EQ(t.At(0).RgMeasurementSettings.measFormat, 0);
  EXPECT_EQ(t.At(1).RgMeasurementSettings.measFormat, 1);
  EXPECT_TRUE(t.messages.empty());

  // A sweep without partner: message 10430, nothing stored.
  Settings one;
  one.At(0).RgAdminSettings.instrumentMode = 2;
  one.At(0).RgMeasurementSettings.measMode = 2;
  one.ss.Begin();
  const auto before = one.State();
  one.ss.Format("Vector Voltmeter");
  EXPECT_EQ(one.messages, std::vector<int32_t>{10430});
  EXPECT_EQ(one.State(), before);

  // A Smith pair lists only its magnitude sweep, in a trace list of its own.
  Settings smith(2);
  MakePair(smith, 5, 1);
  smith.ss.Begin();
  EXPECT_TRUE(smith.V().traceList);
  EXPECT_TRUE(smith.V().rowShown[1]);
  EXPECT_FALSE(smith.V().rowShown[2]);
  EXPECT_FALSE(smith.ss.SelectRow(2));
}

TEST(SweepSettingsDialog, TracesAndLimitLines) {
  // Hiding the active trace activates the next shown one, wrapping round.
  Settings t(3);
  t.W().activeSwId = t.Sweeps()[2];
  t.ss.Begin();
  EXPECT_EQ(t.V().activeRow, 3);
  t.ss.Visible(3, false);
  EXPECT_EQ(t.m.swp.SwGetActiveSweep(t.winId), t.Sweeps()[0]);
  t.ss.Visible(2, false);  // not active: only hidden
  EXPECT_EQ(t.m.swp.SwGetActiveSweep(t.winId), t.Sweeps()[0]);
  t.ss.Visible(1, false);  // the last shown one: no active sweep
  EXPECT_EQ(t.m.swp.SwGetActiveSweep(t.winId), 0);
  EXPECT_FALSE(t.V().traceParams);
  // Ticking a trace while none is shown makes it active.
  t.ss.Visible(2, true);
  EXPECT_EQ(t.m.swp.SwGetActiveSweep(t.winId), t.Sweeps()[1]);

  // Trace math other than Off hides both limit lines and disables their boxes; Off enables the
  // boxes of defined lines again, unticked.
  Settings l;
  Register& r = l.At(0);
  r.RgLineSettings.limitLine1.valid = 1;
  r.RgLineSettings.limitLine1.enabled = 1;
  r.RgLineSettings.limitLine2.valid = 1;
  r.RgLineSettings.limitLine2.enabled = 1;
  r.SwRgTab.trace2.pointCount = 10;  // a memory trace
  r.RgTraceSettings.traceMathMode = 1;
  l.ss.Begin();
  EXPECT_TRUE(l.V().memEnabled);
  EXPECT_TRUE(l.V().traceMathEnabled);
  EXPECT_TRUE(l.V().limits[0].checked);
  l.ss.TraceMath("Trace - Mem");
  EXPECT_EQ(r.RgTraceSettings.traceMathMode, 2);
  EXPECT_EQ(r.RgLineSettings.limitLine1.enabled, 0);
  EXPECT_EQ(r.RgLineSettings.limitLine2.enabled, 0);
  EXPECT_FALSE(l.V().limits[0].enabled);
  EXPECT_FALSE(l.V().limits[1].checked);
  l.ss.TraceMath("Off");
  EXPECT_TRUE(l.V().limits[0].enabled);
  EXPECT_FALSE(l.V().limits[0].checked);
  // Show and the upper/lower choice.
  l.ss.LimitShow(1, true);
  EXPECT_EQ(r.RgLineSettings.limitLine2.enabled, 1);
  l.ss.LimitType(1, 1);
  EXPECT_EQ(r.RgLineSettings.limitLine2.limitType, 1);
  EXPECT_EQ(l.V().limits[1].type, 1);
  // No memory trace: the box is disabled and unticked.
  Settings n;
  n.At(0).RgTraceSettings.traceMath = 1;
  n.ss.Begin();
  EXPECT_FALSE(n.V().memEnabled);
  EXPECT_FALSE(n.V().memChecked);
}

TEST(SweepSettingsDialog, TvAndAclrSettings) {
  // The echo pattern's span unit: both boxes in metres for the same seconds, recomputed.
  Settings e(2);
  for (int k = 0; k < 2; ++k) {
    Register& r = e.At(k);
    r.RgAdminSettings.instrumentMode = 7;
    r.RgDvbSettings.tvMeasKind = 4;
    r.RgDvbSettings.echoSpanUnit = 7;
    r.RgDvbSettings.echoSpanSeconds = 2e-6;
    r.RgDvbSettings.echoCentreSeconds = 1e-6;
  }
  e.ss.Begin();
  EXPECT_EQ(e.V().spanText, "2E-06");
  e.ss.SpanUnit("m");
  EXPECT_EQ(e.At(0).RgDvbSettings.echoSpanUnit, 27);
  EXPECT_EQ(e.At(1).RgDvbSettings.echoSpanUnit, 27);
  EXPECT_EQ(e.V().spanText, "600");
  EXPECT_EQ(e.V().centreText, "300");
  EXPECT_EQ(e.slib.updated.size(), 2u);
  EXPECT_FALSE(e.ss.Centre("abc"));
  EXPECT_TRUE(e.ss.Centre("1.5"));
  EXPECT_DOUBLE_EQ(e.At(0).RgDvbSettings.echoCentreSeconds, 1.5 / 3e8);
  e.ss.EchoDisplay("Peak List");
  EXPECT_EQ(e.At(1).RgDvbSettings.echoDisplay, 1);
  EXPECT_FALSE(e.V().echoDiagram);

  // Channel analysis: the trace-2 descriptors follow the range.
  Settings c;
  Register& r = c.At(0);
  r.RgAdminSettings.instrumentMode = 7;
  r.RgDvbSettings.tvMeasKind = 6;
  c.ss.Begin();
  EXPECT_TRUE(c.V().caFrame);
  c.ss.CaPhaseRange(QString::fromUtf8("45°"));
  EXPECT_DOUBLE_EQ(r.RgChannelAnalysisTraceSettings.trace2Range, 45);
  EXPECT_DOUBLE_EQ(r.SwRgTab.trace2.levelRange, 45);
  EXPECT_DOUBLE_EQ(r.SwRgTab.trace2.levelReference, 22.5);
  EXPECT_DOUBLE_EQ(r.SwRgTab.trace2Second.levelReference, 22.5);
  c.ss.CaGdRange("1000 ns");
  EXPECT_DOUBLE_EQ(r.RgChannelAnalysisTraceSettings.trace2Range, 1e-6);
  EXPECT_DOUBLE_EQ(r.SwRgTab.trace2.levelRange, 1000);
  EXPECT_DOUBLE_EQ(r.SwRgTab.trace2.levelReference, 500);
  c.ss.CaAmpRange("20 dB");
  EXPECT_DOUBLE_EQ(r.SwRgTab.trace1.levelRange, 20);

  // ACLR: Show Result switches every sweep of the window.
  Settings a(2);
  for (int k = 0; k < 2; ++k) a.At(k).RgMeasurementSettings.measMode = 6;
  a.ss.Begin();
  EXPECT_EQ(a.V().display.items, (QStringList{"Show Sweep", "Show Result"}));
  a.ss.AclrDisplay("Show Result");
  EXPECT_EQ(a.At(0).RgAcpAclrSettings.displayMode, 1);
  EXPECT_EQ(a.At(1).RgAcpAclrSettings.displayMode, 1);
}

// Select...: the file asked for, its units checked, attached through the library; the register's
// blocks stay owned exactly once whether the dialog is closed or cancelled.
TEST(SweepSettingsDialog, LimitLineFiles) {
  struct Asked {
    QString name, folder;
  };
  const auto setUp = [](Settings& t, std::vector<Asked>& asked, QString& folder,
                        std::vector<std::pair<int32_t, QString>>& shown, QString answer) {
    t.slib.files = {{"/l/dbuv.abslim", {10, 24}},
                    {"/l/fieldstrength.abslim", {10, 29}},
                    {"/l/metres.abslim", {27, 22}}};
    t.ss.askLimitLineFile = [&asked, answer](const QString& n, const QString& f) {
      asked.push_back({n, f});
      return answer;
    };
    t.ss.limitLineFolder = &folder;
    t.ss.messageArg = [&shown](int32_t id, const QString& a) { shown.push_back({id, a}); };
  };

  // Refusals: the register as it was, the folder remembered with its case.
  struct Case {
    const char* path;
    int32_t message;
    QString argument;
  } refusals[] = {
      {"/l/fieldstrength.abslim", 10531, ""},
      {"/l/metres.abslim", 10530, ""},
      {"/Other/Damaged.ABSLIM", 10398, "/Other/Damaged.ABSLIM"},
      {"", 0, ""},  // cancelled
  };
  for (const Case& c : refusals) {
    Settings t;
    std::vector<Asked> asked;
    std::vector<std::pair<int32_t, QString>> shown;
    QString folder;
    setUp(t, asked, folder, shown, c.path);
    const auto opening = t.State();
    t.ss.Begin();
    t.ss.LoadLimitLine(0);
    EXPECT_EQ(t.State(), opening) << c.path;
    EXPECT_TRUE(t.slib.attached.empty()) << c.path;
    EXPECT_EQ(t.Redraws(), 0) << c.path;
    if (c.message == 10398) {
      EXPECT_EQ(shown, (std::vector<std::pair<int32_t, QString>>{{10398, c.argument}}));
    } else if (c.message != 0) {
      EXPECT_EQ(t.messages, std::vector<int32_t>{c.message}) << c.path;
    }
    EXPECT_EQ(folder, QString(c.path).isEmpty() ? QString() : QFileInfo(c.path).path()) << c.path;
  }

  // A dBuV line on a dBm sweep: attached with the block's type, shown, options enabled; the
  // name of a shown line is offered, made printable.
  Settings t;
  std::vector<Asked> asked;
  std::vector<std::pair<int32_t, QString>> shown;
  QString folder = "/start";
  setUp(t, asked, folder, shown, "/l/dbuv.abslim");
  Register& r = t.At(0);
  r.RgLineSettings.limitLine2.limitType = 1;  // Lower
  const GenElems old = t.m.blocks.Make(std::vector<uint8_t>(24, 0xEE));
  r.SwRgTab.limitLine2.samples = old;
  r.SwRgTab.limitLine2.pointCount = 3;
  const auto opening = t.State();
  t.ss.Begin();
  t.ss.LoadLimitLine(1);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].name, "");  // not shown: no name offered
  EXPECT_EQ(asked[0].folder, "/start");
  EXPECT_EQ(t.slib.attached, (std::vector<FakeSettingsLibrary::Attach>{{3, "/l/dbuv.abslim", 1}}));
  EXPECT_EQ(r.RgLineSettings.limitLine2.enabled, 1);
  EXPECT_TRUE(t.V().limits[1].checked);
  EXPECT_TRUE(t.V().limits[1].optionsEnabled);
  EXPECT_EQ(t.V().limits[1].type, 1);
  EXPECT_EQ(t.Redraws(), 1);
  EXPECT_EQ(folder, "/l");
  EXPECT_TRUE(t.m.blocks.live.contains(old));  // Cancel still needs it
  // Loaded again: offered under its name; the block of the first load goes at once.
  std::memcpy(r.RgLineSettings.limitLine2.name,
              "Mask\x01"
              "A  ",
              9);
  const GenElems first = r.SwRgTab.limitLine2.samples;
  t.ss.LoadLimitLine(1);
  EXPECT_EQ(asked[1].name, "Mask A.ABSLIM");
  EXPECT_EQ(asked[1].folder, "/l");
  EXPECT_FALSE(t.m.blocks.live.contains(first));
  // Cancel: the opening records and block back, the new block freed.
  const GenElems second = r.SwRgTab.limitLine2.samples;
  t.ss.Cancel();
  EXPECT_EQ(t.State(), opening);
  EXPECT_FALSE(t.m.blocks.live.contains(second));
  EXPECT_TRUE(t.m.blocks.live.contains(old));

  // Close keeps the new block and frees the replaced one; a refusal keeps the register.
  Settings k;
  setUp(k, asked, folder, shown, "/l/dbuv.abslim");
  const GenElems held = k.m.blocks.Make(std::vector<uint8_t>(24, 0xEE));
  k.At(0).SwRgTab.limitLine1.samples = held;
  k.ss.Begin();
  k.slib.refuse = true;
  const auto before = k.State();
  k.ss.LoadLimitLine(0);
  EXPECT_EQ(k.State(), before);
  EXPECT_EQ(k.m.blocks.live.size(), 1u);
  k.slib.refuse = false;
  k.ss.LoadLimitLine(0);
  k.ss.Close();
  EXPECT_FALSE(k.m.blocks.live.contains(held));
  EXPECT_EQ(k.m.blocks.live.size(), 1u);
  EXPECT_EQ(k.At(0).RgLineSettings.limitLine1.enabled, 1);
}

TEST(SweepSettingsDialog, CancelAndDefault) {
  Settings t(2);
  for (int k = 0; k < 2; ++k) {
    t.At(k).mem.RgAmplitudeSettings.scaleRange = 50;
    t.At(k).RgAmplitudeSettings.scaleRange = 100;
  }
  const auto opening = t.State();
  t.ss.Begin();
  t.ss.Unit("W");
  t.ss.SelectRow(2);
  t.ss.Range("10 dB");
  // Default copies the memory copy over the live settings and makes the opening sweep active.
  t.ss.Default();
  EXPECT_DOUBLE_EQ(t.At(0).RgAmplitudeSettings.scaleRange, 50);
  EXPECT_DOUBLE_EQ(t.At(1).RgAmplitudeSettings.scaleRange, 50);
  EXPECT_EQ(t.m.swp.SwGetActiveSweep(t.winId), t.Sweeps()[0]);
  t.ss.SelectRow(2);
  // Cancel: every record as it was, the opening sweep active.
  t.ss.Cancel();
  EXPECT_EQ(t.State(), opening);
  EXPECT_EQ(t.m.swp.SwGetActiveSweep(t.winId), t.Sweeps()[0]);
}

// Each choice of the dialog changes the register, and Cancel gives back every record of every
// register of the window and the active sweep, whichever record the choice wrote.
TEST(SweepSettingsDialog, CancelUndoesEveryChoice) {
  const auto spectrum = [](Settings& t) {
    for (int k = 0; k < 2; ++k) {
      Register& r = t.At(k);
      r.RgAmplitudeSettings.scaleRange = 100;
      r.mem.RgAmplitudeSettings.scaleRange = 50;
      r.SwRgTab.trace2.pointCount = 10;  // a memory trace
      r.RgLineSettings.limitLine1.valid = 1;
      r.RgLineSettings.limitLine2.valid = 1;
    }
    t.slib.files = {{"/l/dbuv.abslim", {10, 24}}};
    t.ss.askLimitLineFile = [](const QString&, const QString&) { return "/l/dbuv.abslim"; };
  };
  const auto network = [](Settings& t) { MakePair(t, 0); };
  const auto echo = [](Settings& t) {
    for (int k = 0; k < 2; ++k) {
      Register& r = t.At(k);
      r.RgAdminSettings.instrumentMode = 7;
      r.RgDvbSettings.tvMeasKind = 4;
      r.RgDvbSettings.echoSpanUnit = 7;
      r.RgDvbSettings.echoSpanSeconds = 2e-6;
    }
  };
  const auto channel = [](Settings& t) {
    t.At(0).RgAdminSettings.instrumentMode = 7;
    t.At(0).RgDvbSettings.tvMeasKind = 6;
  };
  const auto aclr = [](Settings& t) {
    for (int k = 0; k < 2; ++k) t.At(k).RgMeasurementSettings.measMode = 6;
  };
  using Act = std::function<void(Settings&)>;
  struct Case {
    const char* name;
    Act setUp;
    Act choose;
  };
  const Case cases[] = {
      {"unit", spectrum, [](Settings& t) { t.ss.Unit("dBuV"); }},
      {"range", spectrum, [](Settings& t) { t.ss.Range("Linear"); }},
      {"phase range", spectrum, [](Settings& t) { t.ss.PhaseRange(QString::fromUtf8("90°")); }},
      {"VSWR range", spectrum, [](Settings& t) { t.ss.VswrRange("1...6"); }},
      {"rho range", spectrum, [](Settings& t) { t.ss.RhoRange("0...0.5 rho"); }},
      {"mrho range", spectrum, [](Settings& t) { t.ss.MilliRhoRange("0...20 mrho"); }},
      {"cable loss range", spectrum, [](Settings& t) { t.ss.CableLossRange("5 dB"); }},
      {"group delay range", spectrum, [](Settings& t) { t.ss.GroupDelayRange("100 ns"); }},
      {"format", network, [](Settings& t) { t.ss.Format("Vector Voltmeter"); }},
      {"phase unwrap", network, [](Settings& t) { t.ss.PhaseUnwrap(true); }},
      {"active sweep", spectrum, [](Settings& t) { t.ss.SelectRow(2); }},
      {"hidden sweep", spectrum, [](Settings& t) { t.ss.Visible(1, false); }},
      {"memory trace", spectrum, [](Settings& t) { t.ss.MemTrace(true); }},
      {"trace math", spectrum, [](Settings& t) { t.ss.TraceMath("Trace - Mem"); }},
      {"limit shown", spectrum, [](Settings& t) { t.ss.LimitShow(0, true); }},
      {"limit type", spectrum, [](Settings& t) { t.ss.LimitType(1, 1); }},
      {"limit file", spectrum, [](Settings& t) { t.ss.LoadLimitLine(0); }},
      {"default", spectrum, [](Settings& t) { t.ss.Default(); }},
      {"echo display", echo, [](Settings& t) { t.ss.EchoDisplay("Peak List"); }},
      {"span unit", echo, [](Settings& t) { t.ss.SpanUnit("m"); }},
      {"centre", echo, [](Settings& t) { EXPECT_TRUE(t.ss.Centre("1.5")); }},
      {"span", echo, [](Settings& t) { EXPECT_TRUE(t.ss.Span("3E-06")); }},
      {"channel amplitude", channel, [](Settings& t) { t.ss.CaAmpRange("20 dB"); }},
      {"channel phase", channel, [](Settings& t) { t.ss.CaPhaseRange(QString::fromUtf8("45°")); }},
      {"channel group delay", channel, [](Settings& t) { t.ss.CaGdRange("1000 ns"); }},
      {"WCDMA power", spectrum, [](Settings& t) { t.ss.WcdmaPower("other"); }},
      {"WCDMA display", spectrum, [](Settings& t) { t.ss.WcdmaDisplay(t.lang.LangGetStr(11514)); }},
      {"ACLR display", aclr, [](Settings& t) { t.ss.AclrDisplay("Show Result"); }},
  };
  for (const Case& c : cases) {
    Settings t(2);
    c.setUp(t);
    const auto opening = t.State();
    const int16_t active = t.m.swp.SwGetActiveSweep(t.winId);
    t.ss.Begin();
    c.choose(t);
    const bool changed = t.State() != opening || t.m.swp.SwGetActiveSweep(t.winId) != active;
    EXPECT_TRUE(changed) << c.name << ": the choice changed nothing";
    t.ss.Cancel();
    EXPECT_TRUE(t.State() == opening) << c.name;
    EXPECT_EQ(t.m.swp.SwGetActiveSweep(t.winId), active) << c.name;
  }
}

}  // namespace sweepsettings_test
}  // namespace vdk
