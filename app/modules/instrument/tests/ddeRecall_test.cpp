// The dataset list and the recalls through the clipboard, over stand-ins of the link, the
// windows and the clipboard.
#include "modules/shell/ddeRecall.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include "modules/instrument/datasetControl.h"
#include "qt_support.h"

namespace vdk {
namespace {

bool IsDataset(const QString& name) {
  return FcIsValidDatasetName(name, ".set");
}

class FakeClipboard : public DdeClipboard {
 public:
  QString text() const override { return text_; }
  bool setText(const QString& t) override {
    if (takes) text_ = t;
    return takes;
  }
  bool setPicture() {  // a picture replaces the text
    if (takes) text_.clear();
    return takes;
  }
  QString text_;
  bool takes = true;  // false: the window system refuses every write
};

struct Fixture {
  Fixture() {
    s.clipboard = &clip;
    s.linkUp = [this] { return linkUp; };
    s.isDatasetName = IsDataset;
    s.tempFolder = test::FolderOf(dir);
    s.getFile = [this](const QString& remote, const QString& local) {
      log << "get:" + remote;
      localCopy = local;
      if (getStatus == 0) test::WriteFile(local, "dataset");
      return getStatus;
    };
    s.activeWindow = [this] { return active; };
    s.openDataset = [this](const QString& path) {
      log << "open";
      EXPECT_TRUE(QFileInfo(path).isFile());
      if (!opens) return false;
      active = 5;
      return true;
    };
    s.copyWindowPicture = [this](int16_t id) {
      log << QString("copy:%1").arg(id);
      return clip.setPicture();
    };
    s.closeWindow = [this](int16_t id) {
      log << QString("close:%1").arg(id);
      active = 2;
    };
    s.setRecallMark = [this](bool on) { log << (on ? "mark" : "unmark"); };
    s.clipboardFailed = [this] { log << "refused"; };
  }
  test::TempDir dir;
  FakeClipboard clip;
  RecallServices s;
  bool linkUp = true;
  int16_t getStatus = 0;
  bool opens = true;
  int16_t active = 2;  // a window the user has open
  QString localCopy;
  QStringList log;
};

TEST(DdeRecall, DatasetList) {
  const std::vector<CatalogEntry> entries = {
      {"A.set", false, 2026, 12, 16, 14, 5, 3}, {"B.SET", false, 2025, 1, 2, 0, 0, 9},
      {"C.png", false, 2026, 12, 16, 14, 5, 3}, {"D.set", true, 2026, 12, 16, 14, 5, 3},
      {"../e.set", false, 2026, 1, 1, 1, 1, 1}, {"Z.set", false, 2024, 2, 29, 23, 59, 58},
  };
  // The whole text: the catalog's last entry is a dataset and is listed too.
  EXPECT_EQ(DlFormatList(entries, IsDataset),
            "A.set,16,12,2026,14,5,3,B.SET,2,1,2025,0,0,9,Z.set,29,2,2024,23,59,58,");
  EXPECT_EQ(DlFormatList({}, IsDataset), "");

  Fixture f;
  DatasetRecall dl(f.s);
  dl.services().catalog = [&] { return std::optional(entries); };
  f.clip.text_ = "old";
  f.linkUp = false;
  EXPECT_TRUE(dl.DlBuildDatasetList());
  EXPECT_EQ(f.clip.text_, "old");
  f.linkUp = true;
  EXPECT_FALSE(dl.DlBuildDatasetList());
  EXPECT_EQ(f.clip.text_, "A.set,16,12,2026,14,5,3,B.SET,2,1,2025,0,0,9,Z.set,29,2,2024,23,59,58,");
  // A catalog that cannot be started gives an empty text, not the old clipboard.
  dl.services().catalog = [] { return std::optional<std::vector<CatalogEntry>>(); };
  EXPECT_FALSE(dl.DlBuildDatasetList());
  EXPECT_EQ(f.clip.text_, "");
}

// A clipboard that refuses the answer: the list and the recall say so, and nothing claims
// success on an old clipboard.
TEST(DdeRecall, AClipboardThatRefusesIsReported) {
  Fixture f;
  DatasetRecall dl(f.s);
  dl.services().catalog = [] {
    return std::optional(std::vector<CatalogEntry>{{"A.set", false, 2026, 1, 2, 3, 4, 5}});
  };
  f.clip.text_ = "A.set";
  f.clip.takes = false;
  EXPECT_FALSE(dl.DlListDatasets());
  EXPECT_EQ(f.log, QStringList{"refused"});
  f.log.clear();
  EXPECT_EQ(dl.DlRecallFromInstrument(), 99);
  EXPECT_EQ(f.log,
            QStringList({"get:A.set", "mark", "open", "copy:5", "refused", "close:5", "unmark"}));
  f.clip.takes = true;
  EXPECT_TRUE(dl.DlListDatasets());
  EXPECT_EQ(f.clip.text_, "A.set,2,1,2026,3,4,5,");
}

TEST(DdeRecall, InstrumentNamesThatMayBeSent) {
  for (const char* good : {"A.set", "B.SET", "my scan_1.set"})
    EXPECT_TRUE(DlIsSafeInstrumentName(good, IsDataset)) << good;
  for (const char* bad : {"", "../x.set", "x/y.set", "a;b.set", "a\nb.set", "x.set\r", "a\"b.set",
                          "a'b.set", ".hidden.set", "x.png", "\xc3\xa4.set"})
    EXPECT_FALSE(DlIsSafeInstrumentName(QString::fromUtf8(bad), IsDataset)) << bad;
}

TEST(DdeRecall, FromTheInstrument) {
  Fixture f;
  DatasetRecall dl(f.s);
  f.clip.text_ = "A.set";
  EXPECT_EQ(dl.DlRecallFromInstrument(), 0);
  EXPECT_EQ(f.log, QStringList({"get:A.set", "mark", "open", "copy:5", "close:5", "unmark"}));
  // The copy went to a private folder under a fixed name, and nothing is left behind.
  EXPECT_TRUE(f.localCopy.startsWith(f.s.tempFolder));
  EXPECT_FALSE(QFileInfo(f.localCopy).fileName().contains("A"));
  EXPECT_TRUE(QDir(f.s.tempFolder).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot));
  EXPECT_EQ(f.clip.text_, "");

  // Names that are no plain dataset name never reach the link.
  for (const char* bad : {"", "../x.set", "a;*RST;b.set", "x.set\n:SYST:KLOCK ON"}) {
    Fixture g;
    DatasetRecall bad_dl(g.s);
    g.clip.text_ = bad;
    EXPECT_EQ(bad_dl.DlRecallFromInstrument(), 99) << bad;
    EXPECT_TRUE(g.log.isEmpty()) << bad;
  }

  // A name the instrument does not have: no window opens.
  Fixture missing;
  missing.getStatus = 1;
  DatasetRecall m(missing.s);
  missing.clip.text_ = "N.set";
  EXPECT_EQ(m.DlRecallFromInstrument(), 99);
  EXPECT_EQ(missing.log, QStringList({"get:N.set"}));
  EXPECT_TRUE(QDir(missing.s.tempFolder).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot));
}

TEST(DdeRecall, AWindowThatDidNotOpenLeavesTheUsersWindowAlone) {
  Fixture f;
  f.opens = false;
  DatasetRecall dl(f.s);
  f.clip.text_ = "A.set";
  EXPECT_EQ(dl.DlRecallFromInstrument(), 99);
  EXPECT_EQ(f.log, QStringList({"get:A.set", "mark", "open", "unmark"}));
  EXPECT_EQ(f.active, 2);
}

TEST(DdeRecall, FromThePc) {
  Fixture f;
  DatasetRecall dl(f.s);
  const QString file = f.s.tempFolder + "sweeps/x.set";
  QDir().mkpath(f.s.tempFolder + "sweeps");
  test::WriteFile(file, "dataset");
  f.clip.text_ = file;
  EXPECT_EQ(dl.DlRecallDatasetFromPc(), 0);
  EXPECT_EQ(f.log, QStringList({"mark", "open", "copy:5", "close:5", "unmark"}));
  EXPECT_TRUE(QFileInfo(file).isFile());  // the PC's file stays

  for (const QString& bad : {QString(), f.s.tempFolder + "none.set", f.s.tempFolder}) {
    f.log.clear();
    f.clip.text_ = bad;
    EXPECT_EQ(dl.DlRecallDatasetFromPc(), 99) << bad.toStdString();
    EXPECT_TRUE(f.log.isEmpty());
  }
}

TEST(DdeRecall, SweepFileFromThePc) {
  Fixture f;
  DatasetRecall dl(f.s);
  f.clip.text_ = "/data/a.swp";
  // No loader yet: the recall fails.
  EXPECT_EQ(dl.DlRecallSweepFromPc(), 99);
  EXPECT_EQ(dl.dlRecallFile, "/data/a.swp");

  bool pictures = true;
  dl.services().sweepFileLoad = [&](const QString& file) {
    EXPECT_EQ(file, "/data/a.swp");
    if (pictures) f.clip.setPicture();
    return true;
  };
  EXPECT_EQ(dl.DlRecallSweepFromPc(), 0);
  // Loaded, but the picture did not replace the request.
  pictures = false;
  f.clip.text_ = "/data/a.swp";
  EXPECT_EQ(dl.DlRecallSweepFromPc(), 99);
}

}  // namespace
}  // namespace vdk
