// Every editor opens a sample table and saves it untouched through its window: the file written
// holds the same bytes as the one read (a value not edited is written back as it was read, not
// as the box shows it rounded).
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <functional>
#include <memory>

#include "forms/editors/FmEditorCableModel.h"
#include "forms/editors/FmEditorChannelTable.h"
#include "forms/editors/FmEditorEmissionMask.h"
#include "forms/editors/FmEditorLimitLine.h"
#include "forms/editors/FmEditorLimitTable.h"
#include "forms/editors/FmEditorStandard.h"
#include "forms/editors/FmEditorTransducer.h"
#include "modules/editors/standardFiles.h"
#include "modules/editors/tests/editor_world.h"
#include "modules/editors/tvTableLibrary.h"
#include "tests/qt_support.h"

namespace vdk::unchanged_save {
namespace {

struct World {
  test::EditorWorld w;
  TvTableLibrary tv{w.t->libs};
  MedaxStandardLibrary std{w.t->libs};
};

struct Case {
  int16_t modelType;
  const char* file;  // the sample's name: the table's name and the extension it is saved with
  QByteArray bytes;  // empty: written by `make` through the library
  std::function<TableEditorDialog*(World&)> open;
  std::function<void(World&, const QString& path)> make = {};
};

TableEditorDialog* Channels(World& x) {
  return new FmEditorChannelTable(*x.w.t, x.w.services, x.w.csv, x.w.lib, x.w.fam);
}
TableEditorDialog* Cables(World& x) {
  return new FmEditorCableModel(*x.w.t, x.w.services, x.w.csv, x.w.lib, x.w.fam);
}
TableEditorDialog* Transducers(World& x) {
  return new FmEditorTransducer(*x.w.t, x.w.services, x.w.csv, x.w.lib, x.w.fam);
}
TableEditorDialog* LimitLines(World& x) {
  return new FmEditorLimitLine(*x.w.t, x.w.services, x.w.files);
}
TableEditorDialog* LimitTables(World& x) {
  return new FmEditorLimitTable(*x.w.t, x.w.services, x.w.csv, x.w.lib, x.tv);
}
TableEditorDialog* Masks(World& x) {
  return new FmEditorEmissionMask(*x.w.t, x.w.services, x.w.csv, x.w.lib, x.tv);
}
TableEditorDialog* Standards(World& x) {
  return new FmEditorStandard(*x.w.t, x.w.services, x.std);
}

// An ISDB-T limit table file with every box of its frames filled with a value that the boxes
// show rounded.
void IsdbTable(World& x, const QString& path) {
  int16_t st = 0;
  x.tv.LimitTableSetTvStandard(st, 1);
  x.tv.LimitTableClear(st);
  x.tv.LimitTableSetTvStandard(st, 1);
  x.tv.LimitTableSetName(st, "Isdb");
  x.tv.LimitTableSetDescription(st, "Layers");
  x.tv.LimitTableSetPowerLevelUnit(st, 22);  // dBm
  for (int i = 0; i < kLtFieldCount; ++i) {
    const LtFieldRow& r = LtFields()[size_t(i)];
    if (r.frame != LtFrame::Common && r.frame != LtFrame::Isdb) continue;
    x.tv.LimitTableSetLimit(st, r.item, r.layer,
                            r.min + (r.max - r.min) * (0.3 + i * 0.01) + 0.0125);
  }
  x.tv.LimitTableSetDemodulatorUnlocked(st, true);
  x.tv.LimitTableSaveFile(st, path);
  ASSERT_EQ(st, 0);
}

// A channel-power standard whose channel bandwidth its box shows rounded (3.84E+6): a new
// standard's window saves 3.84 MHz, which the file then holds as 3840000.125 Hz.
void ChannelPowerStandard(World& x, const QString& path) {
  x.w.open(7);
  x.w.browseAnswer = QFileInfo(path).absolutePath();
  {
    FmEditorStandard form(*x.w.t, x.w.services, x.std);
    form.showModeless();
    form.TbName()->setText("Chp");
    form.editor().TbNameChange("Chp");
    form.editor().model.cbw = "3840000";
    form.editor().model.span = "5000000";
    form.BtSave()->click();
    x.w.eg.EgModified = false;
    form.close();
  }
  const auto bytesOf = [](double v) {
    return QByteArray(reinterpret_cast<const char*>(&v), sizeof v);
  };
  QByteArray bytes = test::FileBytes(path);
  ASSERT_TRUE(bytes.contains(bytesOf(3840000)));
  test::WriteFile(path, bytes.replace(bytesOf(3840000), bytesOf(3840000.125)));
}

// A table file that the editor's window writes from a CSV sample (its values as they stand).
std::function<void(World&, const QString&)> TableFile(int16_t modelType, QByteArray csv,
                                                      TableEditorDialog* (*open)(World&)) {
  return [=](World& x, const QString& path) {
    const QFileInfo target(path);
    const QString source = x.w.t.folder + target.completeBaseName() + ".csv";
    test::WriteFile(source, csv);
    x.w.open(modelType, source);
    x.w.browseAnswer = target.absolutePath();
    std::unique_ptr<TableEditorDialog> form(open(x));
    form->showModeless();
    form->CbExt()->setCurrentIndex(0);
    Q_EMIT form->CbExt()->activated(0);
    form->BtSave()->click();
    x.w.eg.EgModified = false;
    form->close();
  };
}

const QByteArray kChannels =
    "Channel Table Name,Chan\r\nDescription,d\r\n1,UHF, 21, 474012500, 49, 8000000\r\n";
const QByteArray kCables =
    "Cable Model Name,Cab\r\nDescription,\r\nPropagation Velocity,240000000\r\n"
    "1, 100, .253\r\n2, 200.5, .5\r\n";
const QByteArray kTransducers =
    "Transducer Name,Iso\r\nDescription,\r\nUnit,dBuV/m\r\nType,Isotropic\r\n"
    "1, 1000000, 1.125, 2, 3\r\n2, 2000000, 4, 5, 6\r\n";
const QByteArray kLimitLines =
    "Limit Line Name,Lim\r\nDescription,\r\nX-unit,Hz\r\nX-scaling,Absolute\r\nY-unit,dBm\r\n"
    "1, 1000000,-20.25\r\n2, 2000000,-30\r\n";
const QByteArray kMasks =
    "Emission Mask Name,Win\r\nDescription,\r\nTV Standard,ISDB-T\r\n"
    "Range Start [Hz],-5000000, 3000000\r\nRange Stop [Hz],-3000000, 5000000\r\n"
    "RBW [Hz], 10000, 10000\r\nLimit check mode,Ref (Channel),Abs\r\n"
    "Limit Start Abs, 0,-30.25\r\nLimit Stop Abs, 0,-40.75\r\n"
    "Limit Start Rel, 0, 0\r\nLimit Stop Rel, 0, 0\r\n";

const Case kCases[] = {
    {6, "Chan.csv", kChannels, Channels},
    {0, "Cab.csv", kCables, Cables},
    {3, "Iso.csv", kTransducers, Transducers},
    {1, "Lim.csv", kLimitLines, LimitLines},
    {13, "Tv.csv",
     "Limit Table Name,Tv\r\nDescription,\r\nTV Standard,DVB-T/H\r\n"
     "Power/Level Lower Limit, 40.25,dBm\r\nPower/Level Upper Limit, 80.75,dBm\r\n"
     "Crest Factor High, 29.75\r\nCrest Factor Low, 0.25\r\n"
     "Carrier Freq Offset Lower Limit,-999998.6\r\nCarrier Freq Offset Upper Limit, 999998.6\r\n"
     "Symbol Rate Offset Lower Limit,-12.25\r\nSymbol Rate Offset Upper Limit, 12.25\r\n"
     "MER (rms) Lower Limit, 30.25\r\nMER (peak) Lower Limit, 20.75\r\n"
     "EVM (rms) Upper Limit, 3.25\r\nEVM (peak) Upper Limit, 9.75\r\n"
     "BER before Viterbi Upper Limit, 0.00225\r\nBER before RS Upper Limit, 0.000175\r\n"
     "Packet Error Ratio Upper Limit, 1.25E-06\r\nPacket Errors Upper Limit, 10\r\n"
     "Demod Unlocked,1\r\nFEC Unlocked,0\r\n",
     LimitTables},
    {23, "Isdb.isdlim", {}, LimitTables, IsdbTable},
    {7, "Chp.chpstd", {}, Standards, ChannelPowerStandard},
    {6, "Chan.chntab", {}, Channels, TableFile(6, kChannels, Channels)},
    {0, "Cab.cblmod", {}, Cables, TableFile(0, kCables, Cables)},
    {3, "Iso.isotrd", {}, Transducers, TableFile(3, kTransducers, Transducers)},
    {1, "Lim.abslim", {}, LimitLines, TableFile(1, kLimitLines, LimitLines)},
    {20, "Win.tvsem", {}, Masks, TableFile(20, kMasks, Masks)},
    {20, "Win.csv", kMasks, Masks},
};

TEST(UnchangedSave, WritesTheBytesItRead) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.file);
    World x;
    const QString in = x.w.t.folder + "in", out = x.w.t.folder + "out";
    QDir().mkpath(in);
    QDir().mkpath(out);
    const QString path = in + "/" + c.file;
    if (c.make)
      c.make(x, path);
    else
      test::WriteFile(path, c.bytes);
    const QByteArray before = test::FileBytes(path);
    ASSERT_FALSE(before.isEmpty());
    x.w.open(c.modelType, path);
    x.w.browseAnswer = out;
    std::unique_ptr<TableEditorDialog> form(c.open(x));
    form->showModeless();
    ASSERT_TRUE(x.w.shownIds().empty()) << x.w.shownIds().front();
    form->BtSave()->click();
    EXPECT_TRUE(x.w.shownIds().empty()) << x.w.shownIds().front();
    const QByteArray after = test::FileBytes(out + "/" + c.file);
    qsizetype at = 0;  // the first byte that differs
    while (at < after.size() && at < before.size() && after[at] == before[at]) ++at;
    EXPECT_EQ(after, before) << "from byte " << at << ": "
                             << after.mid(at, 40).toHex(' ').toStdString() << " | read "
                             << before.mid(at, 40).toHex(' ').toStdString();
    x.w.eg.EgModified = false;
    form->close();
  }
}

// The editor of each table file extension the program ships samples of. A digital-TV profile
// gets a new time stamp with every load (the library's rule), so its saves differ there.
struct SampleKind {
  const char* extension;
  int16_t modelType;
  TableEditorDialog* (*open)(World&);
  bool stamped = false;
};
constexpr SampleKind kSampleKinds[] = {
    {"CBLMOD", 0, Cables},
    {"ABSLIM", 1, LimitLines},
    {"RELLIM", 2, LimitLines},
    {"PRITRD", 3, Transducers},
    {"SECTRD", 4, Transducers},
    {"ISOTRD", 5, Transducers},
    {"CHNTAB", 6, Channels},
    {"CHPSTD", 7, Standards},
    {"OBWSTD", 8, Standards},
    {"TDMSTD", 9, Standards},
    {"DVBSTD", 11, Standards, true},
    {"SEMSTD", 12, Standards},
    {"DVBLIM", 13, LimitTables},
    {"TVSEM", 20, Masks},
    {"ISDSTD", 22, Standards, true},
    {"ISDLIM", 23, LimitTables},
    {"DVBT2STD", 26, Standards, true},
    {"DVBT2LIM", 27, LimitTables},
};

// A profile's bytes with its time stamp (member 4, an unsigned 32-bit number: code 9) zeroed.
QByteArray WithoutTimeStamp(QByteArray bytes) {
  const qsizetype at = bytes.indexOf(QByteArrayView("\x04\x09", 2));
  EXPECT_GE(at, 0) << "no time stamp";
  if (at >= 0) bytes.replace(at + 2, 4, QByteArray(4, '\0'));
  return bytes;
}

// Opens `path` in the editor of `kind` and saves it untouched into `out`: the file written, or ""
// with the messages shown on the way in the trace.
QString OpenAndSave(World& x, const SampleKind& kind, const QString& path, const QString& out) {
  x.w.open(kind.modelType, path);
  x.w.browseAnswer = out;
  std::unique_ptr<TableEditorDialog> form(kind.open(x));
  form->showModeless();
  EXPECT_TRUE(x.w.shownTexts().empty()) << "at open: " << x.w.shownTexts().front().toStdString();
  form->BtSave()->click();
  EXPECT_TRUE(x.w.shownTexts().empty()) << "at save: " << x.w.shownTexts().front().toStdString();
  x.w.eg.EgModified = false;
  form->close();
  const QStringList written = QDir(out).entryList(QDir::Files);
  return written.size() == 1 ? out + "/" + written.front() : QString();
}

// Every table the program ships as a sample (medax_make_fixtures --samples) opens in its editor
// without a message, saves untouched to the bytes it was read from, and the saved file opens
// and saves to the same bytes again.
TEST(UnchangedSave, EveryShippedTableSampleOpensSavesUnchangedAndReopens) {
  const test::TempDir made("vdkview-table-samples");
  const QString samples = test::FolderOf(made);
  ASSERT_EQ(
      QProcess::execute(QStringLiteral(VDK_BIN_DIR "/medax_make_fixtures"), {"--samples", samples}),
      0);
  QStringList tables;
  for (QDirIterator it(samples, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
    const QString file = it.next();
    for (const SampleKind& k : kSampleKinds)
      if (QFileInfo(file).suffix() == QLatin1String(k.extension)) tables << file;
  }
  ASSERT_FALSE(tables.isEmpty());
  for (const QString& path : tables) {
    SCOPED_TRACE(QFileInfo(path).fileName().toStdString());
    const SampleKind& kind =
        *std::find_if(std::begin(kSampleKinds), std::end(kSampleKinds), [&](const SampleKind& k) {
          return QFileInfo(path).suffix() == QLatin1String(k.extension);
        });
    World x;
    const QString once = x.w.t.folder + "once", twice = x.w.t.folder + "twice";
    QDir().mkpath(once);
    QDir().mkpath(twice);
    const auto bytesOf = [&](const QString& file) {
      return kind.stamped ? WithoutTimeStamp(test::FileBytes(file)) : test::FileBytes(file);
    };
    const QByteArray before = bytesOf(path);
    const QString saved = OpenAndSave(x, kind, path, once);
    ASSERT_FALSE(saved.isEmpty()) << "nothing saved";
    const QByteArray after = bytesOf(saved);
    qsizetype at = 0;  // the first byte that differs
    while (at < after.size() && at < before.size() && after[at] == before[at]) ++at;
    EXPECT_EQ(after, before) << "from byte " << at << ": "
                             << after.mid(at, 24).toHex(' ').toStdString() << " | read "
                             << before.mid(at, 24).toHex(' ').toStdString();
    const QString again = OpenAndSave(x, kind, saved, twice);
    ASSERT_FALSE(again.isEmpty()) << "the saved file saved nothing";
    EXPECT_EQ(bytesOf(again), before);
  }
}

// A table file whose extension is upper case (as the instrument and older programs write them),
// opened from its folder, changed and saved into that folder again: the file opened is written,
// after the overwrite question naming it, never a second one beside it with the extension
// lower-cased. Folders of any script.
TEST(UnchangedSave, AChangedTableSavedIntoItsOwnFolderWritesTheFileItWasOpenedFrom) {
  struct Kind {
    const char* file;  // the table's name and the extension as on disk
    int16_t modelType;
    TableEditorDialog* (*open)(World&);
    std::function<void(World&, const QString& path)> make;
  };
  const Kind kinds[] = {
      {"Chan.CHNTAB", 6, Channels, TableFile(6, kChannels, Channels)},
      {"Cab.CBLMOD", 0, Cables, TableFile(0, kCables, Cables)},
      {"Iso.ISOTRD", 3, Transducers, TableFile(3, kTransducers, Transducers)},
      {"Lim.ABSLIM", 1, LimitLines, TableFile(1, kLimitLines, LimitLines)},
      {"Win.TVSEM", 20, Masks, TableFile(20, kMasks, Masks)},
      {"Isdb.ISDLIM", 23, LimitTables, IsdbTable},
      {"Chp.CHPSTD", 7, Standards, ChannelPowerStandard},
      {"Chan.CSV", 6, Channels, [](World&, const QString& p) { test::WriteFile(p, kChannels); }},
  };
  for (const char* folderName : {"Tabellen", "Übergabe Müller", "Документы", "中文 µ°"}) {
    for (const Kind& k : kinds) {
      const QString leaf = QString::fromLatin1(k.file);
      SCOPED_TRACE(QString(QString::fromUtf8(folderName) + "/" + leaf).toStdString());
      World x;
      const QString folder = x.w.t.folder + QString::fromUtf8(folderName);
      QDir().mkpath(folder);
      // Written with the extension the program gives a new file, then named as on the instrument.
      const QString made = folder + "/" + QFileInfo(leaf).completeBaseName() + "." +
                           QFileInfo(leaf).suffix().toLower();
      k.make(x, made);
      const QString path = folder + "/" + leaf;
      ASSERT_TRUE(QFile::rename(made, path));
      ASSERT_EQ(QDir(folder).entryList(QDir::Files), QStringList{leaf});
      x.w.t.presenter->shown.clear();

      x.w.open(k.modelType, path);
      x.w.browseAnswer = folder;
      std::unique_ptr<TableEditorDialog> form(k.open(x));
      form->showModeless();
      ASSERT_TRUE(x.w.shownTexts().empty()) << x.w.shownTexts().front().toStdString();
      form->TbDescr()->setFocus();
      form->TbDescr()->selectAll();
      QTest::keyClicks(form->TbDescr(), "changed 2");
      x.w.t.presenter->script = {kBtYes};  // to the overwrite question
      form->BtSave()->click();
      EXPECT_EQ(x.w.shownIds(), std::vector<int32_t>{10407});  // "%s Exists\n\nOverwrite?"
      if (!x.w.shownTexts().empty()) {
        EXPECT_TRUE(x.w.shownTexts().front().startsWith(leaf))
            << x.w.shownTexts().front().toStdString();
      }
      EXPECT_FALSE(x.w.eg.EgModified);
      // One file of that name in any case: the one opened, holding the change.
      EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{leaf});
      EXPECT_TRUE(test::FileBytes(path).contains("changed 2"));
      x.w.eg.EgModified = false;
      form->close();
    }
  }
}

}  // namespace
}  // namespace vdk::unchanged_save
