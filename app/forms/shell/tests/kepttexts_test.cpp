// Item texts of the panes, header and footer kept between redraws: a redraw after one input of
// their formatting changed draws what formatting everything anew draws, and undoing the change
// gives the first drawing back. The spectrum fixture of the dataset library, drawn through the
// pipeline on the screen surface.
#include <gtest/gtest.h>

#include <QProcess>
#include <functional>
#include <vector>

#include "forms/shell/tests/workspace_fakes.h"
#include "modules/instrument/datasetViewer.h"
#include "modules/items/value.h"
#include "modules/shell/shell.h"
#include "modules/sweep/libs.h"
#include "modules/sweep/pictBox.h"
#include "modules/sweep/sweepIni.h"
#include "modules/sweep/swpWindow.h"
#include "platform/raster_dc.h"
#include "tests/fakes.h"

namespace vdk {
namespace {

const QString& Fixtures() {
  static test::TempDir dir{"vdkview-kepttexts"};
  static const QString folder = [] {
    const QString f = test::FolderOf(dir);
    QProcess::execute(QStringLiteral(VDK_BIN_DIR "/medax_make_fixtures"), {f});
    return f;
  }();
  return folder;
}

struct Box : SweepGraphView {
  Box(int w, int h) : box(PbScreenSurfaces(), w, h) {}
  PictureBox* graphPicture(int16_t) override { return &box; }
  void showGraph(int16_t) override {}
  PictureBox box;
};

struct KeptTexts : ::testing::Test {
  KeptTexts() {
    shell.win.WinInitTable();
    SwIniReadSettings(shell.swp, shell.ini, t.folder + "/none.ini");
    shell.win.setHost(nullptr);
    if (!libraries || !viewer.DvReadDataset(Fixtures() + "/spectrum.set", -1)) return;
    viewer.DvAdaptToDataset();
    winId = viewer.DvWinId;
    shell.win.WinSetDrawEnabled(winId, true);
    rgId = shell.swp.SwGetRgId(shell.swp.SwGetFirstSweep(winId));
  }
  // The window's picture at a size, drawn twice (a window's first layout at a size settles its
  // pane widths); `kept` false: every item text formed anew.
  std::vector<platform::Color> Draw(int w, int h, bool kept = true) {
    Box view(w, h);
    SweepScreen screen(draw, shell.win, shell.msg, shell.descr, view);
    const auto inputs = shell.nb.vlGetItemInputs;
    if (!kept) shell.nb.vlGetItemInputs = nullptr;
    EXPECT_TRUE(screen.DrawSweepWindow(winId, true));
    EXPECT_TRUE(screen.DrawSweepWindow(winId, true));
    shell.nb.vlGetItemInputs = inputs;
    const auto px = dynamic_cast<platform::RasterDc&>(view.box.dc()).pixels();
    return {px.begin(), px.end()};
  }
  Register& R() { return *shell.swp.reg(rgId); }

  test::TableTexts texts;
  test::TestWorkspace t{kProgramType, VDK_BIN_DIR, &texts};
  Workspace& shell = *t;
  bool libraries = shell.libs.LibCheckLibraries({kLibKxgen, kLibMedax, kLibKxswp});
  MedaxDatasetLibrary medax{shell.libs};
  DatasetViewer viewer{shell.swp, shell.win, shell.msg, shell.prj, shell.lang, medax};
  KxswpDrawLibrary lib{shell.libs};
  SweepDraw draw{shell.swp, lib, shell.lang, shell.str};
  int16_t winId = 0;
  int16_t rgId = -1;
};

TEST_F(KeptTexts, ARedrawFollowsEachInputOfTheItemTexts) {
  ASSERT_GT(winId, 0);
  const std::vector<platform::Color> first = Draw(792, 560);
  EXPECT_TRUE(Draw(792, 560) == first);
  EXPECT_TRUE(Draw(792, 560, false) == first);
  const std::map<int32_t, QString> language = texts.texts;
  const double rbw = R().RgBandwidthSettings.rbw;
  const double vbw = R().RgBandwidthSettings.vbw;
  struct Case {
    const char* what;
    std::function<void()> change, undo;
  };
  for (const Case& c : {
           Case{"a setting", [&] { R().RgBandwidthSettings.rbw = rbw * 3; },
                [&] { R().RgBandwidthSettings.rbw = rbw; }},
           Case{"another setting", [&] { R().RgBandwidthSettings.vbw = vbw / 10; },
                [&] { R().RgBandwidthSettings.vbw = vbw; }},
           Case{"the language",
                [&] {
                  for (auto& [id, text] : texts.texts) text = text.toUpper() + "'";
                },
                [&] { texts.texts = language; }},
           Case{"the decimal separator", [&] { t.regional.decimal = ","; },
                [&] { t.regional.decimal = "."; }},
           Case{"an extra of the register", [&] { shell.items.extras(rgId)->isotropicAntenna = 1; },
                [&] { shell.items.extras(rgId)->isotropicAntenna = 0; }},
       }) {
    c.change();
    const std::vector<platform::Color> changed = Draw(792, 560);
    EXPECT_TRUE(changed != first) << c.what;
    EXPECT_TRUE(changed == Draw(792, 560, false)) << c.what;
    c.undo();
    EXPECT_TRUE(Draw(792, 560) == first) << c.what;
  }
  // Other sizes draw what they draw without kept texts, and the first size comes back.
  for (const auto& [w, h] : {std::pair{411, 297}, std::pair{1280, 900}}) {
    const std::vector<platform::Color> sized = Draw(w, h);
    EXPECT_TRUE(sized == Draw(w, h, false)) << w;
  }
  EXPECT_TRUE(Draw(792, 560) == first);
}

}  // namespace
}  // namespace vdk
