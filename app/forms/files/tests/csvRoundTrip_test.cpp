// Sweeps of every fixture and sample dataset of the dataset library saved as CSV under the C locale
// and a comma-decimal one, read by Python's csv module, opened again through File > Open and saved
// once more; the text form beside it and the clipboard; files whose sample rows do not fill the
// axis.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <optional>

#include "forms/files/ExportArea.h"
#include "forms/shell/tests/workspace_fakes.h"
#include "modules/files/file.h"
#include "modules/instrument/datasetViewer.h"
#include "modules/instrument/tests/fake_link.h"
#include "modules/items/value.h"
#include "modules/shell/shell.h"
#include "modules/sweep/swp.h"
#include "modules/sweep/window.h"
#include "tests/fakes.h"
#include "tests/locale_support.h"
#include "tests/qt_support.h"

namespace vdk {
namespace {

// The distribution's Python first: scripts/setup installs its modules there.
QString Python() {
  if (QFile::exists(QStringLiteral("/usr/bin/python3"))) return QStringLiteral("/usr/bin/python3");
  return QStandardPaths::findExecutable(QStringLiteral("python3"));
}

QStringList FileLines(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"));
}

struct CsvRoundTrip : ::testing::Test {
  CsvRoundTrip() {
    t->win.WinInitTable();
    Regional(true);
  }
  // The separators of the program's regional settings: those of a German PC, or of the C locale.
  void Regional(bool german) {
    t.regional.decimal = german ? "," : ".";
    t.regional.list = german ? ";" : ",";
  }
  // The one sweep window other than `other`.
  int16_t OtherSweepWindow(int16_t other) {
    int16_t id = 0;
    for (int16_t w = 1; w <= swp::kWindows; ++w)
      if (w != other && t->win.WinExists(w) && t->win.WinGetKind(w) == swp::kKindSweep) id = w;
    return id;
  }
  // The samples of every y-series of a window's sweeps, as stored.
  std::vector<std::vector<double>> Samples(int16_t winId) {
    std::vector<std::vector<double>> out;
    for (int16_t sw : t->swp.chainOfWindow(winId)) {
      const SwpSwRg rg = t->swp.regOfSweep(sw)->SwRgTab;
      for (const SwpYserie& s : {rg.trace1, rg.trace1Second, rg.trace2, rg.trace2Second}) {
        std::vector<double> v(size_t(std::max(s.pointCount, 0)));
        if (s.samples && s.pointCount > 0) {
          const auto bytes = exports.lib.ReadBlock(s.samples, s.pointCount, sizeof(double));
          if (bytes) std::memcpy(v.data(), bytes->data(), v.size() * sizeof(double));
        }
        out.push_back(v);
      }
    }
    return out;
  }
  test::TempDir data{"vdkview-fixtures"}, samplesData{"vdkview-samples"}, out{"vdkview-csv-round"};
  test::TableTexts table;
  test::TestWorkspace t{kProgramType, VDK_BIN_DIR, &table};
  test::FakeLink link;
  Files files{t->msg, t->lang, t->ini, t->win, t->sb, t->prj, link};
  ExportArea exports{*t, files};
  std::optional<test::GermanLocale> locale;
};

// Lines that cannot come back as they were written: the power meter's power and the TV level are
// results without a setter; the TV channel and preselector lines go to fields the TV analyzer
// does not show.
bool Lossy(const QString& line, QChar sep) {
  static const QStringList labels = {"Power", "Level", "Channel", "Preselector"};
  for (const QString& l : labels)
    if (line.startsWith(l + sep) && qEnvironmentVariableIsEmpty("CSV_SHOW_ALL")) return true;
  return false;
}

// Equal to 15 significant digits.
bool Near(double a, double b) {
  return a == b || std::fabs(a - b) <= 1e-14 * std::max(std::fabs(a), std::fabs(b));
}

// Sample rows: the same text. The x column of a distance in feet comes back from the settings'
// start and stop in feet, which carry fewer digits: it is compared as a number.
bool SameRow(const QString& a, const QString& b, QChar sep) {
  const QStringList fa = a.split(sep), fb = b.split(sep);
  if (fa.size() != fb.size()) return false;
  for (qsizetype i = 0; i < fa.size(); ++i) {
    if (i % 4 != 0) {
      if (fa[i] != fb[i]) return false;
      continue;
    }
    bool okA = false, okB = false;
    const double x = QString(fa[i]).replace(',', '.').toDouble(&okA);
    const double y = QString(fb[i]).replace(',', '.').toDouble(&okB);
    if (okA != okB || (okA && std::fabs(x - y) > 1e-6 * std::max(1.0, std::fabs(x)))) return false;
    if (!okA && fa[i] != fb[i]) return false;
  }
  return true;
}

TEST_F(CsvRoundTrip, FixtureSweepsReadByPythonOpenAgainAndSaveTheSame) {
  const QString python = Python();
  if (python.isEmpty()) GTEST_SKIP() << "python3 is not installed";
  // The fixtures and the sample datasets (the latter saved under names of their own).
  const QString folder = test::FolderOf(data), sampleFolder = test::FolderOf(samplesData);
  ASSERT_EQ(QProcess::execute(QStringLiteral(VDK_BIN_DIR "/medax_make_fixtures"), {folder}), 0);
  ASSERT_EQ(QProcess::execute(QStringLiteral(VDK_BIN_DIR "/medax_make_fixtures"),
                              {"--samples", sampleFolder}),
            0);
  ASSERT_TRUE(t->libs.LibCheckLibraries({kLibKxgen, kLibMedax, kLibKxswp}));
  MedaxDatasetLibrary medax(t->libs);
  DatasetViewer viewer(t->swp, t->win, t->msg, t->prj, t->lang, medax);
  struct Set {
    QString path, base;
  };
  std::vector<Set> sets;
  for (const QString& f : QDir(folder).entryList({QStringLiteral("*.set")}, QDir::Files))
    sets.push_back({folder + "/" + f, QFileInfo(f).baseName()});
  const size_t fixtures = sets.size();
  for (const QString& f : QDir(sampleFolder).entryList({QStringLiteral("*.set")}, QDir::Files))
    sets.push_back({sampleFolder + "/" + f, "sample-" + QFileInfo(f).baseName()});
  ASSERT_GT(fixtures, 0u);
  ASSERT_GT(sets.size(), fixtures);
  for (const bool german : {false, true}) {
    SCOPED_TRACE(german ? "de_DE" : "C");
    if (german) {
      locale.emplace();
      ASSERT_TRUE(locale->active) << "scripts/setup generates de_DE.UTF-8";
    }
    Regional(german);
    const QChar sep = t.regional.list.at(0);
    const QString saved = test::FolderOf(out) + (german ? "de/" : "c/");
    ASSERT_TRUE(QDir().mkpath(saved));
    for (const Set& set : sets) {
      SCOPED_TRACE(set.path.toStdString());
      ASSERT_TRUE(viewer.DvReadDataset(set.path, -1));
      viewer.DvAdaptToDataset();
      const int16_t original = viewer.DvWinId;
      // A name with the separator and a quote, in every sweep.
      const QString name = set.base + sep + "\"q\"";
      for (int16_t sw : t->swp.chainOfWindow(original))
        StoreFieldText(t->swp.regOfSweep(sw)->SwRgTab.title, name);
      const QString first = saved + set.base + ".csv";
      QString reason;
      ASSERT_TRUE(files.saveCsv(first, original, reason)) << reason.toStdString();
      ASSERT_TRUE(files.importCsv(first, false))
          << (t.presenter->shown.empty() ? QString() : t.presenter->shown.back().text)
                 .toStdString();
      const int16_t back = OtherSweepWindow(original);
      ASSERT_NE(back, 0);
      for (int16_t sw : t->swp.chainOfWindow(back))
        EXPECT_EQ(FieldText(t->swp.regOfSweep(sw)->SwRgTab.title).trimmed(), name);
      const auto samples = Samples(back), originals = Samples(original);
      ASSERT_EQ(samples.size(), originals.size());
      for (size_t k = 0; k < samples.size(); ++k) {
        if (samples[k].empty()) continue;  // a series the file does not show
        ASSERT_EQ(samples[k].size(), originals[k].size()) << "series " << k;
        for (size_t i = 0; i < samples[k].size(); ++i)
          EXPECT_PRED2(Near, samples[k][i], originals[k][i]) << "series " << k << " sample " << i;
      }
      const QString second = saved + set.base + ".again";
      ASSERT_TRUE(files.saveCsv(second, back, reason)) << reason.toStdString();
      const QStringList a = FileLines(first), b = FileLines(second);
      ASSERT_EQ(a.size(), b.size());
      const qsizetype header = a.indexOf(QString()) + 2;  // behind the two empty lines
      for (qsizetype i = 0; i < a.size(); ++i)
        if (i <= header ? !Lossy(a[i], sep) && b[i] != a[i] : !SameRow(a[i], b[i], sep))
          ADD_FAILURE() << "line " << i + 1 << ": " << b[i].toStdString() << " for "
                        << a[i].toStdString();
      // The text form: the .txt file (UTF-8, CR LF) and the clipboard (LF) hold the same text,
      // separated by TABs.
      const QString txt = saved + set.base + ".txt";
      ASSERT_TRUE(files.saveText(txt, original, reason)) << reason.toStdString();
      ASSERT_TRUE(exports.csv.ExportTabText({}, original, kCsvToClipboard));
      const QString clip = QGuiApplication::clipboard()->text();
      EXPECT_EQ(QString::fromUtf8(test::FileBytes(txt)).replace("\r\n", "\n"), clip);
      const QString quoted = '"' + QString(name).replace("\"", "\"\"") + '"';
      EXPECT_TRUE(clip.startsWith("Name\t" + quoted + "\t")) << clip.left(40).toStdString();
      t->win.WinClose(back);
      t->win.WinClose(original);
    }
    EXPECT_TRUE(t.presenter->shownIds().empty());
    if (!german) continue;

    QProcess check;
    check.start(
        python,
        {QStringLiteral(VDK_SOURCE_DIR "/app/modules/files/tests/read_sweep_csv.py"), saved});
    ASSERT_TRUE(check.waitForFinished(60000));
    EXPECT_EQ(check.exitCode(), 0) << check.readAllStandardOutput().toStdString()
                                   << check.readAllStandardError().toStdString();
  }
}

// A sweep file cut short (or with rows added) would show every sample at another place: it is
// refused with the CSV load error and leaves no window, whether the cut ends a line or not.
TEST_F(CsvRoundTrip, SampleRowsThatDoNotFillTheAxisAreRefused) {
  const QString folder = test::FolderOf(data), saved = test::FolderOf(out);
  ASSERT_EQ(QProcess::execute(QStringLiteral(VDK_BIN_DIR "/medax_make_fixtures"), {folder}), 0);
  ASSERT_TRUE(t->libs.LibCheckLibraries({kLibKxgen, kLibMedax, kLibKxswp}));
  MedaxDatasetLibrary medax(t->libs);
  DatasetViewer viewer(t->swp, t->win, t->msg, t->prj, t->lang, medax);
  ASSERT_TRUE(viewer.DvReadDataset(folder + "/spectrum.set", -1));
  viewer.DvAdaptToDataset();
  const int16_t original = viewer.DvWinId;
  const QString whole = saved + "whole.csv";
  QString reason;
  ASSERT_TRUE(files.saveCsv(whole, original, reason)) << reason.toStdString();
  const QByteArray bytes = test::FileBytes(whole);
  const QList<QByteArray> lines = bytes.split('\n');
  qsizetype first = 0;  // the first sample row: the first line that starts with a number
  while (first < lines.size() && !(lines[first].size() > 0 && std::isdigit(lines[first][0])))
    ++first;
  ASSERT_LT(first + 40, lines.size());
  const auto upTo = [&](qsizetype n) {  // the file up to and with line n
    QByteArray b;
    for (qsizetype i = 0; i <= n; ++i) b += lines[i] + '\n';
    return b;
  };
  struct Case {
    const char* name;
    QByteArray text;
  } cases[] = {
      {"cut after 39 rows", upTo(first + 38)},
      {"cut inside row 40", upTo(first + 38) + lines[first + 39].left(5)},
      {"a row twice", upTo(first + 1) + bytes.mid(upTo(first).size())},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = saved + "cut.csv";
    test::WriteFile(path, c.text);
    t.presenter->shown.clear();
    EXPECT_FALSE(files.importCsv(path, false));
    EXPECT_EQ(t.presenter->shownIds(), std::vector<int32_t>{10446});
    EXPECT_EQ(OtherSweepWindow(original), 0);  // no window left
  }
  // The whole file still opens.
  EXPECT_TRUE(files.importCsv(whole, false));
}

}  // namespace
}  // namespace vdk
