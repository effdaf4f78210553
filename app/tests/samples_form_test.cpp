// The sample datasets of the dataset library opened offscreen in sweep windows, as File > Open
// does, with the real libraries: each shows the view it was made for, drawn.
#include <gtest/gtest.h>
#include <platform/missing.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMdiArea>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <numbers>

#include "forms/present/FmSelectMarker.h"
#include "forms/present/FmSweepSettings.h"
#include "forms/present/PresentArea.h"
#include "forms/sweep/FmSelectActiveTrace.h"
#include "forms/sweep/MdiWindowHost.h"
#include "forms/sweep/MfSweep.h"
#include "modules/instrument/datasetViewer.h"
#include "modules/shell/shell.h"
#include "modules/sweep/rgTests.h"
#include "modules/sweep/sweepIni.h"
#include "modules/sweep/swpDraw.h"
#include "modules/sweep/swpFile.h"
#include "program/MfMain.h"
#include "tests/dataset_windows.h"
#include "tests/fakes.h"
#include "tests/program_samples.h"

namespace vdk {
// Named, not anonymous: this file's helpers stay apart from those of the other sources
// compiled in its unity batch.
namespace samples_form_test {

// The samples and the sample sweep-window file, made once for the suite.
const QString& Samples() {
  static test::TempDir dir{"vdkview-samples"};
  static const QString folder = [] {
    const QString f = test::FolderOf(dir);
    QProcess::execute(QStringLiteral(VDK_BIN_DIR "/medax_make_fixtures"), {"--samples", f});
    QProcess::execute(QStringLiteral(VDK_BIN_DIR "/vdkview_make_samples"), {f});
    return f + "/";
  }();
  return folder;
}

struct SampleViews : ::testing::Test, test::DatasetWindows {
  SampleViews() : DatasetWindows({1100, 800}, {kLibKxgen, kLibMedax, kLibKxswp, kLibKximg}) {
    shell.swp.SwInitSmithCircleValues();  // as the program's start-up does
  }
  int16_t Open(const QString& name) { return OpenDataset(Samples() + name, name); }
  MfSweep* Form(int16_t id) { return main.sweepForms().form(id); }
  QImage Picture(int16_t id) { return Form(id)->PbGraph()->image().copy(); }
  const Register& First(int16_t id) { return *shell.swp.regOfSweep(shell.swp.SwGetFirstSweep(id)); }
  int16_t FirstRg(int16_t id) { return shell.swp.SwGetRgId(shell.swp.SwGetFirstSweep(id)); }
  // The elements of a trace block, as T.
  template <class T>
  std::vector<T> Bytes(const SwpYserie& s) {
    GenElems block = s.samples;
    const auto& gen = shell.libs.kxgen().api();
    const auto* p = static_cast<const T*>(gen.GenElemsLock(&block));
    if (!p) return {};
    std::vector<T> v(p, p + std::max(s.pointCount, 0));
    gen.GenElemsUnlock(&block);
    return v;
  }
  // The samples of a trace block (missing ones included).
  std::vector<double> Values(const SwpYserie& s) { return Bytes<double>(s); }
  // Pixels of the picture in the colour 0x00BBGGRR.
  static int Count(const QImage& image, uint32_t bgr) {
    const QRgb want = qRgb(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) == want;
    return n;
  }
  // The window's magnitude (dB) and phase (degrees) sweeps as points of the Smith chart centred
  // on (cx, cy) with radius `unit`: nine in ten of the 401 at their place in the magnitude
  // sweep's colour, within a pixel.
  void ExpectPointsOnTheChart(int16_t id, const QImage& image, double cx, double cy, double unit) {
    const std::vector<int16_t> chain = shell.swp.chainOfWindow(id);
    ASSERT_EQ(chain.size(), 2u);
    const std::vector<double> db = Values(shell.swp.regOfSweep(chain[0])->SwRgTab.trace1);
    const std::vector<double> degrees = Values(shell.swp.regOfSweep(chain[1])->SwRgTab.trace1);
    ASSERT_EQ(db.size(), 401u);
    ASSERT_EQ(degrees.size(), db.size());
    const uint32_t colour = shell.swp.plot(chain[0])->colour & 0xFFFFFF;
    const QRgb want = qRgb(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
    size_t placed = 0;
    for (size_t k = 0; k < db.size(); ++k) {
      const double rho = std::pow(10.0, db[k] / 20), phi = degrees[k] * std::numbers::pi / 180;
      const int x = static_cast<int>(std::lround(cx + unit * rho * std::cos(phi)));
      const int y = static_cast<int>(std::lround(cy - unit * rho * std::sin(phi)));
      bool hit = false;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
          hit =
              hit || (image.rect().contains(x + dx, y + dy) && image.pixel(x + dx, y + dy) == want);
      placed += hit;
    }
    EXPECT_GE(placed, db.size() * 9 / 10);
  }
  void Save(int16_t id, const QString& name) {
    const QString out = QStringLiteral(VDK_BIN_DIR "/sample-views");
    QDir().mkpath(out);
    Picture(id).save(out + "/" + name + ".png");
  }
};

// Instrument modes of the registers.
constexpr uint8_t kSpectrum = 1, kNetwork = 2, kDistance = 4, kPowerMeter = 5, kTv = 7;

bool MeasMode(const Register& r, uint8_t mode) {
  return r.RgMeasurementSettings.measMode == mode;
}

TEST_F(SampleViews, EverySampleOpensDrawnInTheViewItWasMadeFor) {
  ASSERT_TRUE(libraries);
  using View = std::function<bool(const Swp&, int16_t, const Register&)>;
  const auto tv = [](bool (*test)(const Swp&, int16_t)) {
    return View([test](const Swp& s, int16_t rg, const Register&) { return test(s, rg); });
  };
  const View spectrum = [](const Swp&, int16_t, const Register& r) { return MeasMode(r, 0); };
  const View any = [](const Swp&, int16_t, const Register&) { return true; };
  const struct {
    const char* file;
    uint8_t mode;
    int sweeps;
    View view;
  } cases[] = {
      {"s11-antenna.set", kNetwork, 2,
       [](const Swp& s, int16_t rg, const Register& r) {
         return !SwIsSmithChart(s, rg) && r.RgMeasurementSettings.measFormat == 0;
       }},
      {"s11-antenna-smith.set", kNetwork, 2, tv(SwIsSmithChart)},
      {"emission-mask.set", kSpectrum, 1, tv(SwIsSem)},
      {"tv-emission-mask.set", kSpectrum, 1, tv(SwIsTvEmissionMask)},
      {"feeder-dtf.set", kDistance, 1, any},
      {"power-sensor.set", kPowerMeter, 1, any},
      {"uhf-band-1.set", kSpectrum, 1, spectrum},
      {"uhf-band-2.set", kSpectrum, 1, spectrum},
      {"uhf-band-3.set", kSpectrum, 1, spectrum},
      {"uhf-band-4.set", kSpectrum, 1, spectrum},
      {"dvbt-list.set", kTv, 1, tv(SwIsDvbMeasList)},
      {"dvbt-constellation.set", kTv, 1, tv(SwIsDvbConstellation)},
      {"dvbt-echo-pattern.set", kTv, 1, tv(SwIsDvbEchoPatternGraph)},
      {"dvbt-merk.set", kTv, 1, tv(SwIsDvbMerK)},
      {"dvbt2-list.set", kTv, 1, tv(SwIsDvbMeasList)},
      {"dvbt2-constellation.set", kTv, 1, tv(SwIsDvbConstellation)},
      {"dvbt2-echo-pattern.set", kTv, 1, tv(SwIsDvbEchoPatternGraph)},
      {"dvbt2-merk.set", kTv, 1, tv(SwIsDvbMerK)},
      {"isdbt-list.set", kTv, 1, tv(SwIsDvbMeasList)},
      {"isdbt-constellation.set", kTv, 1, tv(SwIsDvbConstellation)},
  };
  QStringList listed;
  for (const auto& c : cases) {
    listed << c.file;
    const int16_t id = Open(c.file);
    ASSERT_GT(id, 0) << c.file;
    const Register& r = First(id);
    EXPECT_EQ(+r.RgAdminSettings.instrumentMode, c.mode) << c.file;
    EXPECT_EQ(shell.swp.SwGetNrOfSweeps(id), c.sweeps) << c.file;
    EXPECT_TRUE(c.view(shell.swp, FirstRg(id), r)) << c.file;
    const QImage image = Picture(id);
    int drawn = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) drawn += image.pixel(x, y) != image.pixel(0, 0);
    EXPECT_GT(drawn, 5000) << c.file;
    shell.win.WinClose(id);
  }
  // Every sample the library writes has its case here.
  listed.sort();
  EXPECT_EQ(QDir(Samples()).entryList({"*.set"}, QDir::Files, QDir::Name), listed);
  EXPECT_TRUE(t.presenter->systemBoxes.empty());
}

// Grid-coloured pixels on the circle (centre, radius) of the picture, counted by whole degree: a
// degree counts when a pixel within 2 of the circle holds the colour.
int DegreesDrawn(const QImage& image, double cx, double cy, double radius, uint32_t bgr) {
  const QRgb want = qRgb(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
  int degrees = 0;
  for (int a = 0; a < 360; ++a) {
    bool hit = false;
    for (double d = -2; d <= 2 && !hit; d += 0.5) {
      const double phi = a * std::numbers::pi / 180;
      const int x = static_cast<int>(std::lround(cx + (radius + d) * std::cos(phi)));
      const int y = static_cast<int>(std::lround(cy - (radius + d) * std::sin(phi)));
      hit = image.rect().contains(x, y) && image.pixel(x, y) == want;
    }
    degrees += hit;
  }
  return degrees;
}

TEST_F(SampleViews, TheReflectionOffersTheSmithChartWhichDrawsItsCircles) {
  ASSERT_TRUE(libraries);
  // Magnitude and phase of S11, each its own sweep.
  {
    const int16_t id = Open("s11-antenna.set");
    ASSERT_GT(id, 0);
    const std::vector<int16_t> chain = shell.swp.chainOfWindow(id);
    ASSERT_EQ(chain.size(), 2u);
    const Register& magnitude = *shell.swp.regOfSweep(chain[0]);
    const Register& phase = *shell.swp.regOfSweep(chain[1]);
    EXPECT_EQ(+magnitude.RgMeasurementSettings.measFormat, 0);
    EXPECT_EQ(+phase.RgMeasurementSettings.measFormat, 1);
    EXPECT_EQ(+magnitude.SwRgTab.trace1.codeH, 0);  // S11: a reflection
    const std::vector<double> db = Values(magnitude.SwRgTab.trace1);
    ASSERT_EQ(db.size(), 401u);
    // The match at the antenna's resonance, about 26 dB down; total reflection nowhere.
    EXPECT_LT(*std::min_element(db.begin(), db.end()), -20.0);
    EXPECT_LT(*std::max_element(db.begin(), db.end()), 0.0);
    shell.win.WinClose(id);
  }
  const int16_t id = Open("s11-antenna-smith.set");
  ASSERT_GT(id, 0);
  ASSERT_TRUE(SwIsSmithChart(shell.swp, FirstRg(id)));
  QStringList offered;
  QString chosen;
  test::WhenShown<FmSweepSettings>([&](FmSweepSettings& d) {
    for (int k = 0; k < d.CbMeasFormat()->count(); ++k) offered << d.CbMeasFormat()->itemText(k);
    chosen = d.CbMeasFormat()->currentText();
    d.BtClose()->click();
  });
  ASSERT_TRUE(shell.nb.commands.run(Cmd::ShowSweepSettings, 0));
  EXPECT_EQ(offered, (QStringList{"Magnitude", "VSWR", "Reflection Coef.", "Smith Chart"}));
  EXPECT_EQ(chosen, "Smith Chart");
  QCoreApplication::processEvents();

  const QImage image = Picture(id);
  Save(id, "s11-smith-chart");
  const SwpSwWin& w = *shell.swp.swWinOfWindow(id);
  const SwpSwRect& chart = shell.swp.plot(shell.swp.SwGetFirstSweep(id))->smithRect;
  const double cx = (chart.left + chart.right) / 2.0, cy = (chart.top + chart.bottom) / 2.0;
  const double unit = (chart.right - chart.left) / 2.0;
  ASSERT_GT(unit, 100);
  // Each resistance circle r: centre r / (r + 1), radius 1 / (r + 1) of the unit circle; most of
  // it is grid (the trace and the labels cover a little).
  for (double rv : shell.swp.SwSmithResistance) {
    const int degrees = DegreesDrawn(image, cx + unit * rv / (rv + 1), cy, unit / (rv + 1),
                                     SwWinColor(w, kColGrid));
    EXPECT_GE(degrees, 300) << "resistance circle " << rv;
  }
  // The trace: each measured point (magnitude in dB, phase in degrees) at its place on the chart
  // in the sweep's colour.
  ExpectPointsOnTheChart(id, image, cx, cy, unit);
}

// The Smith chart offered for a magnitude and phase pair each shown as its own sweep: chosen, the
// pair draws as the chart (the phase sweep keeps its own half of the window).
TEST_F(SampleViews, AMagnitudeAndPhasePairConvertsToTheSmithChart) {
  ASSERT_TRUE(libraries);
  const int16_t id = Open("s11-antenna.set");
  ASSERT_GT(id, 0);
  const std::vector<int16_t> chain = shell.swp.chainOfWindow(id);
  ASSERT_EQ(chain.size(), 2u);
  const uint8_t phaseHalf = shell.swp.plot(chain[1])->plotByteB;
  QStringList offered;
  test::WhenShown<FmSweepSettings>([&](FmSweepSettings& d) {
    for (int k = 0; k < d.CbMeasFormat()->count(); ++k) offered << d.CbMeasFormat()->itemText(k);
    QTest::keyClick(d.CbMeasFormat(), Qt::Key_End);  // the last entry, chosen as a user does
    d.BtClose()->click();
  });
  ASSERT_TRUE(shell.nb.commands.run(Cmd::ShowSweepSettings, 0));
  QCoreApplication::processEvents();
  EXPECT_EQ(offered, (QStringList{"Magnitude", "VSWR", "Reflection Coef.", "Smith Chart"}));
  EXPECT_TRUE(SwIsSmithChart(shell.swp, FirstRg(id)));
  EXPECT_EQ(shell.swp.plot(chain[1])->plotByteB, phaseHalf);
  // The trace on the chart: most measured points at their place in the sweep's colour.
  const QImage image = Picture(id);
  const SwpSwRect& chart = shell.swp.plot(chain[0])->smithRect;
  const double cx = (chart.left + chart.right) / 2.0, cy = (chart.top + chart.bottom) / 2.0;
  const double unit = (chart.right - chart.left) / 2.0;
  ASSERT_GT(unit, 100);
  ExpectPointsOnTheChart(id, image, cx, cy, unit);
  Save(id, "s11-pair-as-smith-chart");
}

// The echo pattern's Centre and Span boxes each set their own value, typed and left as a user
// leaves a box.
TEST_F(SampleViews, TheEchoPatternsCentreAndSpanBoxesSetTheirOwnValues) {
  ASSERT_TRUE(libraries);
  const int16_t id = Open("dvbt-echo-pattern.set");
  ASSERT_GT(id, 0);
  bool shown = false;
  test::WhenShown<FmSweepSettings>([&](FmSweepSettings& d) {
    shown = d.TxDvbCenter()->isVisible() && d.TxDvbSpan()->isVisible();
    QApplication::setActiveWindow(&d);
    for (QLineEdit* box : {d.TxDvbCenter(), d.TxDvbSpan()}) {
      box->setFocus();
      box->selectAll();
      QTest::keyClicks(box, box == d.TxDvbCenter() ? "3" : "40");
      QTest::keyClick(box, Qt::Key_Tab);
    }
    d.BtClose()->click();
  });
  ASSERT_TRUE(shell.nb.commands.run(Cmd::ShowSweepSettings, 0));
  ASSERT_TRUE(shown);
  const SwpSuDvbSettings& dvb = First(id).RgDvbSettings;
  ASSERT_GT(dvb.echoSpanSeconds, 0);
  EXPECT_NEAR(dvb.echoCentreSeconds / dvb.echoSpanSeconds, 3.0 / 40, 1e-9);
}

// The marker dialog on a MER(k) window offers no delta markers: every delta box is disabled,
// where a spectrum offers markers 2 to 6 as deltas.
TEST_F(SampleViews, TheMarkerDialogOffersDeltasOnlyWhereTheViewHasThem) {
  ASSERT_TRUE(libraries);
  const std::pair<const char*, bool> cases[] = {{"dvbt-merk.set", false}, {"uhf-band-1.set", true}};
  for (const auto& [file, deltas] : cases) {
    SCOPED_TRACE(file);
    const int16_t id = Open(file);
    ASSERT_GT(id, 0);
    bool ran = false;
    test::WhenShown<FmSelectMarker>([&](FmSelectMarker& d) {
      ran = true;
      for (int i = 2; i <= 6; ++i) EXPECT_EQ(d.CbDeltas(i)->isEnabled(), deltas) << "D" << i;
      d.BtCancel()->click();
    });
    shell.nb.WinShowMarkerDialog(id);
    EXPECT_TRUE(ran);
    shell.win.WinClose(id);
  }
}

// The Measurement Setup pane shows the frequency the dataset stored.
TEST_F(SampleViews, TheSetupPaneShowsTheStoredFrequency) {
  ASSERT_TRUE(libraries);
  const struct {
    const char* file;
    int32_t item;
    const char* shown;  // number and unit
  } cases[] = {
      {"dvbt-list.set", 11077, "498 MHz"},
      {"dvbt2-list.set", 11077, "498 MHz"},
      {"isdbt-list.set", 11077, "498 MHz"},
      {"feeder-dtf.set", 10717, "850 MHz"},
  };
  for (const auto& c : cases) {
    const int16_t id = Open(c.file);
    ASSERT_GT(id, 0) << c.file;
    const ItemList& lines = shell.present.SetupLines(shell.swp.SwGetFirstSweep(id));
    const auto line =
        std::find_if(lines.begin(), lines.end(), [&](const ItemLine& l) { return l.id == c.item; });
    ASSERT_NE(line, lines.end()) << c.file;
    EXPECT_EQ((line->number + " " + line->unit).trimmed(), c.shown) << c.file;
    shell.win.WinClose(id);
  }
}

TEST_F(SampleViews, TheTvSamplesCarryConstellationEchoPatternAndMerK) {
  ASSERT_TRUE(libraries);
  for (const char* standard : {"dvbt", "dvbt2"}) {
    const std::string s = standard;
    // Constellation: the raster's cells lie round the ideal points of the modulation.
    {
      const int16_t id = Open(QString::fromStdString(s + "-constellation.set"));
      ASSERT_GT(id, 0) << s;
      const Register& r = First(id);
      const int columns = r.RgDvbDob.constellationColumns, rows = r.RgDvbDob.constellationRows;
      ASSERT_EQ(columns, 384) << s;
      ASSERT_EQ(rows, 384) << s;
      const std::vector<uint8_t> cells = Bytes<uint8_t>(r.SwRgTab.constellation);
      ASSERT_EQ(cells.size(), 384u * 384u) << s;
      // 64-QAM on a 36-cell grid, 256-QAM (rotated) on an 18-cell grid.
      const int n = s == "dvbt" ? 8 : 16;
      const double spacing = s == "dvbt" ? 36 : 18, turn = s == "dvbt" ? 0 : std::atan(0.0625);
      std::vector<int> perPoint(n * n, 0);
      int hits = 0, near = 0;
      for (int row = 0; row < rows; ++row)
        for (int col = 0; col < columns; ++col) {
          if (cells[row * columns + col] == 0) continue;
          ++hits;
          const double x = col + 0.5 - 192, y = row + 0.5 - 192;  // rows bottom up
          const double u = x * std::cos(turn) + y * std::sin(turn);
          const double v = -x * std::sin(turn) + y * std::cos(turn);
          const int i = static_cast<int>(std::lround(u / spacing + (n - 1) / 2.0));
          const int q = static_cast<int>(std::lround(v / spacing + (n - 1) / 2.0));
          if (i < 0 || q < 0 || i >= n || q >= n) continue;
          const double du = u - (i - (n - 1) / 2.0) * spacing,
                       dv = v - (q - (n - 1) / 2.0) * spacing;
          if (std::hypot(du, dv) > spacing / 2.5) continue;
          ++near;
          ++perPoint[q * n + i];
        }
      EXPECT_GT(hits, 20 * n * n) << s;
      EXPECT_GE(near, hits * 95 / 100) << s;
      EXPECT_EQ(std::count(perPoint.begin(), perPoint.end(), 0), 0) << s;
      if (s == "dvbt") Save(id, "dvbt-constellation");
      shell.win.WinClose(id);
    }
    // Echo pattern: the main path at the top near 0 us, the first echo 12 dB down at 4.5 us,
    // the floor about 42 dB down.
    {
      const int16_t id = Open(QString::fromStdString(s + "-echo-pattern.set"));
      ASSERT_GT(id, 0) << s;
      const Register& r = First(id);
      const std::vector<double> bins = Values(r.SwRgTab.trace1);
      ASSERT_EQ(bins.size(), 1201u) << s;
      const double span = r.RgDvbSettings.echoSpanSeconds * 1e6;
      const double start = r.RgDvbSettings.echoCentreSeconds * 1e6 - span / 2;
      const auto peak = [&](double us) {
        const auto k = static_cast<int>(std::lround((us - start) / span * 1200));
        double best = -1e9;
        for (int j = std::max(k - 4, 0); j <= std::min(k + 4, 1200); ++j)
          if (bins[j] != platform::kMissingValue) best = std::max(best, bins[j]);
        return best;
      };
      EXPECT_NEAR(peak(0.0), 0.0, 1.0) << s;
      EXPECT_NEAR(peak(4.5), -12.0, 1.5) << s;
      EXPECT_NEAR(peak(21.0), -24.0, 1.5) << s;
      EXPECT_LT(peak(35.0), -35.0) << s;
      int missing = 0;
      for (double b : bins) missing += b == platform::kMissingValue;
      EXPECT_LT(missing, 60) << s;  // a line, not scattered points
      if (s == "dvbt") Save(id, "dvbt-echo-pattern");
      shell.win.WinClose(id);
    }
    // MER(k): a trace over the carriers round the channel's MER.
    {
      const int16_t id = Open(QString::fromStdString(s + "-merk.set"));
      ASSERT_GT(id, 0) << s;
      const std::vector<double> mer = Values(First(id).SwRgTab.trace1);
      ASSERT_EQ(mer.size(), 631u) << s;
      double sum = 0;
      for (double v : mer) {
        ASSERT_NE(v, platform::kMissingValue) << s;
        EXPECT_GT(v, 20.0) << s;
        EXPECT_LT(v, 40.0) << s;
        sum += v;
      }
      EXPECT_NEAR(sum / 631, 31.5, 1.5) << s;
      shell.win.WinClose(id);
    }
  }
}

TEST_F(SampleViews, TheTvListsCarryThePlpTableAndTheThreeIsdbtLayers) {
  ASSERT_TRUE(libraries);
  const int16_t t2 = Open("dvbt2-list.set");
  ASSERT_GT(t2, 0);
  const SwpMtDvbDob& d = First(t2).RgDvbDob;
  EXPECT_EQ(+d.t2Value655, 3);  // PLPs
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(+d.plp[k].plpId, k);
    EXPECT_EQ(+d.plp[k].plpIdState, 2);
  }
  EXPECT_EQ(+d.plp[0].modulation, 5);  // QAM256
  shell.win.WinClose(t2);

  const int16_t isdbt = Open("isdbt-list.set");
  ASSERT_GT(isdbt, 0);
  const SwpMtDvbDob& i = First(isdbt).RgDvbDob;
  // Layers A, B and C: QPSK, QAM16, QAM64, each present.
  EXPECT_EQ((std::array<int, 3>{i.constellation[0], i.constellation[1], i.constellation[2]}),
            (std::array<int, 3>{0, 1, 2}));
  for (int l = 0; l < 3; ++l) EXPECT_EQ(+i.constellationState[l], 2) << l;
  shell.win.WinClose(isdbt);
}

TEST_F(SampleViews, TheSweepWindowFileOpensWithItsFourSweepsMarkersAndLimitLine) {
  ASSERT_TRUE(libraries);
  MedaxSweepFile fileLib{shell.libs};
  SweepFiles files{shell.swp, shell.win, shell.msg, shell.prj, fileLib, shell.sampleBlocks};
  ASSERT_TRUE(files.SweepFileLoad(Samples() + test::kSampleWindowFile));
  const int16_t id = shell.win.WinGetActiveId();
  ASSERT_GT(id, 0);
  const std::vector<int16_t> chain = shell.swp.chainOfWindow(id);
  ASSERT_EQ(chain.size(), 4u);
  for (int16_t sw : chain) {
    const Register& r = *shell.swp.regOfSweep(sw);
    EXPECT_EQ(r.SwRgTab.trace1.pointCount, 631);
    EXPECT_EQ(+r.RgMarkerSettings.marker1.on, 1);
    EXPECT_EQ(+r.RgLineSettings.limitLine1.enabled, 1);
  }
  // The active-sweep dialog lists the four.
  bool ran = false;
  FmSelectActiveTrace dialog(shell);
  QTimer::singleShot(0, &dialog, [&] {
    ran = true;
    for (int k = 0; k < 4; ++k) EXPECT_TRUE(dialog.SwAct(k)->isVisible()) << k;
    dialog.BtClose()->click();
  });
  shell.dlg.DlgShowModal(dialog);
  EXPECT_TRUE(ran);
  EXPECT_TRUE(t.presenter->systemBoxes.empty());
}
}  // namespace samples_form_test
}  // namespace vdk
