// The table-file editors at their row limit: a file written through the library's family with
// exactly as many rows as the editor holds opens whole; one more row is refused with 10541
// ("Data file contains more lines then maximum") and nothing is taken. The channel-table and
// transducer families hold no more rows than their editors, so no such file of theirs can be
// written (their CSV reads meet one more line: see their editors' tests).
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "modules/editors/cableModelEditor.h"
#include "modules/editors/channelTableEditor.h"
#include "modules/editors/tests/editor_world.h"
#include "modules/editors/transducerEditor.h"

namespace vdk {
namespace {

// Writes a table of `rows` rows of the family into `path`; the library's status.
using WriteRows = std::function<int16_t(test::EditorWorld&, int rows, const QString& path)>;

int16_t WriteCableModel(test::EditorWorld& w, int rows, const QString& path) {
  int16_t st = 0;
  w.fam.Call(st, [&](const MedaxApi& api) {
    api.CableModelClear(&st);
    api.CableModelSetPropagationVelocity(&st, 2.4E8);
    for (int16_t i = 0; i < rows && st == 0; ++i) {
      api.CableModelInsertPoint(&st);
      api.CableModelRowSetFrequency(&st, i, (i + 1) * 10E6);
      api.CableModelRowSetAttenuation(&st, i, 0.01 * (i + 1));
    }
  });
  if (st == 0) w.fam.SetText(st, &MedaxApi::CableModelSetName, "Full");
  if (st == 0) w.fam.File(st, &MedaxApi::CableModelSaveFile, path);
  return st;
}

int16_t WriteChannelTable(test::EditorWorld& w, int rows, const QString& path) {
  int16_t st = 0;
  w.fam.Call(st, [&](const MedaxApi& api) { api.ChannelTableClear(&st); });
  if (st == 0) w.fam.SetText(st, &MedaxApi::ChannelTableSetName, "Full");
  for (int16_t i = 0; i < rows && st == 0; ++i) {
    w.fam.Call(st, [&](const MedaxApi& api) {
      api.ChannelTableInsertBand(&st);
      if (st) return;
      api.ChannelBandSetFirstChannel(&st, i, 10 * i + 1);
      api.ChannelBandSetNumberOfChannels(&st, i, 5);
      api.ChannelBandSetFirstChannelFrequency(&st, i, 100E6 + i * 50E6);
      api.ChannelBandSetSpacing(&st, i, 8E6);
    });
    if (st == 0) w.fam.SetBandName(st, i, QString("B%1").arg(i + 1));
  }
  if (st == 0) w.fam.File(st, &MedaxApi::ChannelTableSaveFile, path);
  return st;
}

int16_t WriteTransducer(test::EditorWorld& w, int rows, const QString& path) {
  int16_t st = 0;
  w.fam.Call(st, [&](const MedaxApi& api) {
    api.TransducerTableClear(&st);
    api.TransducerTableSetUnit(&st, 29);
    api.TransducerTableSetNrOfDirections(&st, 1);
    for (int i = 0; i < rows && st == 0; ++i) {
      api.TransducerPointSetFrequency(&st, (i + 1) * 1E6);
      api.TransducerPointSetxTRD(&st, 1.5);
      api.TransducerTableInsertPoint(&st);
    }
  });
  if (st == 0) w.fam.SetText(st, &MedaxApi::TransducerTableSetName, "Full");
  if (st == 0) w.fam.File(st, &MedaxApi::TransducerTableSaveFile, path);
  return st;
}

// Opens `path` in the editor of `type` as the dispatch does; whether it loaded and the rows
// it took.
template <class Editor>
std::pair<bool, int> Open(test::EditorWorld& w, int16_t type, const QString& path) {
  w.open(type, path);
  Editor e(w.services, w.csv, w.lib, w.fam);
  const bool loaded = e.FormLoad();
  return {loaded, e.filledRows};
}

TEST(TableFileRows, TheEditorsRowCountOpensOneMoreIsRefused) {
  struct Family {
    const char* what;
    int16_t type;
    int rows;  // what the editor holds
    bool libraryHoldsMore;
    const char* file;
    WriteRows write;
    std::function<std::pair<bool, int>(test::EditorWorld&, int16_t, const QString&)> open;
  };
  const Family families[] = {
      {"cable model", 0, 20, true, "full.cblmod", WriteCableModel, Open<CableModelEditor>},
      {"channel table", 6, 15, false, "full.chntab", WriteChannelTable, Open<ChannelTableEditor>},
      {"transducer", 3, kTransducerRows, false, "full.pritrd", WriteTransducer,
       Open<TransducerEditor>},
  };
  for (const Family& f : families) {
    SCOPED_TRACE(f.what);
    test::EditorWorld w;
    w.open(f.type);  // the editor's row count for the type
    ASSERT_EQ(w.eg.EgMaxRows, f.rows);
    const QString path = w.t.folder + f.file;

    ASSERT_EQ(f.write(w, f.rows, path), 0);
    w.t.presenter->shown.clear();
    EXPECT_EQ(f.open(w, f.type, path), std::make_pair(true, f.rows));
    EXPECT_EQ(w.shownIds(), std::vector<int32_t>{});

    const QString more = w.t.folder + "more-" + f.file;
    const bool written = f.write(w, f.rows + 1, more) == 0;
    ASSERT_EQ(written, f.libraryHoldsMore);
    if (!written) continue;
    w.t.presenter->shown.clear();
    EXPECT_FALSE(f.open(w, f.type, more).first);
    EXPECT_EQ(w.shownIds(), std::vector<int32_t>{10541});
  }
}

}  // namespace
}  // namespace vdk
