// Filling and scrolling the editors' 1000-row grids in their windows against a bare QTableWidget
// of the same size filled with the same texts (goal: at most 2x): 1000 isotropic transducer rows
// (4 columns) and 1000 limit-line points (2 columns), the grid of the table editors' frame.
#include <QHeaderView>
#include <QImage>
#include <QScrollBar>
#include <QTableView>
#include <QTableWidget>

#include "forms/editors/FmEditorLimitLine.h"
#include "forms/editors/FmEditorTransducer.h"
#include "modules/editors/tests/editor_world.h"
#include "qt_ratio_main.h"

namespace {

using namespace vdk;

constexpr int kRows = 1000;
const QSize kViewSize(640, 480);

// Resizes an editor's window until its grid has the size of the bare table.
void FitGrid(QWidget* form, QAbstractItemView* view) {
  form->resize(form->size() + kViewSize - view->size());
}

// Every page shown in turn, painted into an image: the offscreen platform exposes no window, so
// a repaint alone would draw nothing.
void ScrollThrough(QAbstractItemView* view) {
  QScrollBar* bar = view->verticalScrollBar();
  QImage page(view->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
  for (int v = bar->minimum(); v <= bar->maximum(); v += 20) {
    bar->setValue(v);
    view->viewport()->render(&page);
  }
}

// The texts the editors show: the frequency as a whole number, the other columns with two
// decimals. Argument: the number of columns.
void BM_BareTableWidget(benchmark::State& state) {
  const int columns = static_cast<int>(state.range(0));
  QTableWidget table(kRows, columns);
  table.resize(kViewSize);
  table.show();
  for (auto _ : state) {
    for (int r = 0; r < kRows; ++r) {
      table.setItem(r, 0, new QTableWidgetItem(QString::number((r + 1) * 1000000)));
      for (int c = 1; c < columns; ++c)
        table.setItem(r, c, new QTableWidgetItem(QString::number(r % 50 + c, 'f', 2)));
    }
    ScrollThrough(&table);
  }
}

void BM_TransducerGrid(benchmark::State& state) {
  test::EditorWorld w;
  w.open(5);
  FmEditorTransducer form(*w.t, w.services, w.csv, w.lib, w.fam);
  form.showModeless();
  TransducerEditor& e = form.editor();
  e.CbTypeClick(2);
  form.grid().refresh();
  FitGrid(&form, form.Grid());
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

void BM_LimitLineGrid(benchmark::State& state) {
  test::EditorWorld w;
  w.open(1);
  FmEditorLimitLine form(*w.t, w.services, w.files);
  form.showModeless();
  FitGrid(&form, form.Grid());
  LimitLineEditor& e = form.editor();
  for (auto _ : state) {
    for (int r = 0; r < kRows; ++r) {
      LimitLineEditor::Row& row = e.rows[size_t(r)];
      row.X = (r + 1) * 1E6;
      row.Y = r % 50 + 1;
      row.hasX = row.hasY = true;
    }
    form.grid().refresh();
    ScrollThrough(form.Grid());
  }
  form.editor().services().eg.EgModified = false;
  form.close();
}

BENCHMARK(BM_BareTableWidget)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TransducerGrid)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LimitLineGrid)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunQtWithSummary(argc, argv, [](const bench::Seconds& s) {
    bench::PrintRatio(s, "BM_TransducerGrid", "BM_BareTableWidget/4", "at most 2x");
    bench::PrintRatio(s, "BM_LimitLineGrid", "BM_BareTableWidget/2", "at most 2x");
  });
}
