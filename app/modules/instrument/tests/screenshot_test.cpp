// Screen windows' records and the screen fetch on a scripted link: the order on the wire, the
// pause, the status from the active dataset, and that no failure leaves a window or a temporary
// file; the colours, the palette and the settings file.
#include "modules/instrument/screenShot.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>

#include "modules/instrument/interval.h"
#include "modules/instrument/palette.h"
#include "modules/instrument/tests/fake_clock.h"
#include "modules/instrument/tests/fake_link.h"
#include "modules/shell/shell.h"
#include "modules/sweep/displaySweep.h"
#include "modules/sweep/swp.h"
#include "modules/sweep/tests/sweep_shell_fakes.h"
#include "modules/sweep/window.h"
#include "tests/fakes.h"
#include "tests/qt_support.h"

namespace vdk {
namespace {

// The instrument's side: the screen block and the active dataset written where asked.
class ScreenLink : public test::FakeLink {
 public:
  // The status decides whether a file appears: with a nonzero one nothing is written at the path,
  // as when the picture never arrived.
  void GetFileFromStream(int16_t& status, const QString& path, int32_t timeoutMs) override {
    log << QStringLiteral("stream %1 %2").arg(QFileInfo(path).fileName()).arg(timeoutMs);
    status = streamStatus;
    if (status == 0) test::WriteFile(path, screen);
  }
  // Works like the stream above, but with its own status, so a test can let the picture through
  // and fail the dataset alone.
  void GetActiveDatasetFile(int16_t& status, const QString& path, int32_t timeoutMs) override {
    log << QStringLiteral("active %1 %2").arg(QFileInfo(path).fileName()).arg(timeoutMs);
    status = datasetStatus;
    if (status == 0) test::WriteFile(path, "dataset");
  }
  QByteArray screen;
  int16_t streamStatus = 0;
  int16_t datasetStatus = 0;
};

// A dataset of one trace dated 2026-03-04 05:06:07.
class DatedReader : public DatasetReader {
 public:
  explicit DatedReader(Swp& swp) : swp_(swp) {}
  void DatasetLoadFile(int16_t& status, const QString&) override {
    log << "load";
    status = 0;
  }
  void DatasetUnloadFile() override { log << "unload"; }
  // The date goes into the register the caller names, which is how it reaches the code under test.
  // Only the year can be changed, and 0 makes the whole date invalid.
  int16_t DvGetDatasetSettings(int16_t rgId, int16_t trace) override {
    log << QStringLiteral("settings %1 %2").arg(rgId).arg(trace);
    if (Register* r = swp_.reg(rgId)) {
      r->RgAdminSettings.year = year;
      r->RgAdminSettings.month = 3;
      r->RgAdminSettings.day = 4;
      r->RgAdminSettings.hour = 5;
      r->RgAdminSettings.minute = 6;
      r->RgAdminSettings.second = 7;
    }
    return 0;
  }
  int16_t DvGetDatasetResults(int16_t, int16_t, int16_t& complete, int16_t) override {
    complete = 1;
    return 0;
  }
  // Traces count from 0, so with `traces` at 1 only trace 0 is enabled.
  int16_t DatasetIsTraceEnabled(int16_t& status, int16_t trace) override {
    status = 0;
    return trace < traces ? 1 : 0;
  }
  int16_t DatasetIsDualTraceEnabled() override { return 0; }
  QStringList log;
  int16_t year = 2026;
  int traces = 1;

 private:
  Swp& swp_;
};

// Encodes a real PNG in memory, because the fixture's readPng decodes the file that the link
// writes.
QByteArray Png(int w, int h) {
  QImage image(w, h, QImage::Format_RGB32);
  // A new QImage has undefined pixels until it is filled.
  image.fill(qRgb(10, 200, 30));
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

// Wires the screen windows to the scripted link, reader and clock. A test changes the public
// members after construction and before the fetch, and reads the logs afterwards.
struct Fetching {
  Fetching() {
    link.connected = true;
    link.screen = Png(320, 240);
    t->win.WinInitTable();
    // A fixed clock value, so that a window's creation time can be told from the dataset's date.
    t->win.now = [] { return 46000.5; };
    sc.setFetch(link, reader, interval);
    // Loads strictly as PNG. Anything else gives -2, which is the path of the unreadable picture.
    sc.readPng = [](const QString& path, QImage& out) {
      return out.load(path, "PNG") ? int16_t{0} : int16_t{-2};
    };
    // Stands in for the status builder: it notes the ids it was given and sets a known text, so a
    // test sees both that it ran and where its text went.
    sc.createStatus = [this](int16_t winId, int16_t swId) {
      statusFor.push_back({winId, swId});
      sc.ScSetStatusText(winId, "Mode\tSpectrum");
    };
    sc.stopAcquisition = [this] { ++stops; };
  }
  // Hidden files are included, so a leftover cannot escape the check by its attribute.
  QStringList TemporaryFiles() {
    return QDir(t->prj.PrjTempFolder()).entryList({"temp*"}, QDir::Files | QDir::Hidden);
  }
  test::TableTexts table;
  // The order of these members matters: `t` uses `table`, `reader` uses the shell's registers,
  // `interval` uses `clock`, and `sc` refers to several of them. Members are built in this order
  // and destroyed in reverse.
  test::TestSweepShell t{kProgramType, {}, &table};
  ScreenLink link;
  DatedReader reader{t->swp};
  test::FakeClock clock;
  Interval interval{clock};
  ScreenShots sc{t->win, t->msg, t->sb, t->lang, t->prj, t.regional, t->ini, t->swp};
  std::vector<std::pair<int16_t, int16_t>> statusFor;
  int stops = 0;
};

TEST(ScreenFetch, PictureAfterThePauseThenTheActiveDatasetsStatusAndDate) {
  Fetching f;
  const int16_t id = f.sc.ScFetchScreen();
  ASSERT_GT(id, 0);
  EXPECT_EQ(f.link.log, (QStringList{"send DISP:WIND:FETC?", "stream temp00.png 5000",
                                     "active temp00.set 8000"}));
  // The pause is summed over the pumps, so it may be split into pieces of any length as long as
  // they come to 2000.
  int64_t paused = 0;
  for (int32_t p : f.clock.pumps) paused += p;
  EXPECT_EQ(paused, 2000);
  EXPECT_EQ(f.t->win.WinGetKind(id), swp::kKindScreen);
  EXPECT_TRUE(f.t->win.WinIsModified(id));
  const ScRecord* r = f.sc.rec(id);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->picture.size(), QSize(320, 240));
  // The date is the dataset's and not the 46000.5 of the window's creation.
  EXPECT_DOUBLE_EQ(r->date, win::WinDateNumber(2026, 3, 4, 5, 6, 7));
  EXPECT_EQ(f.statusFor, (std::vector<std::pair<int16_t, int16_t>>{{id, 401}}));
  // Only the start and the end of the reader's log are fixed: load before settings, and unload
  // last. What is read in between is left open.
  EXPECT_EQ(f.reader.log.mid(0, 2), (QStringList{"load", "settings 400 0"}));
  EXPECT_EQ(f.reader.log.back(), "unload");
  // Three heading fields come first, with the date and time taken from the dataset, then the text
  // that createStatus set.
  EXPECT_EQ(f.sc.ScGetStatusTexts(id),
            (QStringList{"2026-03-04", "Measurement Setup", "05:06:07", "Mode\tSpectrum"}));
  EXPECT_TRUE(f.TemporaryFiles().isEmpty());
  EXPECT_EQ(f.stops, 1);
  EXPECT_TRUE(f.t.presenter->shown.empty());
}

// The two cases differ in the status. Without a dataset no status is built, while an invalid year
// spoils only the date and the status is still built once.
TEST(ScreenFetch, WithoutTheDatasetOrWithAnInvalidDateTheWindowKeepsItsCreationTime) {
  for (bool noDataset : {true, false}) {
    Fetching f;
    if (noDataset)
      f.link.datasetStatus = 1;
    else
      f.reader.year = 0;  // no valid date
    const int16_t id = f.sc.ScDisplayScreen();
    ASSERT_GT(id, 0);
    EXPECT_DOUBLE_EQ(f.sc.ScGetDate(id), 46000.5);
    EXPECT_EQ(f.statusFor.size(), noDataset ? 0u : 1u);
    EXPECT_TRUE(f.TemporaryFiles().isEmpty());
  }
}

TEST(ScreenFetch, FailuresLeaveNoWindowAndNoTemporaryFile) {
  // `shown` holds the message ids expected in order, and `disconnected` tells whether the link is
  // down afterwards.
  struct Case {
    const char* what;
    std::function<void(Fetching&)> arrange;
    std::vector<int32_t> shown;
    bool disconnected;
  };
  // A picture that never arrives ends the connection, but one that arrives and cannot be decoded
  // leaves it up. Without a connection the fetch fails with no message at all.
  const std::vector<Case> cases = {
      {"picture not received", [](Fetching& f) { f.link.streamStatus = 1; }, {10356}, true},
      {"picture unreadable", [](Fetching& f) { f.link.screen = "no png"; }, {10441}, false},
      {"not connected", [](Fetching& f) { f.link.connected = false; }, {}, true},
  };
  for (const Case& c : cases) {
    Fetching f;
    c.arrange(f);
    EXPECT_EQ(f.sc.ScFetchScreen(), -1) << c.what;
    EXPECT_EQ(f.t.presenter->shownIds(), c.shown) << c.what;
    EXPECT_EQ(f.t->win.WinCountByKind(0), 0) << c.what;
    EXPECT_TRUE(f.TemporaryFiles().isEmpty()) << c.what;
    EXPECT_EQ(f.link.connected, !c.disconnected) << c.what;
    EXPECT_EQ(f.stops, 1) << c.what;  // a running repeated acquisition ends all the same
  }
}

TEST(ScreenFetch, AllTemporaryNamesTakenNamesTheFolderAndTouchesNothing) {
  Fetching f;
  const QString temp = f.t->prj.PrjTempFolder();
  QDir().mkpath(temp);
  // Takes temp00.png to temp09.png, which are all the names the fetch tries.
  for (int i = 0; i < 10; ++i)
    test::WriteFile(temp + QStringLiteral("temp%1.png").arg(i, 2, 10, QChar('0')), "mine");
  EXPECT_EQ(f.sc.ScDisplayScreen(), -1);
  ASSERT_EQ(f.t.presenter->shown.size(), 1u);
  EXPECT_TRUE(
      f.t.presenter->shown[0].text.contains(QDir::toNativeSeparators(QDir(temp).absolutePath())));
  // The empty log shows that the temporary name is found before any command goes out, so a full
  // folder costs the instrument nothing.
  EXPECT_TRUE(f.link.log.isEmpty());
  EXPECT_EQ(f.TemporaryFiles().size(), 10);  // the ten that were there, and no .set
  EXPECT_EQ(test::FileBytes(temp + "temp03.png"), "mine");
}

TEST(ScreenRecord, ColoursPaletteDrawingResetAndTheSettingsSection) {
  Fetching f;
  const QString ini = f.t.folder + "screen.ini";
  // Only three keys are given. The foreground and middle colours checked below are not in the
  // file.
  test::WriteFile(ini, "[Screen]\nColBg=255\nPalNr=1\nViewDescr=3\n");
  f.sc.ScIniRead(ini);
  EXPECT_EQ(f.sc.defaults.colBg, 255);
  EXPECT_EQ(f.sc.defaults.colFg, 0);
  EXPECT_EQ(f.sc.defaults.colMg, 0x00FFFFFF);
  const int16_t id = f.sc.ScWinGet(0, QImage(40, 30, QImage::Format_RGB32));
  ASSERT_GT(id, 0);
  EXPECT_EQ(f.sc.ScGetColor(id, 0), 255);
  EXPECT_EQ(f.sc.ScGetBackColor(id), 0x00FFFFFF);  // the grey palette draws on white
  EXPECT_EQ(f.sc.ScGetColor(id, 9), 0);

  // Colour 1 is the text colour too; colour 3 leaves colour 1 alone.
  f.sc.ScSetColorValue(0x123456, id, 1, false);
  EXPECT_EQ(f.sc.ScGetColor(id, 3), 0x123456);
  f.sc.ScSetColorValue(0x654321, id, 3, false);
  EXPECT_EQ(f.sc.ScGetColor(id, 1), 0x123456);
  // Setting a window's colour changes the defaults as well, and these are what ScIniWrite stores.
  EXPECT_EQ(f.sc.defaults.colTx, 0x654321);

  // Drawing resets the colours; a remote command's colour mode decides the palette.
  bool busy = true, colour = true;
  // Both callbacks capture locals by reference, so the assignments below switch the remote state
  // without setting the callbacks again.
  f.sc.ddeBusy = [&busy] { return busy; };
  f.sc.ddeColor = [&colour] { return colour; };
  EXPECT_EQ(f.sc.ScPrepareDraw(id), sc::kPaletteColor);
  colour = false;
  EXPECT_EQ(f.sc.ScPrepareDraw(id), sc::kPaletteGrey);
  // `colour` is still false here. That the colour palette comes back shows that the remote mode
  // counts only while a remote command is busy, and that otherwise the window's own palette
  // decides.
  busy = false;
  f.sc.ScSetPalette(sc::kPaletteColor, id, false);
  EXPECT_EQ(f.sc.ScPrepareDraw(id), sc::kPaletteColor);
  EXPECT_EQ(f.sc.ScGetColor(id, 0), sc::kDrawGrey);
  EXPECT_EQ(f.sc.ScGetColor(id, 1), 0);
  EXPECT_EQ(f.sc.ScGetColor(id, 3), 0);

  // The file gets the defaults as the drawing left them: ColBg is no longer 255 and ColTx is 0,
  // not 0x654321. ViewDescr passes through from reading to writing unchanged.
  ASSERT_TRUE(f.sc.ScIniWrite(ini));
  const QByteArray written = test::FileBytes(ini);
  for (const char* line :
       {"ColBg=13553614", "ColFg=0", "ColTx=0", "PalNr=0", "ViewDescr=3", "ColMg=16777215"})
    EXPECT_TRUE(written.contains(line)) << line << "\n" << written.toStdString();
}

TEST(ScreenPalette, ChoicesTakeEffectAtOnceAndCancelRestoresTheOpeningPalette) {
  struct Case {
    int16_t opening;
    std::vector<int16_t> clicks;
    bool cancel;
    int16_t after;
    int redraws;
    bool blackWhite;
  };
  // In the first case the clicks on 0 and 1 redraw twice, and Cancel goes back from 1 to 0 with a
  // third redraw. In the second the last click is already 0, so the count stays at 2.
  const std::vector<Case> cases = {
      // Color, Black / White, Cancel: back to colour, redrawn once more.
      {0, {0, 1}, true, 0, 3, false},
      // The last click kept the opening palette: Cancel redraws nothing.
      {0, {1, 0}, true, 0, 2, false},
      // Clicking the selected option sets it again and redraws.
      {1, {1}, false, 1, 1, true},
      // Close keeps the new palette.
      {0, {1}, false, 1, 1, true},
  };
  for (const Case& c : cases) {
    Fetching f;
    int redraws = 0;
    f.t->nb.DrawScreenWindow = [&redraws](int16_t) { ++redraws; };
    const int16_t id = f.sc.ScWinGet(0, QImage(4, 3, QImage::Format_RGB32));
    f.sc.ScSetPalette(c.opening, id, false);
    // Starts as the opposite of the value expected at the end, so the last check fails unless
    // PaletteChoice has written through the reference.
    bool bw = !c.blackWhite;
    PaletteChoice choice(f.sc, id, bw);
    EXPECT_EQ(bw, c.opening == 1);
    for (int16_t click : c.clicks) choice.choose(click);
    if (c.cancel) choice.cancel();
    EXPECT_EQ(f.sc.ScGetPalette(id), c.after);
    // Cancel has to bring back the default palette too, or the next window would open with the
    // cancelled choice.
    EXPECT_EQ(f.sc.defaults.palNr, c.after);
    EXPECT_EQ(redraws, c.redraws);
    EXPECT_EQ(bw, c.blackWhite);
  }
  EXPECT_EQ(PaletteChoice::captionText(3), 10060);
  EXPECT_EQ(PaletteChoice::captionText(2), 10059);
}

}  // namespace
}  // namespace vdk
