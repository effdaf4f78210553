// Python's csv module reads the CSV-form status texts of sweeps read from every fixture dataset
// of the dataset library, with "," and ";" as the separator, and of a register whose values hold
// the separator and a quote: each line is exactly label, value and unit.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include "forms/shell/tests/workspace_fakes.h"
#include "modules/instrument/datasetViewer.h"
#include "modules/items/itemDispatch.h"
#include "modules/items/statusText.h"
#include "modules/shell/shell.h"
#include "tests/fakes.h"

namespace vdk {
namespace {

void Write(const QString& path, const QString& text) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(text.toUtf8());
}

struct CsvFiles {
  QString folder;
  int count = 0;
  // The CSV form of a sweep under both separators, with the labels it must read as.
  void Add(Items& it, int16_t swId, const std::vector<int32_t>& ids) {
    for (const auto& [name, sep] : {std::pair{"comma", ","}, std::pair{"semicolon", ";"}}) {
      const QString text = vlCreateStatusStr(it, swId, kOutputCsv, sep);
      QStringList labels;
      for (int32_t id : ids) labels << it.text(id);
      const QString base = folder + QStringLiteral("/sweep%1.%2").arg(count).arg(name);
      Write(base + ".csv", text);
      Write(base + ".labels", labels.join('\n'));
    }
    ++count;
  }
};

TEST(StatusCsv, PythonReadsEveryLineAsLabelValueAndUnit) {
  const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
  if (python.isEmpty()) GTEST_SKIP() << "python3 is not installed";
  test::TempDir data{"vdkview-fixtures"}, out{"vdkview-status-csv"};
  const QString folder = test::FolderOf(data);
  ASSERT_EQ(QProcess::execute(QStringLiteral(VDK_BIN_DIR "/medax_make_fixtures"), {folder}), 0);
  test::TestWorkspace t{kProgramType, VDK_BIN_DIR};
  ASSERT_TRUE(t->libs.LibCheckLibraries({kLibKxgen, kLibMedax}));
  // Every item, in both lists.
  const std::vector<int32_t> ids = vlItemTable().ids();
  t->nb.SwGetStatusItemLists = [&ids](int16_t, int16_t, std::vector<int32_t>* setup,
                                      std::vector<int32_t>* results) {
    *setup = std::vector<int32_t>(ids.begin(), ids.begin() + ids.size() / 2);
    *results = std::vector<int32_t>(ids.begin() + ids.size() / 2, ids.end());
  };
  CsvFiles files{test::FolderOf(out)};
  MedaxDatasetLibrary medax(t->libs);
  DatasetViewer viewer(t->swp, t->win, t->msg, t->prj, t->lang, medax);
  const QStringList sets = QDir(folder).entryList({QStringLiteral("*.set")}, QDir::Files);
  ASSERT_FALSE(sets.isEmpty());
  for (const QString& file : sets) {
    ASSERT_TRUE(viewer.DvReadDataset(folder + "/" + file, -1)) << file.toStdString();
    viewer.DvAdaptToDataset();
    for (int16_t swId : t->swp.chainOfWindow(viewer.DvWinId)) files.Add(t->items, swId, ids);
    t->win.WinClose(viewer.DvWinId);
  }
  // Values holding the separators and a quote.
  ASSERT_TRUE(viewer.DvReadDataset(folder + "/" + sets[0], -1));
  const int16_t swId = t->swp.chainOfWindow(viewer.DvWinId)[0];
  Register& r = *t->swp.regOfSweep(swId);
  r.RgWCDMADob.scramblingCode[0] = {1, 17, -20.25f};
  std::memcpy(r.SwRgTab.title, "Say \"hi\"; a, b\0", 16);
  files.Add(t->items, swId, ids);
  t.regional.decimal = ",";
  files.Add(t->items, swId, ids);
  t.regional.decimal = ".";
  t->win.WinClose(viewer.DvWinId);

  QProcess check;
  check.start(python, {QStringLiteral(VDK_SOURCE_DIR "/app/modules/items/tests/read_status_csv.py"),
                       files.folder});
  ASSERT_TRUE(check.waitForFinished(60000));
  EXPECT_EQ(check.exitCode(), 0) << check.readAllStandardOutput().toStdString()
                                 << check.readAllStandardError().toStdString();
}

}  // namespace
}  // namespace vdk
