// Any bytes as a table CSV file: the limit-line, channel-table, transducer and cable-model readers
// and the standard line readers over the lines. Nothing may crash; an accepted table holds at
// most the rows of its kind.
#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fakes.h"
#include "modules/editors/cableModelEditor.h"
#include "modules/editors/channelTableEditor.h"
#include "modules/editors/emissionMaskEditor.h"
#include "modules/editors/limitLineFile.h"
#include "modules/editors/limitTable.h"
#include "modules/editors/tableCsv.h"
#include "modules/editors/tests/editor_world.h"
#include "modules/editors/tests/fake_tables.h"
#include "modules/editors/transducerEditor.h"

namespace {

using namespace vdk;

// Feeds arbitrary bytes to the table readers and aborts when a result breaks a size rule, which is
// how the fuzzer learns of it. World serves the limit-line reader and the single-line readers over
// a library kept in memory, and Editors holds the three table editors. Both are built on the first
// input and reused, so an input must not depend on state left by the one before. A refused input
// is a normal outcome.
struct World {
  World() {
    csv.nameLabelId = [] { return 12823; };
    csv.isValidTableName = [](const QString& n) { return !n.isEmpty() && n.size() <= 33; };
    eg.EgInitLists(t->lang, 7);
    eg.EgInitLists(t->lang, 13);
    eg.EgInitLists(t->lang, 20);
  }
  test::TableTexts table;
  test::TestShell t{kProgramType, {}, &table};
  EditorGeneral eg;
  TableCsv csv{t->msg, t->lang, eg};
  test::FakeTableLibrary lib;
  LimitLineFiles files{t->msg, t->lang, csv, lib};
};

// The three editors, each opened for its kind.
struct Editors {
  // Each editor is built right after w is opened for its kind: 6 for channel tables, 0 for cable
  // models, 3 for transducers. They share one w, so the kind has to be opened again before each
  // import.
  Editors() {
    w.open(6);
    channel = std::make_unique<ChannelTableEditor>(w.services, w.csv, w.lib, w.fam);
    w.open(0);
    cable = std::make_unique<CableModelEditor>(w.services, w.csv, w.lib, w.fam);
    w.open(3);
    transducer = std::make_unique<TransducerEditor>(w.services, w.csv, w.lib, w.fam);
  }
  test::EditorWorld w;
  std::unique_ptr<ChannelTableEditor> channel;
  std::unique_ptr<CableModelEditor> cable;
  std::unique_ptr<TransducerEditor> transducer;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static World w;
  // The recorded messages would otherwise pile up over the whole run.
  w.t.presenter->shown.clear();
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  EgLimitLineRecord r;
  // The sizes are looked at only for an accepted table; a refused one makes no promise about r
  // here.
  if (w.files.EgReadLimitLineCsvBytes("fuzz.csv", bytes, r, true) &&
      (r.Count() > kLimitLineMaxPoints || r.X.size() != r.Y.size()))
    std::abort();

  static Editors e;
  e.w.t.presenter->shown.clear();
  e.w.open(6);
  // The editors keep a fixed number of rows whatever the file holds, 15 here, 20 for the cable
  // model and 1000 for the transducer.
  if (e.channel->ImportCsvBytes("fuzz.csv", bytes) && e.channel->rows.size() != 15) std::abort();
  e.w.open(0);
  if (e.cable->ImportCsvBytes("fuzz.csv", bytes) && e.cable->rows.size() != 20) std::abort();
  e.w.open(3);
  if (e.transducer->ImportCsvBytes("fuzz.csv", bytes) &&
      (e.transducer->rows.size() != 1000 || e.transducer->filledRows > 1000))
    std::abort();

  // The limit-table and emission-mask readers: a mask holds at most 20 segments.
  {
    LimitTableContent c;
    const LtCsvContext lt{w.t->msg,           w.t->lang,     w.csv,
                          w.eg.EgTvStandards, w.eg.EgYUnits, [](double v, uint8_t) { return v; }};
    LtReadCsvBytes(lt, "fuzz.csv", bytes, c);
    QString name, description;
    uint8_t code = 0;
    Segments segments;
    ClearSegments(segments);
    const SemCsvContext sem{w.t->msg, w.t->lang, w.csv, w.eg.EgStandardTypes, SemMaskCsvLabels()};
    // The answer is not looked at, so the mask check below also runs over whatever a refused text
    // leaves in the segments. They were cleared first, which gives it a defined start.
    SemReadCsvBytes(sem, "fuzz.csv", bytes, name, description, code, segments);
    // The check works on a copy, and the length of the run is taken from that same copy.
    Segments sorted = segments;
    SemCheckMask(sorted, 30000, "30 kHz");
    if (SemValidRun(sorted) > kSemSegments) std::abort();
  }

  const QStringList lines = EgCsvSplitLines(bytes);
  for (QChar sep : {QChar(','), QChar(';')}) {
    // Only the first 64 lines are tried, with both separators, which bounds the time spent on a
    // long input.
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
