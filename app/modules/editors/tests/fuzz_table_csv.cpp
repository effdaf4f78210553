// Any bytes as a table CSV file: the limit-line reader and the standard line readers over the
// lines. Nothing may crash; an accepted limit line holds at most 1000 points.
#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fakes.h"
#include "modules/editors/limitLineFile.h"
#include "modules/editors/tableCsv.h"
#include "modules/editors/tests/fake_tables.h"

namespace {

using namespace vdk;

struct World {
  World() {
    csv.nameLabelId = [] { return 12823; };
    csv.isValidTableName = [](const QString& n) { return !n.isEmpty() && n.size() <= 33; };
    eg.EgInitLists(t->lang, 7);
    eg.EgInitLists(t->lang, 13);
  }
  test::TableTexts table;
  test::TestShell t{kProgramType, {}, &table};
  EditorGeneral eg;
  TableCsv csv{t->msg, t->lang, eg};
  test::FakeTableLibrary lib;
  LimitLineFiles files{t->msg, t->lang, csv, lib};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static World w;
  w.t.presenter->shown.clear();
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  EgLimitLineRecord r;
  if (w.files.EgReadLimitLineCsvBytes("fuzz.csv", bytes, r, true) &&
      (r.Count() > kLimitLineMaxPoints || r.X.size() != r.Y.size()))
    std::abort();

  const QStringList lines = EgCsvSplitLines(bytes);
  for (QChar sep : {QChar(','), QChar(';')}) {
    for (int i = 0; i < lines.size() && i < 64; ++i) {
      int index = i;
      double d = 0;
      uint8_t b = 0;
      int16_t n = 0;
      QString name, description;
      w.csv.EgCsvReadDouble(lines, d, sep, 12875, index);
      w.csv.EgCsvReadInteger(lines, n, sep, 12875, index);
      w.csv.EgCsvReadRbw(lines, d, sep, 12875, index);
      w.csv.EgCsvReadNonNegative(lines, d, sep, 12875, index);
      w.csv.EgCsvReadStandardType(lines, b, sep, 12875, index);
      w.csv.EgCsvReadTvStandard(lines, b, sep, 12875, index);
      w.csv.EgCsvReadDetector(lines, b, sep, 12875, index);
      w.csv.EgCsvReadOnOff(lines, b, sep, 12875, index);
      w.csv.EgCsvReadUnit(lines, b, sep, 12875, index, true);
      w.csv.EgCsvReadXScale(lines, b, sep, 12876, index, true);
      w.csv.EgCsvReadTransducerType(lines, n, sep, index, true);
      w.csv.EgCsvReadHeader(lines, name, description, sep, true, index);
      if (index < i || index > i + 2) std::abort();
    }
  }
  return 0;
}
