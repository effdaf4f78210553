// A refused cell in every editor's grid, typed as a user types it into the real window offscreen:
// the program's own message box shows the refusal and is answered with Enter, the window lives
// on with the focus in the refused cell, and the corrected value is taken.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "forms/editors/FmEditorCableModel.h"
#include "forms/editors/FmEditorChannelTable.h"
#include "forms/editors/FmEditorEmissionMask.h"
#include "forms/editors/FmEditorLimitLine.h"
#include "forms/editors/FmEditorLimitTable.h"
#include "forms/editors/FmEditorStandard.h"
#include "forms/editors/FmEditorStandardAdjacent.h"
#include "forms/editors/FmEditorTransducer.h"
#include "forms/shell/FmMessage.h"
#include "modules/editors/standardFiles.h"
#include "modules/editors/tests/editor_world.h"
#include "modules/editors/tvTableLibrary.h"

namespace vdk::grid_refusal {
namespace {

// The message box on screen now, if any.
FmMessage* OpenBox() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* box = qobject_cast<FmMessage*>(w); box && box->isVisible()) return box;
  return nullptr;
}

// The cell's text box of a grid whose cells are edited in place: its open editor, opened by the
// key that starts typing when none is open.
QLineEdit* CellEditor(QAbstractItemView* view, const QModelIndex& index) {
  return qobject_cast<QLineEdit*>(view->indexWidget(index));
}

struct World {
  World() { t->presenter = &boxes; }
  ~World() { t->presenter = nullptr; }
  test::EditorWorld w;
  test::TestShell& t = w.t;
  TvTableLibrary tv{w.t->libs};
  MedaxStandardLibrary std{w.t->libs};
  QtMessagePresenter boxes{*w.t, nullptr, false};
  EgAdjacentRecord adjacent{};
};

// One editor's grid: the window, the refused cell's text box (focused, ready for typing), the
// typed texts and the value taken from the good one.
struct Case {
  const char* name;
  int16_t modelType;
  std::function<StackedDialog*(World&)> open;
  // With `open`, the cell is made current and its editor opened.
  std::function<QLineEdit*(StackedDialog&, bool open)> cell;
  const char* good;
  std::function<QString(World&, StackedDialog&)> taken;
  QString expected;
};

template <class F>
F& As(StackedDialog& d) {
  return static_cast<F&>(d);
}

QLineEdit* GridCell(QAbstractItemView* view, int row, int column, bool open) {
  const QModelIndex index = view->model()->index(row, column);
  if (!open) return CellEditor(view, index);
  view->setFocus();
  view->setCurrentIndex(index);
  if (!CellEditor(view, index)) view->edit(index);
  return CellEditor(view, index);
}

const Case kCases[] = {
    {"channel table", 6,
     [](World& x) -> StackedDialog* {
       return new FmEditorChannelTable(*x.t, x.w.services, x.w.csv, x.w.lib, x.w.fam);
     },
     [](StackedDialog& d, bool open) {
       return GridCell(As<FmEditorChannelTable>(d).Grid(), 0, 1, open);
     },
     "21", [](World&, StackedDialog& d) { return As<FmEditorChannelTable>(d).editor().rows[0][1]; },
     "21"},
    {"cable model", 0,
     [](World& x) -> StackedDialog* {
       return new FmEditorCableModel(*x.t, x.w.services, x.w.csv, x.w.lib, x.w.fam);
     },
     [](StackedDialog& d, bool open) {
       return GridCell(As<FmEditorCableModel>(d).Grid(), 0, 0, open);
     },
     "100", [](World&, StackedDialog& d) { return As<FmEditorCableModel>(d).editor().rows[0][0]; },
     "100"},
    {"transducer", 3,
     [](World& x) -> StackedDialog* {
       return new FmEditorTransducer(*x.t, x.w.services, x.w.csv, x.w.lib, x.w.fam);
     },
     [](StackedDialog& d, bool open) {
       return GridCell(As<FmEditorTransducer>(d).Grid(), 0, 0, open);
     },
     "5e6",
     [](World&, StackedDialog& d) {
       auto& g = As<FmEditorTransducer>(d).grid();
       return g.data(g.index(0, 0), Qt::DisplayRole).toString();
     },
     "5000000"},
    {"limit line", 1,
     [](World& x) -> StackedDialog* {
       return new FmEditorLimitLine(*x.t, x.w.services, x.w.files);
     },
     [](StackedDialog& d, bool open) {
       return GridCell(As<FmEditorLimitLine>(d).Grid(), 0, 0, open);
     },
     "7",
     [](World&, StackedDialog& d) {
       auto& g = As<FmEditorLimitLine>(d).grid();
       return g.data(g.index(0, 0), Qt::DisplayRole).toString();
     },
     "7"},
    {"TV limit table", 23,
     [](World& x) -> StackedDialog* {
       return new FmEditorLimitTable(*x.t, x.w.services, x.w.csv, x.w.lib, x.tv);
     },
     [](StackedDialog& d, bool) { return As<FmEditorLimitTable>(d).box(LtFieldOf("TbMERrmsLow")); },
     "30",
     [](World&, StackedDialog& d) {
       return As<FmEditorLimitTable>(d).editor().t.text[size_t(LtFieldOf("TbMERrmsLow"))];
     },
     "30.0"},
    {"emission mask", 20,
     [](World& x) -> StackedDialog* {
       return new FmEditorEmissionMask(*x.t, x.w.services, x.w.csv, x.w.lib, x.tv);
     },
     [](StackedDialog& d, bool) {
       return As<FmEditorEmissionMask>(d).grid()->box(SemField::RangeStart, 1);
     },
     "-5000000",
     [](World&, StackedDialog& d) {
       return QString::number(As<FmEditorEmissionMask>(d).editor().segments[0].RangeStart, 'f', 0);
     },
     "-5000000"},
    {"standard's mask", 12,
     [](World& x) -> StackedDialog* { return new FmEditorStandard(*x.t, x.w.services, x.std); },
     [](StackedDialog& d, bool open) {
       auto& f = As<FmEditorStandard>(d);
       if (open) f.editor().CbStandardTypeClick("SEM");
       return f.semGrid()->box(SemField::RangeStart, 1);
     },
     "-2000000",
     [](World&, StackedDialog& d) {
       return QString::number(As<FmEditorStandard>(d).editor().model.sem[0].RangeStart, 'f', 0);
     },
     "-2000000"},
    {"standard's adjacent channels", 7,
     [](World& x) -> StackedDialog* { return new fmEditorStandardAdjacent(*x.t, x.adjacent); },
     [](StackedDialog& d, bool) {
       return As<fmEditorStandardAdjacent>(d).box(AdjBox::AbsLimit, 2);
     },
     "-40",
     [](World& x, StackedDialog&) { return QString::number(x.adjacent.AdjChannelAbsLimit[2]); },
     "-40"},
};

TEST(GridRefusal, ARefusedCellKeepsTheFocusAndTheWindow) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    World x;
    x.w.open(c.modelType);
    std::unique_ptr<StackedDialog> owner(c.open(x));
    QPointer<StackedDialog> form = owner.get();
    form->resize(900, 700);
    form->showModeless();
    QApplication::setActiveWindow(form);
    QLineEdit* box = c.cell(*form, true);
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->isVisible());
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, "abc");

    // Every box is answered with Enter a moment after it shows, as a user reads it first.
    QStringList shown;
    QPointer<FmMessage> answering;
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
      FmMessage* m = OpenBox();
      if (!m || m == answering) return;
      answering = m;
      shown << m->LbMsg()->text();
      QTimer::singleShot(30, m, [m] { QTest::keyClick(m, Qt::Key_Return); });
    });
    watcher.start(5);
    QTest::keyClick(box, Qt::Key_Return);
    for (int i = 0; i < 5; ++i) QTest::qWait(5);
    if (form) QApplication::setActiveWindow(form);  // as the desktop gives the window back

    ASSERT_TRUE(form) << "the window was destroyed";
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(shown, QStringList{"Only numeric input allowed in this field"});
    EXPECT_EQ(OpenBox(), nullptr);
    // The focus is in the refused cell, its text kept for correcting.
    QLineEdit* again = c.cell(*form, false);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), again);
    EXPECT_EQ(again->text(), "abc");

    again->selectAll();
    QTest::keyClicks(again, c.good);
    QTest::keyClick(again, Qt::Key_Return);
    QTest::qWait(60);
    EXPECT_EQ(shown.size(), 1) << shown.join(" | ").toStdString();
    EXPECT_EQ(c.taken(x, *form), c.expected);
    x.w.eg.EgModified = false;
    form->close();
  }
}

}  // namespace
}  // namespace vdk::grid_refusal
