// Filling and scrolling 1000 isotropic transducer rows in the editor's window against a bare
// QTableWidget of 1000 rows by 4 columns filled with the same texts (goal: at most 2x).
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <QTableWidget>

#include "forms/editors/FmEditorTransducer.h"
#include "modules/editors/tests/editor_world.h"
#include "qt_ratio_main.h"

namespace {

using namespace vdk;

constexpr int kRows = 1000;

void ScrollThrough(QAbstractItemView* view) {
  QScrollBar* bar = view->verticalScrollBar();
  for (int v = bar->minimum(); v <= bar->maximum(); v += 20) {
    bar->setValue(v);
    view->viewport()->repaint();
  }
}

void BM_BareTableWidget(benchmark::State& state) {
  QTableWidget table(kRows, 4);
  table.resize(640, 480);
  table.show();
  for (auto _ : state) {
    for (int r = 0; r < kRows; ++r) {
      table.setItem(r, 0, new QTableWidgetItem(QString::number((r + 1) * 1000000)));
      for (int c = 1; c < 4; ++c)
        table.setItem(r, c, new QTableWidgetItem(QString::number(r % 50 + c, 'f', 2)));
    }
    ScrollThrough(&table);
  }
}

void BM_TransducerGrid(benchmark::State& state) {
  test::EditorWorld w;
  w.open(5);
  FmEditorTransducer form(*w.t, w.services, w.csv, w.lib, w.fam);
  form.resize(640, 480);
  form.showModeless();
  TransducerEditor& e = form.editor();
  e.CbTypeClick(2);
  for (auto _ : state) {
    for (int r = 0; r < kRows; ++r) {
      TransducerRow& row = e.rows[size_t(r)];
      row.value[0] = (r + 1) * 1E6;
      for (int c = 1; c < 4; ++c) row.value[c] = r % 50 + c;
      for (bool& h : row.has) h = true;
    }
    form.grid().refresh();
    ScrollThrough(form.Grid());
  }
  form.editor().services().eg.EgModified = false;
  form.close();
}

BENCHMARK(BM_BareTableWidget)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TransducerGrid)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunQtWithSummary(argc, argv, [](const bench::Seconds& s) {
    bench::PrintRatio(s, "BM_TransducerGrid", "BM_BareTableWidget");
  });
}
