// The conversion commands: old table kinds and destination names, the batch with its overwrite
// answers and summary, the destination dialog, File > Convert Files, and old datasets converted
// by the real dataset library and loaded again.
#include <gtest/gtest.h>
#include <medax/records.h>

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

#include "forms/files/FmFileConvert.h"
#include "forms/shell/tests/workspace_fakes.h"
#include "modules/codes/model.h"
#include "modules/files/file.h"
#include "modules/files/fileConvert.h"
#include "modules/files/plx3Convert.h"
#include "modules/files/plx3Stage.h"
#include "modules/files/tests/plx3_fixture.h"
#include "modules/instrument/tests/fake_link.h"
#include "modules/shell/lib.h"
#include "modules/shell/shell.h"
#include "modules/sweep/window.h"
#include "tests/fakes.h"
#include "tests/qt_support.h"

namespace vdk {
namespace {

using plx3::fixture::Bytes;
using plx3::fixture::Kxd;
using plx3::fixture::Payload;

// A library that writes a small file for every conversion, or refuses with a status.
class WritingLibrary : public plx3::Plx3Library {
 public:
  // What ConvertDataset reports back: 0 makes it write the file, any other value refuses and
  // writes nothing. BatchAnswersAndSummary sets 6 for a refused dataset.
  int16_t status = 0;
  // Counts refused conversions as well as successful ones, so an unchanged count proves that the
  // library was not called.
  int conversions = 0;
  // The saves do nothing and leave the caller's status as it was; in this fake only ConvertDataset
  // has an effect.
  void SaveIsoAntenna(int16_t&, const Plx3TableRecord&, const Plx3TableRecord&) override {}
  void SaveTraceData(int16_t&, const Plx3TraceRecord&) override {}
  void SaveDataSetInfo(int16_t&, const Plx3TableRecord&) override {}
  void SaveStandard(int16_t&, const Plx3TableRecord&) override {}
  void SaveChannelTable(int16_t&, const Plx3TableRecord&) override {}
  void SaveCableModel(int16_t&, const Plx3TableRecord&) override {}
  void ConvertDataset(int16_t& s, const std::string& path, Plx3SettingsRecord&, Plx3AuxRecord&,
                      Plx3TableRecord&, Plx3TableRecord&, Plx3TableRecord&,
                      Plx3TableRecord&) override {
    ++conversions;
    s = status;
    // The fixed text lets a test tell a converted file from the "OLD ..." contents it put there
    // before. The settings and table records are ignored.
    if (s == 0) test::WriteFile(QString::fromStdString(path), "NEW");
  }
  // Hands out handle 0 for any bytes and keeps none, so FreeBlock has nothing to release.
  uint32_t AllocBlock(plx3::ByteView) override { return 0; }
  void FreeBlock(uint32_t) override {}
};

// An old dataset of a mode, from start to stop.
Bytes Dataset(int mode, double start, double stop) {
  // Nodes 10 and 11 carry the start and stop as doubles, node 25 the mode as one byte. Modes 3 and
  // 8 get no data block; every mode gets a trace block.
  Kxd k;
  k.version = 8;
  k.mode = mode;
  k.node(10, Payload().f64(0, start)).node(11, Payload().f64(0, stop));
  k.node(21, Payload().byte(0, 0)).node(25, Payload().byte(0, static_cast<uint8_t>(mode)));
  if (mode != 3 && mode != 8) k.dataBlocks.push_back(plx3::fixture::Block(0x02, Payload(4)));
  k.traceBlocks.push_back(plx3::fixture::Block(0x0C, Payload(20)));
  return k.bytes();
}

void Write(const QString& path, const Bytes& b) {
  test::WriteFile(path,
                  QByteArrayView(reinterpret_cast<const char*>(b.data()), qsizetype(b.size())));
}

// Runs the commands against a temporary folder, with the file dialogs replaced by functions.
// Members are built in the order they are declared, so `table` has to stay ahead of `t`, and what
// `convert` is given ahead of `convert`.
struct ConvertFixture : ::testing::Test {
  explicit ConvertFixture(QString libraryFolder = {}) : t{kProgramType, libraryFolder, &table} {
    t->win.WinInitTable();
    QDir().mkpath(src);
    // Records title and filter together, so a test can check the wording, or that no dialog was
    // asked for. The answer is whatever `chosen` holds at the time of the call.
    convert.sourceDialog = [this](const QString& title, const QString& filter, const QString&,
                                  const QString&) {
      dialogs.push_back(title + " " + filter);
      return chosen;
    };
    // Accepts at once with the folder `dst`; FileConvertExt stays as it was.
    convert.destinationDialog = [this] {
      state.FileConvertFolder = dst;
      return true;
    };
    QDir().mkpath(dst);
  }
  // Questions and summaries share this list in the order they were shown. It grows until a test
  // clears `t.presenter->shown`, which is why the batch test clears it before each new run.
  std::vector<QString> shown() const { return t.presenter->shownTexts(); }
  test::TableTexts table;
  test::TestWorkspace t;
  test::FakeLink link;
  Files files{t->msg, t->lang, t->ini, t->win, t->sb, t->prj, link};
  ModelTypes model{t->lang, t->regional, t->ini.settings()};
  FileConvertState state;
  WritingLibrary lib;
  // Goes to the fake library. RealLibrary's test builds a converter of its own for the real one.
  plx3::Plx3DatasetConverter datasets{t->msg, lib, {}};
  Plx3Convert convert{t->msg, t->lang, t->sb, model, files, state, datasets};
  QString src = t.folder + "old";
  QString dst = t.folder + "new";
  QStringList chosen;
  std::vector<QString> dialogs;
};

// The type goes in as the menu's kind and comes back refined by the file's content. R.KXL goes in
// as 1, its "X-scaling;Relative" line turns it into 2, and the extension becomes .RELLIM. Without
// a usable answer in the file the plain kind wins: N.KXL goes in as 2 and comes back as 1.
TEST_F(ConvertFixture, OldTableKindsGiveTheDestination) {
  auto text = [&](const QString& name, const QByteArray& body) {
    test::WriteFile(src + "/" + name, body);
    return src + "/" + name;
  };
  // `type` is the value passed in, `refined` the value expected in the same variable afterwards.
  struct Case {
    int16_t type;
    QString file;
    QByteArray body;
    QString target;
    int16_t refined;
  };
  const std::vector<Case> cases = {
      {7, "GSM (900).KXU", "Name;GSM\r\nMeasurement Type;Channel Power\r\n\r\n", "GSM.CHPSTD", 7},
      {7, "W.KXU", "Name,W\r\nMeasurement Type,Occupied Bandwidth\r\n\r\n", "W.OBWSTD", 8},
      {1, "R.KXL", "Name;R\r\nX-scaling;Relative\r\n\r\n", "R.RELLIM", 2},
      {1, "A.KXL", "Name;A\r\nX-scaling;Absolute\r\n\r\n", "A.ABSLIM", 1},
      {2, "N.KXL", "no separator\r\nX-scaling;Relative\r\n\r\n", "N.ABSLIM", 1},
      {3, "T.KXT", "Name;T\r\nUnit;dB\r\n\r\n", "T.SECTRD", 4},
      {3, "P.KXT", "Name;P\r\nUnit;dBuV\r\n\r\n", "P.PRITRD", 3},
      {0, "C.KXC", "", "C.CBLMOD", 0},
      {6, "F.KXF", "", "F.CHNTAB", 6},
      {18, "D.kxd", "", "D.set", 18},
      {4, "missing.KXT", QByteArray(), "missing.PRITRD", 3}};
  for (const Case& c : cases) {
    // A null body means that the file is not written at all, as for missing.KXT. The "" of C.KXC
    // is empty but not null, so that file exists with no content.
    const QString path = c.body.isNull() ? src + "/" + c.file : text(c.file, c.body);
    // A copy, because Plx3TargetFileName writes the refined type back through its argument and the
    // cases are const.
    int16_t type = c.type;
    EXPECT_EQ(convert.Plx3TargetFileName(path, dst, type), dst + "/" + c.target)
        << c.file.toStdString();
    EXPECT_EQ(type, c.refined) << c.file.toStdString();
  }
}

TEST_F(ConvertFixture, BatchAnswersAndSummary) {
  for (const char* name : {"A", "B", "C"}) Write(src + "/" + name + ".KXD", Dataset(1, 1e6, 2e6));
  chosen = {src + "/A.KXD", src + "/B.KXD", src + "/C.KXD"};
  test::WriteFile(dst + "/B.SET", "OLD B");  // another case of the extension is the same file
  test::WriteFile(dst + "/C.set", "OLD C");

  // No for B, Yes for C.
  t.presenter->script = {kBtNo, kBtYes};
  // A.set does not exist yet, so A is converted without a question. The two scripted answers go to
  // B and C, and with the summary that makes three messages.
  convert.Plx3CmdConvertDataset();
  EXPECT_EQ(dialogs.front(), "File Conversion - Source Old Dataset Files (*.KXD)|*.kxd");
  EXPECT_EQ(test::FileBytes(dst + "/A.set"), "NEW");
  EXPECT_EQ(test::FileBytes(dst + "/B.SET"), "OLD B");
  EXPECT_EQ(test::FileBytes(dst + "/C.set"), "NEW");
  ASSERT_EQ(shown().size(), 3u);
  // The question names the file as it is on disk, B.SET, not the B.set the conversion would have
  // made.
  EXPECT_TRUE(shown()[0].startsWith(QDir::toNativeSeparators(dst + "/B.SET") + " Exists"));
  // A declined file still counts in the total: three chosen, one declined, two converted.
  EXPECT_EQ(shown().back(), "Converted 2 of the 3 files successfully.");

  // Yes to All answers once; the later existing files are replaced without a question.
  t.presenter->shown.clear();
  // The first run left A.set behind, so now all three targets exist. The single answer is given at
  // A and covers B and C, leaving one question and the summary.
  t.presenter->script = {kBtYesAll};
  convert.Plx3CmdConvertDataset();
  EXPECT_EQ(shown().size(), 2u);
  EXPECT_EQ(test::FileBytes(dst + "/B.SET"), "NEW");
  EXPECT_EQ(shown().back(), "Converted 3 of the 3 files successfully.");
  // The answer must not outlive its batch, or the next one would overwrite files without asking.
  EXPECT_FALSE(t->msg.MsgYesToAll());

  // No to All skips them silently; Cancel ends the batch but still reports.
  t.presenter->shown.clear();
  t.presenter->script = {kBtNoAll};
  convert.Plx3CmdConvertDataset();
  EXPECT_EQ(shown().back(), "Converted 0 of the 3 files successfully.");
  EXPECT_EQ(shown().size(), 2u);
  t.presenter->shown.clear();
  t.presenter->script = {kBtCancel};
  // The count carries over from the earlier runs, so it is compared with its value before this
  // one.
  const int before = lib.conversions;
  convert.Plx3CmdConvertDataset();
  EXPECT_EQ(lib.conversions, before);
  EXPECT_EQ(shown().back(), "Converted 0 of the 3 files successfully.");

  // A refused dataset is not counted and its old file stays.
  t.presenter->shown.clear();
  lib.status = 6;
  test::WriteFile(dst + "/B.SET", "OLD B");
  t.presenter->script = {kBtYesAll};
  convert.Plx3CmdConvertDataset();
  // Overwriting was allowed here, yet the old content is still there: a failed conversion must not
  // cost the user the existing file.
  EXPECT_EQ(test::FileBytes(dst + "/B.SET"), "OLD B");
  EXPECT_EQ(shown().back(), "Converted 0 of the 3 files successfully.");
  EXPECT_EQ(QDir(dst).entryList(QDir::Files).size(), 3);  // no temporary file left
}

TEST_F(ConvertFixture, TablesGoToTheEditorsConversionMode) {
  test::WriteFile(src + "/R.KXL", "Name;R\r\nX-scaling;Relative\r\n\r\n");
  chosen = {src + "/R.KXL"};
  // Without the editors the command says so and shows no dialog.
  convert.Plx3CmdConvertLimitLine();
  EXPECT_EQ(shown(), std::vector<QString>{"This command is not available yet."});
  EXPECT_TRUE(dialogs.empty());

  t.presenter->shown.clear();
  std::vector<std::tuple<int16_t, QString, QString, bool>> calls;
  // Stands in for the editors. Plx3Converting has to be set while the editor is called and cleared
  // once the command returns; both are checked.
  convert.convertTable = [&](int16_t type, const QString& source, const QString& folder,
                             bool overwrite) {
    calls.emplace_back(type, source, folder, overwrite);
    EXPECT_TRUE(convert.Plx3Converting);
    return true;
  };
  test::WriteFile(dst + "/R.RELLIM", "OLD");
  t.presenter->script = {kBtYes};
  convert.Plx3CmdConvertLimitLine();
  ASSERT_EQ(calls.size(), 1u);
  // The type is 2, refined from the file's relative scaling. `overwrite` is true because R.RELLIM
  // existed and the question was answered with Yes.
  EXPECT_EQ(calls[0], std::make_tuple(int16_t{2}, src + "/R.KXL", dst, true));
  EXPECT_FALSE(convert.Plx3Converting);
  EXPECT_EQ(shown().back(), "Converted 1 of the 1 files successfully.");
}

TEST_F(ConvertFixture, SelectionsAndDestinationTypes) {
  EXPECT_EQ(FileSplitFileList("/a/b.kxd"), QStringList{"/a/b.kxd"});
  const QString several = FileJoinSelection({"/a/b.kxd", "/a/c.kxd"});
  // Several files become the folder followed by the bare names, separated by NUL characters. A
  // single file stays a plain path, and FileSplitFileList has to take both forms.
  EXPECT_EQ(several, QString("/a") + QChar(0) + "b.kxd" + QChar(0) + "c.kxd");
  EXPECT_EQ(FileSplitFileList(several), (QStringList{"/a/b.kxd", "/a/c.kxd"}));

  auto texts = [&](const QString& sources) {
    QStringList out;
    for (const FileConvertType& ty : FileConvertAllowedTypes(t->lang, sources).types)
      out << ty.text;
    return out;
  };
  const QString sweep = FileJoinSelection({"/d/a.swp", "/d/b.csv"});
  EXPECT_EQ(texts(sweep),
            (QStringList{"Sweep Files (*.SWP)", "ASCII Files (*.CSV)", "ASCII Files (*.TXT)",
                         "Graphics Files (*.BMP)", "Graphics Files (*.PCX)",
                         "Graphics Files (*.PNG)", "Windows Metafiles (*.WMF)"}));
  EXPECT_EQ(FileConvertAllowedTypes(t->lang, sweep).shownTextId, 10208);
  // A mixed selection is offered fewer types than sweeps alone, four against seven. An old dataset
  // beside a picture, below, leaves none.
  EXPECT_EQ(texts(FileJoinSelection({"/d/a.set", "/d/b.bmp"})).size(), 4);
  EXPECT_EQ(texts("/d/A.KXD"), QStringList{"Dataset Files (*.SET)"});
  EXPECT_EQ(texts("/d/A.SWP").size(), 7);
  EXPECT_TRUE(texts(FileJoinSelection({"/d/a.kxd", "/d/b.bmp"})).isEmpty());
  EXPECT_TRUE(texts("/d/noext").isEmpty());
}

TEST_F(ConvertFixture, DestinationDialog) {
  state.FileConvertSources = FileJoinSelection({src + "/A.KXD", src + "/B.kxd"});
  {
    FmFileConvert dialog(*t, files, state);
    dialog.showModeless();
    EXPECT_EQ(dialog.CbType()->count(), 1);
    EXPECT_EQ(dialog.CbType()->currentText(), "Dataset Files (*.SET)");
    EXPECT_EQ(dialog.TbDir()->text(), src);
    EXPECT_EQ(state.FileConvertFolder, src);
    // Browse: cancelled, the folder stays; chosen, it is shown.
    QString chosen;
    dialog.browseFolder = [&](const QString&, const QString&) { return chosen; };
    dialog.BtBrowse()->click();
    EXPECT_EQ(dialog.TbDir()->text(), src);
    chosen = dst;
    dialog.BtBrowse()->click();
    EXPECT_EQ(dialog.TbDir()->text(), dst);
    // A missing folder typed with blanks is made and stored without them.
    const QString made = t.folder + "made/deeper";
    dialog.TbDir()->setText("  " + made + " ");
    dialog.BtClose()->click();
    EXPECT_TRUE(QFileInfo(made).isDir());
    EXPECT_EQ(state.FileConvertFolder, made);
    EXPECT_TRUE(state.FileConvertExt.isEmpty());
    EXPECT_FALSE(dialog.isVisible());
  }
  {
    // A folder that cannot be made keeps the dialog open.
    test::WriteFile(t.folder + "file", "x");
    state.FileConvertSources = src + "/a.SWP";
    FmFileConvert dialog(*t, files, state);
    dialog.showModeless();
    EXPECT_EQ(dialog.CbType()->currentText(), "Graphics Files (*.BMP)");
    // Entry 1 is the CSV type, in the order listed in SelectionsAndDestinationTypes; it gives the
    // ".csv" checked at the end.
    dialog.CbType()->setCurrentIndex(1);
    dialog.TbDir()->setText(t.folder + "file/sub");
    dialog.BtClose()->click();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(t.presenter->shown.back().textId, 10433);
    dialog.TbDir()->setText(dst);
    dialog.BtClose()->click();
    EXPECT_EQ(state.FileConvertExt, ".csv");
  }
}

TEST_F(ConvertFixture, ConvertFilesOpensAndSavesEachFile) {
  // Two datasets opened one after the other and saved as CSV in the destination.
  std::vector<QString> opened;
  std::vector<QString> saved;
  // Each opened file gets a new sweep window, made the active one. The test counts the windows
  // afterwards to see that none is left.
  files.openDataset = [&](const QString& path) {
    opened.push_back(QFileInfo(path).fileName());
    bool keep = false;
    const int16_t id = t->win.WinAllocateId(swp::kKindSweep, 3, 0, keep, 0);
    t->win.WinInitRecord(id, swp::kKindSweep, 3, false, {});
    t->win.WinSetActiveId(id);
    return true;
  };
  files.saveCsv = [&](const QString& path, int16_t, QString&) {
    saved.push_back(path);
    test::WriteFile(path, "csv");
    return true;
  };
  test::WriteFile(src + "/a.set", "x");
  test::WriteFile(src + "/b.set", "x");
  FileConvertFiles(
      files, t->win, t->msg, state,
      [&] {
        return QStringList{src + "/a.set", src + "/b.set"};
      },
      [&] {
        state.FileConvertFolder = dst;
        state.FileConvertExt = ".csv";
        return true;
      });
  EXPECT_EQ(opened, (std::vector<QString>{"a.set", "b.set"}));
  EXPECT_TRUE(QFileInfo(dst + "/a.csv").isFile());
  EXPECT_TRUE(QFileInfo(dst + "/b.csv").isFile());
  EXPECT_EQ(t->win.WinCountByKind(0), 0);  // each window closed again
}

// Old datasets converted by the real dataset library load again with their mode's application
// and their frequencies.
struct RealLibrary : ConvertFixture {
  // Passes the folder of the built libraries; the plain fixture leaves it empty.
  RealLibrary() : ConvertFixture(VDK_BIN_DIR) {}
};

TEST_F(RealLibrary, ConvertedDatasetsLoad) {
  ASSERT_TRUE(t->libs.LibCheckLibraries({kLibKxgen, kLibMedax}));
  plx3::MedaxPlx3Library medax(t->libs);
  plx3::Plx3DatasetConverter real(t->msg, medax, {});
  struct Case {
    int mode;
    uint8_t application;
  };
  for (const Case& c : {Case{1, 1}, Case{2, 2}, Case{3, 5}, Case{6, 4}}) {
    SCOPED_TRACE(c.mode);
    const QString source = src + "/m" + QString::number(c.mode) + ".kxd";
    const QString target = dst + "/m" + QString::number(c.mode) + ".set";
    Write(source, Dataset(c.mode, 1e6, 3e6));
    ASSERT_TRUE(real.Plx3ConvertDataset(target, source)) << shown().back().toStdString();
    auto& api = t->libs.medax().api();
    // Keeps the characters alive while `p` points at them; the library takes the address of that
    // pointer.
    const std::string path = target.toStdString();
    const char* p = path.c_str();
    // Starts at a value other than 0, so a call that never sets the status fails the check.
    int16_t status = 77;
    api.DatasetLoadFile(&status, &p);
    ASSERT_EQ(status, 0);
    SwpSuAdminSettings admin{};
    api.DatasetGetAdminSettings(&status, &admin);
    const uint8_t application = admin.instrumentMode;
    EXPECT_EQ(application, c.application);
    if (c.mode != 3) {
      SwpSuFrequencySettings frequency{};
      api.DatasetGetFrequencySettings(&status, &frequency);
      // The unary plus passes the values instead of references to the record's fields.
      EXPECT_EQ(std::pair(+frequency.startFreq, +frequency.stopFreq), std::pair(1e6, 3e6));
    }
    // The queries name no dataset and answer for the loaded one, so each is unloaded before the
    // next mode's file.
    api.DatasetUnloadFile();
  }
  // A mode without a conversion: named, nothing written.
  Write(src + "/TEST.012.kxd", Dataset(8, 1e6, 3e6));
  EXPECT_FALSE(real.Plx3ConvertDataset(dst + "/m8.set", src + "/TEST.012.kxd"));
  // The message drops the dot inside the name: TEST.012.kxd is shown as TEST012.kxd.
  EXPECT_EQ(shown().back(), "Can not convert this dataset TEST012.kxd");
  EXPECT_FALSE(QFileInfo::exists(dst + "/m8.set"));
  // One file for each of the modes 1, 2, 3 and 6; the refused mode 8 added none.
  EXPECT_EQ(QDir(dst).entryList(QDir::Files).size(), 4);
}

}  // namespace
}  // namespace vdk
