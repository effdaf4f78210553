// PC files under names of any script, through the composed main window offscreen: File > Save As
// (the name typed into the save dialog) and File > Open of pictures, sweep files, CSV and
// datasets in folders and files named with umlauts, Cyrillic and CJK; and the screenshot viewer
// over such a folder. The file must exist under exactly the name typed (the file system's UTF-8
// bytes), read back in the program's own reader and in an outside one, and open again without a
// message.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <iostream>
#include <set>

#include "forms/editors/TableEditorDialog.h"
#include "forms/instrument/FmScreenShotViewer.h"
#include "forms/sweep/MdiWindowHost.h"
#include "modules/instrument/datasetControl.h"
#include "modules/instrument/multipleSweep.h"
#include "modules/sweep/swp.h"
#include "program/Program.h"
#include "qt_support.h"
#include "tests/composed_program.h"
#include "tests/save_as_dialog.h"

namespace vdk {
namespace {

struct Names : test::ComposedProgram {
  Names() {
    program.main.showNormal();
    program.main.setGeometry(0, 0, 1400, 900);
    program.main.activateWindow();
    std::ignore = QTest::qWaitForWindowActive(&program.main);
    folder = test::FolderOf(home);
    shell().presenter = &presenter;
  }
  ~Names() { shell().presenter = nullptr; }
  Workspace& shell() { return program.shell; }
  // File > Open of `path` (the open dialog's answer); the active window then.
  int16_t OpenFile(const QString& path) {
    program.instrument.files.openDialog = [path](const QString&, const QString&, const QString&) {
      return QStringList{path};
    };
    program.main.item("MnFileOpen")->trigger();
    QCoreApplication::processEvents();
    return shell().win.WinGetActiveId();
  }
  // The messages shown so far, as text.
  std::string Shown() const {
    std::string out;
    for (const QString& t : presenter.shownTexts()) out += t.toStdString() + "\n";
    return out;
  }

  test::ScriptedPresenter presenter{program.shell};
  QString folder;
};

// The entries of `path`'s folder, as the file system's bytes.
std::set<std::string> EntriesBeside(const QString& path) {
  std::set<std::string> out;
  for (const QString& e : QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files))
    out.insert(QFile::encodeName(e).toStdString());
  return out;
}

// The Python interpreter that has Pillow, or "" (Debian's python3-pil, which a version manager's
// python3 on the path may not see).
QString PillowPython() {
  for (const QString& py : {QStringLiteral("python3"), QStringLiteral("/usr/bin/python3")}) {
    QProcess p;
    p.start(py, {"-c", "import PIL"});
    if (p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0)
      return py;
  }
  return {};
}

// Pillow's reading of the picture: "FORMAT WIDTHxHEIGHT", its pixels decoded where it can
// (a metafile it only identifies: its decoder is the Windows one).
QString PillowSays(const QString& py, const QString& path) {
  QProcess p;
  p.start(py, {"-c",
               "import sys\nfrom PIL import Image\nim = Image.open(sys.argv[1])\n"
               "if im.format != 'WMF': im.load()\n"
               "print('%s %dx%d' % (im.format, im.size[0], im.size[1]))",
               path});
  if (!p.waitForFinished(30000)) return QStringLiteral("no answer");
  return QString::fromUtf8(p.readAllStandardOutput()).trimmed() +
         QString::fromUtf8(p.readAllStandardError()).trimmed();
}

struct SaveCase {
  const char* relative;      // folder and file, as typed
  const char* pillowFormat;  // for pictures; null for the program's own kinds
};

// Each picture kind and the sweep window's own kinds saved from a sweep window with File > Save
// As, then opened again with File > Open.
TEST(PcNames, SavedAsUnderExactlyTheNameTypedAndOpenedAgainWithoutAMessage) {
  const SaveCase kCases[] = {
      {"Übergabe Müller/Bild Ä.png", "PNG"},
      {"Документы/копия.png", "PNG"},
      {"中文/图.pcx", "PCX"},
      {"alt Ü/Maße µ° é ß.pcx", "PCX"},
      {"Übergabe/kopie.bmp", "BMP"},
      {"Документы/снимок ö.bmp", "BMP"},
      {"中文 °/图元.wmf", "WMF"},
      {"Übergabe Müller/Grafik ß.wmf", "WMF"},
      {"Документы/спектр µ.swp", nullptr},
      {"中文/扫频 ä.swp", nullptr},
      {"Übergabe Müller/Export é.csv", nullptr},
      {"Документы/таблица.csv", nullptr},
  };
  const QString py = PillowPython();
  if (py.isEmpty())
    std::cerr << "outside reader check skipped: no python3 with Pillow (python3-pil)\n";
  Names c;
  ASSERT_TRUE(c.started);
  ASSERT_TRUE(c.MakeFixtures());
  for (const SaveCase& k : kCases) {
    const QString relative = QString::fromUtf8(k.relative);
    SCOPED_TRACE(k.relative);
    const QString path = c.folder + relative;
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    const int16_t sweep = c.OpenFile(c.folder + "spectrum.set");
    ASSERT_GT(sweep, 0) << c.Shown();
    ASSERT_EQ(c.shell().win.WinGetKind(sweep), swp::kKindSweep);
    c.presenter.shown.clear();
    std::set<std::string> expected = EntriesBeside(path);
    ASSERT_TRUE(test::SaveAs(c.program.main, path).shown);
    EXPECT_EQ(c.Shown(), "") << "at the save";
    // Exactly the name typed, as UTF-8 bytes, and nothing else beside it.
    expected.insert(QFileInfo(path).fileName().toStdString());
    EXPECT_EQ(EntriesBeside(path), expected);
    struct stat st {};
    EXPECT_EQ(::stat(path.toUtf8().constData(), &st), 0);
    EXPECT_GT(st.st_size, 100);
    if (k.pillowFormat) {
      if (!py.isEmpty()) {
        const QString said = PillowSays(py, path);
        EXPECT_TRUE(said.startsWith(QString::fromLatin1(k.pillowFormat) + " "))
            << said.toStdString();
      }
    }
    // Opened again: a window of the file, no message.
    c.presenter.shown.clear();
    const int16_t before = c.shell().win.WinGetActiveId();
    const int16_t opened = c.OpenFile(path);
    EXPECT_EQ(c.Shown(), "") << "at the open";
    EXPECT_GT(opened, 0);
    EXPECT_NE(opened, before);
    if (k.pillowFormat) {
      EXPECT_EQ(c.shell().win.WinGetKind(opened), swp::kKindScreen);
    }
    for (int16_t id = 1; id <= swp::kWindows; ++id)
      if (c.shell().win.WinExists(id)) c.shell().win.WinClose(id);
    QCoreApplication::processEvents();
  }
}

// Datasets, which File > Save As does not write, open from such folders too.
TEST(PcNames, DatasetsOpenFromFoldersOfAnyScript) {
  Names c;
  ASSERT_TRUE(c.started);
  ASSERT_TRUE(c.MakeFixtures());
  for (const char* relative :
       {"Übergabe Müller/Messung ö.set", "Документы/измерение.set", "中文/数据 µ°.set"}) {
    SCOPED_TRACE(relative);
    const QString path = c.folder + QString::fromUtf8(relative);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    ASSERT_TRUE(QFile::copy(c.folder + "spectrum.set", path));
    const int16_t id = c.OpenFile(path);
    EXPECT_EQ(c.Shown(), "");
    ASSERT_GT(id, 0);
    EXPECT_EQ(c.shell().win.WinGetKind(id), swp::kKindSweep);
  }
}

// Table files open from such folders with File > Open: the table's editor shows the table.
TEST(PcNames, TableFilesOpenFromFoldersOfAnyScript) {
  Names c;
  ASSERT_TRUE(c.started);
  const test::TempDir made("vdkview-table-samples");
  ASSERT_EQ(QProcess::execute(QStringLiteral(VDK_BIN_DIR "/medax_make_fixtures"),
                              {"--samples", test::FolderOf(made)}),
            0);
  const QString sample = test::FolderOf(made) + "Channel Tables/Europe UHF.CHNTAB";
  c.shell().prj.PrjMode = kModeNormal;  // a server start opens no dialog
  for (const char* folderName : {"Übergabe Müller", "Документы", "中文 µ°"}) {
    SCOPED_TRACE(folderName);
    const QString path = c.folder + QString::fromUtf8(folderName) + "/Europe UHF.CHNTAB";
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    ASSERT_TRUE(QFile::copy(sample, path));
    c.presenter.shown.clear();
    QString name;  // of the table, as its editor shows it
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
      if (auto* editor = qobject_cast<TableEditorDialog*>(QApplication::activeModalWidget())) {
        name = editor->TbName()->text();
        editor->close();
      }
    });
    look.start(20);
    c.OpenFile(path);
    look.stop();
    EXPECT_EQ(c.Shown(), "");
    EXPECT_EQ(name, "Europe UHF");
  }
}

// Repeated acquisition's automatic saving of each update as a picture into such a folder: the
// update's file is written under its name and reads back.
TEST(PcNames, AutomaticSavingOfUpdatesAsPicturesIntoFoldersOfAnyScript) {
  const QString py = PillowPython();
  Names c;
  ASSERT_TRUE(c.started);
  ASSERT_TRUE(c.MakeFixtures());
  for (const char* folderName : {"Übergabe Müller", "Документы/Замеры", "中文 µ°"}) {
    SCOPED_TRACE(folderName);
    const QString folder = c.folder + QString::fromUtf8(folderName);
    ASSERT_TRUE(QDir().mkpath(folder));
    const int16_t sweep = c.OpenFile(c.folder + "spectrum.set");
    ASSERT_GT(sweep, 0);
    c.presenter.shown.clear();
    RepeatedAcquisition& ms = c.program.instrument.ms;
    ms.MsDialogSettings.autoSave = true;
    ms.MsDialogSettings.acqTimes = 1;
    ms.MsDialogAutoSave = {folder + "/", QStringLiteral("Lauf ß"), QStringLiteral("PNG")};
    ms.MsInit(true);
    ms.MsStart();
    EXPECT_TRUE(ms.MsSaveResultFile(sweep));
    ms.MsStop();
    EXPECT_EQ(c.Shown(), "");
    const QStringList written = QDir(folder).entryList(QDir::Files);
    ASSERT_EQ(written.size(), 1) << written.join(", ").toStdString();
    EXPECT_TRUE(written.front().startsWith(QStringLiteral("Lauf ß 0001 ")));
    const QString path = folder + "/" + written.front();
    if (!py.isEmpty()) {
      const QString said = PillowSays(py, path);
      EXPECT_TRUE(said.startsWith("PNG ")) << said.toStdString();
    }
    const int16_t opened = c.OpenFile(path);
    EXPECT_EQ(c.Shown(), "");
    EXPECT_EQ(c.shell().win.WinGetKind(opened), swp::kKindScreen);
    for (int16_t id = 1; id <= swp::kWindows; ++id)
      if (c.shell().win.WinExists(id)) c.shell().win.WinClose(id);
    QCoreApplication::processEvents();
  }
}

// The screenshot viewer over a PC folder of such a name (the documents folder of a Russian
// desktop is ~/Документы): the picture shows.
TEST(PcNames, TheScreenshotViewerShowsPicturesFromFoldersOfAnyScript) {
  Names c;
  ASSERT_TRUE(c.started);
  for (const char* relative :
       {"Документы/копия.png", "Übergabe Müller/Bild Ä.png", "中文/图.png"}) {
    SCOPED_TRACE(relative);
    const QString path = c.folder + QString::fromUtf8(relative);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    // Red with a grey ramp at the top: a file larger than the probe's first read.
    QImage red(160, 120, QImage::Format_RGB32);
    red.fill(Qt::red);
    for (int x = 0; x < red.width(); ++x)
      for (int y = 0; y < 8; ++y) red.setPixel(x, y, qRgb(x, (x * 7) % 256, (x * 13) % 256));
    // An instrument's screenshot: 8-bit RGB, as the picture library writes it.
    ASSERT_EQ(c.program.screens.codec.writePng(path, red), 0);
    c.program.instrument.datasets.FcPcFolder = QFileInfo(path).absolutePath();
    FileList list;
    const QString leaf = QFileInfo(path).fileName();
    list.rows = {{leaf, leaf, kIconFile, true, {}, {}, "-" + leaf, {}}};
    list.current = 0;
    QImage shown;
    bool seen = false;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
      if (auto* viewer = qobject_cast<FmScreenShotViewer*>(QApplication::activeModalWidget())) {
        seen = true;
        shown = viewer->PbGraph()->image;
        viewer->close();
      }
    });
    look.start(20);
    ASSERT_TRUE(c.program.instrument.showScreenShot);
    c.program.instrument.showScreenShot(list);
    look.stop();
    ASSERT_TRUE(seen);
    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(shown.pixel(shown.width() / 2, shown.height() / 2), qRgb(255, 0, 0));
    EXPECT_EQ(c.Shown(), "");
  }
}

// A small file system of its own, mounted for the test (root only), unmounted at the end.
struct SmallDisk {
  explicit SmallDisk(const QString& at) : path(at) {
    QDir().mkpath(at);
    mounted = ::geteuid() == 0 &&
              QProcess::execute("mount", {"-t", "tmpfs", "-o", "size=256k", "tmpfs", at}) == 0;
  }
  ~SmallDisk() {
    if (mounted) QProcess::execute("umount", {path});
  }
  QString path;
  bool mounted = false;
};

// File > Save As of a picture or a sweep file onto a full disk names the reason, as the CSV save
// does, and leaves no file.
TEST(PcNames, ASaveOntoAFullDiskNamesTheReason) {
  Names c;
  ASSERT_TRUE(c.started);
  ASSERT_TRUE(c.MakeFixtures());
  const SmallDisk disk(c.folder + "Übergabe klein");
  if (!disk.mounted) GTEST_SKIP() << "no small file system can be mounted here (needs root)";
  // The disk filled up to its last few kilobytes.
  {
    QFile fill(disk.path + "/füllung");
    ASSERT_TRUE(fill.open(QIODevice::WriteOnly));
    const QByteArray block(1024, 'x');
    while (fill.write(block) == block.size() && fill.flush()) {
    }
  }
  QFile::resize(disk.path + "/füllung", QFileInfo(disk.path + "/füllung").size() - 8192);
  const int16_t sweep = c.OpenFile(c.folder + "spectrum.set");
  ASSERT_GT(sweep, 0);
  struct Case {
    const char* leaf;
    const char* shown;  // after the name and an empty line
  };
  for (const Case& k : {Case{"Bild.png", ""}, Case{"Bild.pcx", ""}, Case{"Bild.wmf", ""},
                        Case{"Kurve.swp", ""}, Case{"Export.csv", "Error saving CSV file.\n"}}) {
    SCOPED_TRACE(k.leaf);
    c.presenter.shown.clear();
    const QString path = disk.path + "/" + QString::fromLatin1(k.leaf);
    ASSERT_TRUE(test::SaveAs(c.program.main, path).shown);
    EXPECT_EQ(c.Shown(), std::string(k.leaf) + "\n\n" + k.shown + "No space left on device\n");
    EXPECT_FALSE(QFileInfo::exists(path));
  }
  EXPECT_EQ(QDir(disk.path).entryList(QDir::Files | QDir::Hidden), QStringList{"füllung"});
}

}  // namespace
}  // namespace vdk
