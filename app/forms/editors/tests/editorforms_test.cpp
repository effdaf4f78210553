// The windows of the table editors offscreen: a file opens
// into the grid, a typed cell goes through the editor's check, Save writes into the folder a
// scripted browser picks, and the window redraws from the file read back.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <memory>

#include "forms/editors/FmEditorCableModel.h"
#include "forms/editors/FmEditorChannelTable.h"
#include "forms/editors/FmEditorLimitLine.h"
#include "forms/editors/FmEditorTransducer.h"
#include "forms/editors/GridKeys.h"
#include "modules/editors/tests/editor_world.h"
#include "modules/shell/help.h"

namespace vdk {
namespace {

struct EditorFormsTest : ::testing::Test {
  EditorFormsTest() { out = w.saveFolder(); }
  // A channel table named "Chan", described "d", with one band, opened into the editor.
  void OpenChannelTable() {
    test::WriteFile(
        w.t.folder + "c.csv",
        "Channel Table Name,Chan\r\nDescription,d\r\n1,UHF, 21, 474000000, 49, 8000000\r\n");
    w.open(6, w.t.folder + "c.csv");
  }
  test::EditorWorld w;
  QString out;
};

TEST_F(EditorFormsTest, ChannelTableWindow) {
  OpenChannelTable();
  FmEditorChannelTable form(*w.t, w.services, w.csv, w.lib, w.fam);
  form.showModeless();
  EXPECT_EQ(form.TbName()->text(), "Chan");
  EXPECT_EQ(form.TbDescr()->text(), "d");
  EXPECT_EQ(form.CbExt()->currentText(), ".CSV");
  EXPECT_EQ(form.Grid()->item(0, 2)->text(), "474");
  form.Grid()->item(1, 1)->setText("70.9");
  EXPECT_EQ(form.Grid()->item(1, 1)->text(), "70");
  form.Grid()->item(1, 3)->setText("0");  // refused: the text stays
  EXPECT_EQ(w.shownIds(), std::vector<int32_t>{10468});
  form.Grid()->item(1, 3)->setText("2");
  form.Grid()->item(1, 2)->setText("900");
  form.Grid()->item(1, 4)->setText("8");
  form.Grid()->item(3, 0)->setText("gap");  // the check puts the focus on the row above
  form.BtSave()->click();
  EXPECT_EQ(w.shownIds().back(), 10465);
  EXPECT_EQ(form.Grid()->currentRow(), 2);
  EXPECT_EQ(form.Grid()->currentColumn(), 1);
  form.Grid()->item(3, 0)->setText("");
  // Keys: Right from the spacing goes to the next band's name, Left back; not past the ends.
  form.Grid()->setCurrentCell(2, 4);
  QTest::keyClick(form.Grid(), Qt::Key_Right);
  EXPECT_EQ(form.Grid()->currentRow(), 3);
  EXPECT_EQ(form.Grid()->currentColumn(), 0);
  QTest::keyClick(form.Grid(), Qt::Key_Left);
  EXPECT_EQ(form.Grid()->currentColumn(), 4);
  form.Grid()->setCurrentCell(14, 4);
  QTest::keyClick(form.Grid(), Qt::Key_Return);
  EXPECT_EQ(form.Grid()->currentRow(), 14);
  EXPECT_EQ(form.Grid()->currentColumn(), 4);
  form.BtSave()->click();
  EXPECT_TRUE(QFile::exists(out + "/Chan.csv"));
  EXPECT_EQ(form.windowTitle(), "Channel Table Editor - Chan.CSV");
  EXPECT_FALSE(w.eg.EgModified);
  form.close();
}

// Closing an edited table asks to save it; where the save is refused (a band without channels,
// a description the file cannot hold), the window stays open with the edits, by the close box
// and by Escape alike, and the refused field (the name, the description) has the focus. Not
// saving closes it.
TEST_F(EditorFormsTest, AClosedEditorWhoseSaveIsRefusedStaysOpenWithItsEdits) {
  OpenChannelTable();
  FmEditorChannelTable form(*w.t, w.services, w.csv, w.lib, w.fam);
  form.showModeless();
  QApplication::setActiveWindow(&form);
  form.Grid()->item(3, 0)->setText("gap");  // a band name without its channels
  ASSERT_TRUE(w.eg.EgModified);
  w.t.presenter->script = {kBtYes};
  QTest::keyClick(&form, Qt::Key_Escape);
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(w.shownIds().back(), 10465);
  EXPECT_EQ(form.Grid()->item(3, 0)->text(), "gap");
  form.Grid()->item(3, 0)->setText("");
  form.TbDescr()->setFocus();
  form.TbDescr()->selectAll();
  QTest::keyClicks(form.TbDescr(), "one, two");
  form.Grid()->setFocus();
  w.t.presenter->script = {kBtYes};
  form.close();
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(QApplication::focusWidget(), form.TbDescr());
  EXPECT_EQ(form.TbDescr()->text(), "one, two");
  // A name the instrument reserves: the name field takes the focus.
  form.TbDescr()->selectAll();
  QTest::keyClicks(form.TbDescr(), "one two");
  form.TbName()->setFocus();
  form.TbName()->selectAll();
  QTest::keyClicks(form.TbName(), "None");
  form.Grid()->setFocus();
  w.t.presenter->script = {kBtYes};
  form.close();
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(QApplication::focusWidget(), form.TbName());
  EXPECT_EQ(form.TbName()->text(), QStringLiteral("None"));
  EXPECT_TRUE(w.eg.EgModified);
  w.t.presenter->script = {kBtNo};
  form.close();
  EXPECT_FALSE(form.isVisible());
  EXPECT_FALSE(QFile::exists(out + "/Chan.csv"));
}

// At the window's first size every column header of the channel table is shown whole: each
// column is as wide as its header needs, and all of them fit in the grid.
TEST_F(EditorFormsTest, ChannelTableHeadersAreShownWhole) {
  w.open(6);
  FmEditorChannelTable form(*w.t, w.services, w.csv, w.lib, w.fam);
  form.showModeless();
  QCoreApplication::processEvents();
  QHeaderView* header = form.Grid()->horizontalHeader();
  const int margins = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
  int total = 0;
  for (int c = 0; c < header->count(); ++c) {
    const QString text = form.Grid()->horizontalHeaderItem(c)->text();
    EXPECT_GE(header->sectionSize(c), header->fontMetrics().horizontalAdvance(text) + margins)
        << text.toStdString();
    total += header->sectionSize(c);
  }
  EXPECT_LE(header->sectionViewportPosition(header->count() - 1) +
                header->sectionSize(header->count() - 1),
            form.Grid()->viewport()->width());
  EXPECT_LE(total, form.Grid()->viewport()->width());
  form.close();
}

TEST_F(EditorFormsTest, CableModelWindow) {
  test::WriteFile(w.t.folder + "k.KXC", "Cable Model Name,Cab\r\n1,100,.25\r\n");
  w.open(0, w.t.folder + "k.KXC");
  FmEditorCableModel form(*w.t, w.services, w.csv, w.lib, w.fam);
  form.showModeless();
  EXPECT_EQ(form.View(kCableAbsolute)->currentText(), "197700000");
  EXPECT_EQ(form.View(kCableRelative)->count(), 4);
  form.View(kCableRelative)->activated(1);  // the foam polyethylene preset
  EXPECT_EQ(form.View(kCableAbsolute)->currentText(), "239833966");
  EXPECT_EQ(form.View(kCableDielectric)->currentText(), "1.56");
  form.Grid()->item(1, 0)->setText("100");  // a duplicate frequency
  EXPECT_EQ(w.shownIds(), std::vector<int32_t>{10467});
  form.Grid()->item(1, 0)->setText("50");
  form.Grid()->item(1, 1)->setText(".1");
  form.CbExt()->setCurrentIndex(0);
  form.CbExt()->activated(0);
  form.BtSave()->click();
  EXPECT_TRUE(QFile::exists(out + "/Cab.cblmod"));
  EXPECT_EQ(form.Grid()->item(0, 0)->text(), "50");  // sorted and read back
  form.close();
}

// Two blocks of ten rows: rows 11 to 20 at the right, numbered; the keys go from row to row
// across the blocks.
TEST_F(EditorFormsTest, CableModelBlocks) {
  w.open(0);
  FmEditorCableModel form(*w.t, w.services, w.csv, w.lib, w.fam);
  form.showModeless();
  QTableWidget* grid = form.Grid();
  EXPECT_EQ(grid->rowCount(), 10);
  EXPECT_EQ(grid->item(0, 2)->text(), "11");
  EXPECT_EQ(grid->item(9, 2)->text(), "20");
  EXPECT_EQ(FmEditorCableModel::CellOf(10, 1), std::pair(0, 4));
  // Row 12's frequency typed in the right block reaches the editor's row 12.
  grid->item(1, 3)->setText("300");
  EXPECT_EQ(form.editor().rows[11][0], "300");
  struct Case {
    int row, column, key, toRow, toColumn;  // points (0..19) and their columns
  } cases[] = {
      {9, 1, Qt::Key_Return, 10, 0}, {9, 1, Qt::Key_Right, 10, 0}, {10, 0, Qt::Key_Left, 9, 1},
      {9, 0, Qt::Key_Down, 10, 0},   {10, 1, Qt::Key_Up, 9, 1},    {19, 1, Qt::Key_Return, 19, 1},
      {0, 0, Qt::Key_Left, 0, 0},    {0, 1, Qt::Key_Up, 0, 1},     {3, 0, Qt::Key_Right, 3, 1},
  };
  for (const Case& k : cases) {
    const auto [r, c] = FmEditorCableModel::CellOf(k.row, k.column);
    grid->setCurrentCell(r, c);
    QTest::keyClick(grid, static_cast<Qt::Key>(k.key));
    EXPECT_EQ(std::pair(grid->currentRow(), grid->currentColumn()),
              FmEditorCableModel::CellOf(k.toRow, k.toColumn))
        << k.row << "," << k.column << " key " << k.key;
  }
  form.close();
}

TEST_F(EditorFormsTest, TransducerWindow) {
  test::WriteFile(w.t.folder + "t.KXT",
                  "Transducer Name,Iso\r\nUnit,dBuV/m\r\nType,Isotropic\r\n1,1000000,1,2,3\r\n"
                  "2,2000000,4,5,6\r\n");
  w.open(3, w.t.folder + "t.KXT");
  FmEditorTransducer form(*w.t, w.services, w.csv, w.lib, w.fam);
  form.showModeless();
  EXPECT_EQ(form.CbType()->currentIndex(), 2);
  EXPECT_EQ(form.grid().columnCount(), 4);
  EXPECT_EQ(form.grid().headerData(2, Qt::Horizontal, Qt::DisplayRole), "yTRD (dBuV/m)");
  EXPECT_EQ(form.grid().data(form.grid().index(1, 3), Qt::DisplayRole), "6.00");
  EXPECT_EQ(form.grid().headerData(0, Qt::Vertical, Qt::DisplayRole).toString(), "1");
  form.CbType()->activated(0);
  EXPECT_EQ(form.grid().columnCount(), 2);
  EXPECT_EQ(form.CbExt()->itemText(0), ".PRITRD");
  EXPECT_FALSE(form.grid().setData(form.grid().index(2, 0), "x", Qt::EditRole));
  EXPECT_TRUE(form.grid().setData(form.grid().index(2, 0), "500000", Qt::EditRole));
  EXPECT_TRUE(form.grid().setData(form.grid().index(2, 1), "9", Qt::EditRole));
  form.BtSave()->click();
  EXPECT_TRUE(QFile::exists(out + "/Iso.pritrd"));
  EXPECT_EQ(form.grid().data(form.grid().index(0, 0), Qt::DisplayRole), "500000");
  form.close();
}

// The transducer grid's keys, in the cell's editor or on the grid: across rows with Enter, Right
// and Left, by a row with Up and Down, and Page Up / Page Down to the first or last line shown
// and from there by a page; a refused entry keeps the focus.
TEST_F(EditorFormsTest, TransducerGridKeys) {
  test::WriteFile(w.t.folder + "t.KXT",
                  "Transducer Name,Iso\r\nUnit,dBuV/m\r\nType,Isotropic\r\n1,1000000,1,2,3\r\n"
                  "2,2000000,4,5,6\r\n");
  w.open(3, w.t.folder + "t.KXT");
  FmEditorTransducer form(*w.t, w.services, w.csv, w.lib, w.fam);
  form.resize(700, 500);
  form.showModeless();
  QTableView* grid = form.Grid();
  const auto at = [grid](int r, int c) {
    grid->setCurrentIndex(grid->model()->index(r, c));
    grid->scrollTo(grid->currentIndex());
  };
  const auto press = [grid](int key) {
    QWidget* editor = grid->indexWidget(grid->currentIndex());
    QTest::keyClick(editor ? editor : grid, static_cast<Qt::Key>(key));
  };
  const auto cell = [grid] {
    return std::pair{grid->currentIndex().row(), grid->currentIndex().column()};
  };
  struct Case {
    int r, c, key, toR, toC;
  } cases[] = {
      {0, 0, Qt::Key_Return, 0, 1}, {0, 3, Qt::Key_Right, 1, 0},
      {1, 0, Qt::Key_Left, 0, 3},   {0, 2, Qt::Key_Left, 0, 1},
      {0, 0, Qt::Key_Left, 0, 0},   {999, 3, Qt::Key_Enter, 999, 3},
      {4, 2, Qt::Key_Down, 5, 2},   {4, 2, Qt::Key_Up, 3, 2},
      {0, 1, Qt::Key_Up, 0, 1},     {999, 1, Qt::Key_Down, 999, 1},
      {0, 1, Qt::Key_PageUp, 0, 1}, {999, 0, Qt::Key_PageDown, 999, 0},
  };
  for (const Case& k : cases) {
    at(k.r, k.c);
    press(k.key);
    EXPECT_EQ(cell(), std::pair(k.toR, k.toC)) << k.r << "," << k.c << " key " << k.key;
  }
  // Page keys: to the last line shown, then a page further with the focus on the last line.
  at(0, 1);
  const int lines = grid->rowAt(grid->viewport()->height() - 1);
  ASSERT_GT(lines, 3);
  at(2, 1);
  press(Qt::Key_PageDown);
  const int bottom = cell().first;
  EXPECT_GE(bottom, lines - 1);
  EXPECT_EQ(grid->rowAt(0), 0);  // not scrolled
  press(Qt::Key_PageDown);
  EXPECT_EQ(cell().first, 2 * bottom + 1);
  EXPECT_EQ(cell().second, 1);
  press(Qt::Key_PageUp);  // to the first line shown
  const int top = grid->rowAt(0);
  EXPECT_EQ(cell().first, top);
  EXPECT_EQ(top, bottom + 1);
  press(Qt::Key_PageUp);  // a page back, shown on the first line
  EXPECT_EQ(cell().first, top - (bottom + 1));
  EXPECT_EQ(grid->rowAt(0), cell().first);
  // Near the end a page reaches the last row.
  at(990, 0);
  press(Qt::Key_PageDown);
  press(Qt::Key_PageDown);
  EXPECT_EQ(cell().first, 999);

  // Enter in a refused cell: 10454, the focus stays; corrected, Enter goes on.
  at(5, 0);
  auto* editor = qobject_cast<QLineEdit*>(grid->indexWidget(grid->currentIndex()));
  ASSERT_NE(editor, nullptr);
  editor->setText("x");
  press(Qt::Key_Return);
  EXPECT_EQ(w.shownIds(), std::vector<int32_t>{10454});
  EXPECT_EQ(cell(), std::pair(5, 0));
  editor = qobject_cast<QLineEdit*>(grid->indexWidget(grid->currentIndex()));
  ASSERT_NE(editor, nullptr);
  editor->setText("7e6");
  press(Qt::Key_Return);
  EXPECT_EQ(cell(), std::pair(5, 1));
  EXPECT_EQ(form.grid().data(form.grid().index(5, 0), Qt::DisplayRole), "7000000");
  form.close();
}

// One rule for the grids' keys: the next or previous cell across rows, a row up or down, never
// past the reachable rows; other keys are not moves.
TEST(GridKeys, TargetsWithinTheReachableRows) {
  struct Case {
    int key, row, column, toRow, toColumn;
  } cases[] = {
      {Qt::Key_Return, 3, 0, 3, 1}, {Qt::Key_Right, 3, 1, 4, 0}, {Qt::Key_Enter, 9, 1, 9, 1},
      {Qt::Key_Left, 3, 1, 3, 0},   {Qt::Key_Left, 3, 0, 2, 1},  {Qt::Key_Left, 2, 0, 2, 0},
      {Qt::Key_Down, 3, 1, 4, 1},   {Qt::Key_Down, 9, 0, 9, 0},  {Qt::Key_Up, 3, 1, 2, 1},
      {Qt::Key_Up, 2, 1, 2, 1},
  };
  for (const Case& k : cases) {
    const auto to = GridKeyTarget(k.key, {k.row, k.column}, 2, 2, 9);  // rows 2..9 reachable
    ASSERT_TRUE(to.has_value()) << k.key;
    EXPECT_EQ(*to, (GridPos{k.toRow, k.toColumn})) << k.row << "," << k.column << " key " << k.key;
  }
  for (int key : {Qt::Key_PageDown, Qt::Key_Tab, Qt::Key_A, Qt::Key_Home})
    EXPECT_FALSE(GridKeyTarget(key, {3, 0}, 2, 0, 9).has_value()) << key;
}

// The limit line's keys move among the lines shown and never scroll; a refused entry keeps the
// focus.
TEST_F(EditorFormsTest, LimitLineGridKeys) {
  test::WriteFile(w.t.folder + "l.csv",
                  "Limit Line Name,L\r\nX-unit,Hz\r\nX-scaling,Absolute\r\nY-unit,dBm\r\n"
                  "1,1,1\r\n2,2,2\r\n");
  w.open(1, w.t.folder + "l.csv");
  FmEditorLimitLine form(*w.t, w.services, w.files);
  form.resize(600, 500);
  form.showModeless();
  QTableView* grid = form.Grid();
  const auto at = [grid](int r, int c) {
    grid->scrollTo(grid->model()->index(r, c), QAbstractItemView::PositionAtTop);
    grid->setCurrentIndex(grid->model()->index(r, c));
  };
  const auto press = [grid](int key) {
    QWidget* editor = grid->indexWidget(grid->currentIndex());
    QTest::keyClick(editor ? editor : grid, static_cast<Qt::Key>(key));
  };
  const auto cell = [grid] {
    return std::pair{grid->currentIndex().row(), grid->currentIndex().column()};
  };
  at(500, 0);
  const int top = grid->rowAt(0);
  ASSERT_EQ(top, 500);
  int bottom = top;
  while (grid->rowViewportPosition(bottom + 1) + grid->rowHeight(bottom + 1) <=
         grid->viewport()->height())
    ++bottom;
  ASSERT_GT(bottom, top + 3);
  struct Case {
    int r, c, key, toR, toC;
  } cases[] = {
      {top, 0, Qt::Key_Return, top, 1},
      {top, 1, Qt::Key_Right, top + 1, 0},
      {top + 1, 0, Qt::Key_Left, top, 1},
      {top, 0, Qt::Key_Left, top, 0},  // the first line shown: no row above is reached
      {top, 0, Qt::Key_Up, top, 0},
      {top + 2, 1, Qt::Key_Down, top + 3, 1},
      {bottom, 1, Qt::Key_Down, bottom, 1},  // the last line shown: nothing
      {bottom, 1, Qt::Key_Return, bottom, 1},
      {top + 2, 0, Qt::Key_PageDown, top + 2, 0},
      {top + 2, 0, Qt::Key_PageUp, top + 2, 0},
  };
  for (const Case& k : cases) {
    grid->setCurrentIndex(grid->model()->index(k.r, k.c));
    press(k.key);
    EXPECT_EQ(cell(), std::pair(k.toR, k.toC)) << k.r << "," << k.c << " key " << k.key;
    EXPECT_EQ(grid->rowAt(0), top) << "scrolled by key " << k.key;
  }

  // A refused x stays with the focus; corrected, Enter goes on to y.
  at(0, 0);
  auto* editor = qobject_cast<QLineEdit*>(grid->indexWidget(grid->currentIndex()));
  ASSERT_NE(editor, nullptr);
  editor->setText("1x");
  press(Qt::Key_Return);
  EXPECT_EQ(w.shownIds(), std::vector<int32_t>{10454});
  EXPECT_EQ(cell(), std::pair(0, 0));
  editor = qobject_cast<QLineEdit*>(grid->indexWidget(grid->currentIndex()));
  ASSERT_NE(editor, nullptr);
  editor->setText("5");
  press(Qt::Key_Return);
  EXPECT_EQ(cell(), std::pair(0, 1));
  EXPECT_EQ(form.grid().data(form.grid().index(0, 0), Qt::DisplayRole), "5");
  w.eg.EgModified = false;
  form.close();
}

// Sort and New show the grid from its first row again (the scroll position goes back to 0).
TEST_F(EditorFormsTest, SortAndNewShowTheFirstRow) {
  test::WriteFile(w.t.folder + "l.csv",
                  "Limit Line Name,L\r\nX-unit,Hz\r\nX-scaling,Absolute\r\nY-unit,dBm\r\n"
                  "1,2,1\r\n2,1,2\r\n");
  for (const char* button : {"BtSort", "BtNew"}) {
    SCOPED_TRACE(button);
    w.open(1, w.t.folder + "l.csv");
    FmEditorLimitLine form(*w.t, w.services, w.files);
    form.resize(600, 500);
    form.showModeless();
    QTableView* grid = form.Grid();
    grid->scrollTo(grid->model()->index(500, 0), QAbstractItemView::PositionAtTop);
    ASSERT_EQ(grid->rowAt(0), 500);
    form.findChild<QPushButton*>(button)->click();
    EXPECT_EQ(grid->rowAt(0), 0);
    w.eg.EgModified = false;
    form.close();
  }
}

// A typed cell is a change: New, Open and Close ask 10458 (No here) without checking the cell;
// Save, Sort and View check it once, and a refusal stops them with the text kept for correcting.
TEST_F(EditorFormsTest, OnlySaveSortAndViewCheckTheCellBeingEdited) {
  test::WriteFile(w.t.folder + "l.csv",
                  "Limit Line Name,L\r\nX-unit,Hz\r\nX-scaling,Absolute\r\nY-unit,dBm\r\n"
                  "1,2,1\r\n2,1,2\r\n");
  struct Case {
    const char* button;
    std::vector<int32_t> shown;
  } cases[] = {{"BtNew", {10458}},  {"BtOpen", {10458}}, {"BtClose", {10458}},
               {"BtSort", {10454}}, {"BtSave", {10454}}, {"BtView", {10454}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    w.open(1, w.t.folder + "l.csv");
    FmEditorLimitLine form(*w.t, w.services, w.files);
    form.showModeless();
    QApplication::setActiveWindow(&form);
    QTableView* grid = form.Grid();
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(0, 1));
    auto* editor = qobject_cast<QLineEdit*>(grid->indexWidget(grid->currentIndex()));
    ASSERT_NE(editor, nullptr);
    editor->setFocus();
    QTest::keyClicks(editor, "x");
    w.t.presenter->shown.clear();
    w.t.presenter->script = {kBtNo};
    QTest::mouseClick(form.findChild<QPushButton*>(c.button), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(w.shownIds(), c.shown);
    if (c.shown.front() == 10454) {
      EXPECT_EQ(grid->currentIndex(), grid->model()->index(0, 1));
      editor = qobject_cast<QLineEdit*>(grid->indexWidget(grid->currentIndex()));
      ASSERT_NE(editor, nullptr);
      EXPECT_EQ(editor->text(), "x");
      EXPECT_TRUE(w.eg.EgModified);
    }
    w.eg.EgModified = false;
    form.close();
  }
}

// The description being edited: Save checks it once and stops; New does not check it.
TEST_F(EditorFormsTest, SaveChecksTheDescriptionBeingEditedOnce) {
  for (const auto& [button, shown] : {std::pair{"BtSave", std::vector<int32_t>{10453}},
                                      std::pair{"BtNew", std::vector<int32_t>{10458}}}) {
    SCOPED_TRACE(button);
    w.open(1);
    FmEditorLimitLine form(*w.t, w.services, w.files);
    form.showModeless();
    QApplication::setActiveWindow(&form);
    form.TbDescr()->setFocus();
    QTest::keyClicks(form.TbDescr(), "a,b");
    w.t.presenter->shown.clear();
    w.t.presenter->script = {kBtNo};
    QTest::mouseClick(form.findChild<QPushButton*>(button), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(w.shownIds(), shown);
    w.eg.EgModified = false;
    form.close();
  }
}

// The two table-cell grids: in the channel table every command checks the cell being edited
// and a refusal stops it; in the cable model only Save and Sort do, and New asks 10458 (No).
TEST_F(EditorFormsTest, WhichCommandsCheckTheCellOfATableGrid) {
  test::WriteFile(
      w.t.folder + "c.csv",
      "Channel Table Name,Chan\r\nDescription,d\r\n1,UHF, 21, 474000000, 49, 8000000\r\n");
  test::WriteFile(w.t.folder + "k.KXC", "Cable Model Name,Cab\r\n1,100,.25\r\n");
  struct Case {
    int16_t type;
    const char* button;
    std::vector<int32_t> shown;
    bool kept;  // the table and the window stay as they were
  } cases[] = {
      {6, "BtNew", {10468}, true},  {6, "BtClose", {10468}, true},  {6, "BtSave", {10468}, true},
      {0, "BtNew", {10458}, false}, {0, "BtClose", {10458}, false}, {0, "BtSave", {10454}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + " " + c.button);
    w.open(c.type, w.t.folder + (c.type == 6 ? "c.csv" : "k.KXC"));
    std::unique_ptr<TableEditorDialog> form;
    QTableWidget* grid = nullptr;
    int column = 0;
    if (c.type == 6) {
      auto* f = new FmEditorChannelTable(*w.t, w.services, w.csv, w.lib, w.fam);
      grid = f->Grid();
      column = 3;  // the first channel: 0 refused
      form.reset(f);
    } else {
      auto* f = new FmEditorCableModel(*w.t, w.services, w.csv, w.lib, w.fam);
      grid = f->Grid();
      form.reset(f);
    }
    form->showModeless();
    QApplication::setActiveWindow(form.get());
    const QString before = grid->item(0, column)->text();
    grid->setFocus();
    grid->setCurrentCell(0, column);
    grid->editItem(grid->item(0, column));
    auto* editor = qobject_cast<QLineEdit*>(grid->indexWidget(grid->currentIndex()));
    ASSERT_NE(editor, nullptr);
    editor->setFocus();
    editor->selectAll();
    QTest::keyClicks(editor, c.type == 6 ? "0" : "x");
    w.t.presenter->shown.clear();
    w.t.presenter->script = {kBtNo};
    QTest::mouseClick(form->findChild<QPushButton*>(c.button), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(w.shownIds(), c.shown);
    EXPECT_EQ(form->isVisible(), c.kept || std::string(c.button) != "BtClose");
    if (c.kept) {
      EXPECT_EQ(form->TbName()->text(), c.type == 6 ? "Chan" : "Cab");
    } else {
      EXPECT_EQ(grid->item(0, column)->text(), std::string(c.button) == "BtNew" ? "" : before);
    }
    w.eg.EgModified = false;
    form->close();
  }
}

// The help context ids of the three windows, control by control.
TEST_F(EditorFormsTest, HelpContextIds) {
  using Ids = std::vector<std::pair<const char*, int32_t>>;
  const Ids buttons = {{"BtNew", 10287},   {"BtOpen", 10285}, {"BtSave", 10286},
                       {"BtClose", 10283}, {"BtSort", 10288}, {"TbDescr", 10302}};
  const auto check = [&buttons](QWidget& form, int32_t window, const Ids& own) {
    EXPECT_EQ(HlpGetId(&form), window) << form.objectName().toStdString();
    Ids all = buttons;
    all.insert(all.end(), own.begin(), own.end());
    for (const auto& [name, id] : all) {
      auto* w = form.findChild<QWidget*>(QString::fromLatin1(name));
      ASSERT_NE(w, nullptr) << name;
      EXPECT_EQ(HlpGetId(w), id) << window << " " << name;
    }
  };
  w.open(3);
  FmEditorTransducer transducer(*w.t, w.services, w.csv, w.lib, w.fam);
  check(transducer, 10153,
        {{"BtView", 10290},
         {"BtDelete", 10292},
         {"TbName", 10309},
         {"CbUnit", 10304},
         {"CbType", 10329},
         {"Grid", 10305},
         {"CbExt", 0}});
  w.open(6);
  FmEditorChannelTable channels(*w.t, w.services, w.csv, w.lib, w.fam);
  check(channels, 10154, {{"TbName", 10310}, {"CbExt", 10310}, {"Grid", 10282}});
  w.open(0);
  FmEditorCableModel cable(*w.t, w.services, w.csv, w.lib, w.fam);
  check(cable, 10153, {{"TbName", 10307}, {"CbExt", 10307}, {"FrProp", 10303}, {"Grid", 10305}});
}

TEST_F(EditorFormsTest, LimitLineWindow) {
  test::WriteFile(w.t.folder + "l.KXL",
                  "Limit Line Name,Lim\r\nX-unit,Hz\r\nX-scaling,Relative\r\nY-unit,dB\r\n"
                  "1,2,1\r\n2,1,2\r\n");
  w.open(1, w.t.folder + "l.KXL");
  FmEditorLimitLine form(*w.t, w.services, w.files);
  form.showModeless();
  EXPECT_EQ(form.CbXScale()->currentIndex(), 1);
  EXPECT_EQ(form.CbExt()->itemText(0), ".RELLIM");
  EXPECT_EQ(form.CbYUnit()->currentText(), "dB");
  form.CbExt()->activated(0);
  form.BtSave()->click();
  EXPECT_TRUE(QFile::exists(out + "/Lim.rellim"));
  EXPECT_EQ(form.grid().data(form.grid().index(0, 0), Qt::DisplayRole), "1");
  EXPECT_EQ(form.windowTitle(), "Limit Line Editor - Lim.RELLIM");
  // The rows as the grid numbers them: from 1.
  EXPECT_EQ(form.Grid()->model()->headerData(0, Qt::Vertical, Qt::DisplayRole).toString(), "1");
  EXPECT_EQ(form.Grid()->model()->headerData(1, Qt::Vertical, Qt::DisplayRole).toString(), "2");
  form.close();
}

}  // namespace
}  // namespace vdk
