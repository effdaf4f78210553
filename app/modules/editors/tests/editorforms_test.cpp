// The windows of the table editors offscreen: a file opens
// into the grid, a typed cell goes through the editor's check, Save writes into the folder a
// scripted browser picks, and the window redraws from the file read back.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

#include "forms/editors/FmEditorCableModel.h"
#include "forms/editors/FmEditorChannelTable.h"
#include "forms/editors/FmEditorLimitLine.h"
#include "forms/editors/FmEditorTransducer.h"
#include "modules/editors/tests/editor_world.h"

namespace vdk {
namespace {

struct EditorFormsTest : ::testing::Test {
  EditorFormsTest() {
    out = w.t.folder + "out";
    QDir().mkpath(out);
    w.browseAnswer = out;
  }
  test::EditorWorld w;
  QString out;
};

TEST_F(EditorFormsTest, ChannelTableWindow) {
  test::WriteFile(
      w.t.folder + "c.csv",
      "Channel Table Name,Chan\r\nDescription,d\r\n1,UHF, 21, 474000000, 49, 8000000\r\n");
  w.open(6, w.t.folder + "c.csv");
  FmEditorChannelTable form(*w.t, w.services, w.csv, w.lib, w.fam);
  form.showModeless();
  EXPECT_EQ(form.TbName()->text(), "Chan");
  EXPECT_EQ(form.CbExt()->currentText(), ".CSV");
  EXPECT_EQ(form.Grid()->item(0, 2)->text(), "474");
  // Setting an item's text stands in for typing: the window passes it through the cell check and
  // puts the normalized text back, so 70.9 turns into 70.
  form.Grid()->item(1, 1)->setText("70.9");
  EXPECT_EQ(form.Grid()->item(1, 1)->text(), "70");
  form.Grid()->item(1, 3)->setText("0");  // refused: the text stays
  EXPECT_EQ(w.shownIds(), std::vector<int32_t>{10468});
  form.Grid()->item(1, 3)->setText("2");
  form.Grid()->item(1, 2)->setText("900");
  // The second band now covers channels 70 and 71, right after the first one's last channel 69, so
  // the two do not overlap.
  form.Grid()->item(1, 4)->setText("8");
  form.Grid()->item(3, 0)->setText("gap");  // the check puts the focus on the row above
  form.BtSave()->click();
  // Only the latest id is compared, because the 10468 of the refused count is still in the record.
  EXPECT_EQ(w.shownIds().back(), 10465);
  EXPECT_EQ(form.Grid()->currentRow(), 2);
  EXPECT_EQ(form.Grid()->currentColumn(), 1);
  // Without its name the row is blank again and the gap is gone, which lets the second save below
  // succeed.
  form.Grid()->item(3, 0)->setText("");
  // Keys: Right from the spacing goes to the next band's name, Left back; not past the ends.
  form.Grid()->setCurrentCell(2, 4);
  QTest::keyClick(form.Grid(), Qt::Key_Right);
  EXPECT_EQ(form.Grid()->currentRow(), 3);
  EXPECT_EQ(form.Grid()->currentColumn(), 0);
  QTest::keyClick(form.Grid(), Qt::Key_Left);
  EXPECT_EQ(form.Grid()->currentColumn(), 4);
  // The last cell of the last row: Return has nowhere to go and must leave the focus there.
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

TEST_F(EditorFormsTest, CableModelWindow) {
  test::WriteFile(w.t.folder + "k.KXC", "Cable Model Name,Cab\r\n1,100,.25\r\n");
  w.open(0, w.t.folder + "k.KXC");
  FmEditorCableModel form(*w.t, w.services, w.csv, w.lib, w.fam);
  form.showModeless();
  EXPECT_EQ(form.View(kCableAbsolute)->currentText(), "197700000");
  EXPECT_EQ(form.View(kCableRelative)->count(), 4);
  // Emits the signal of a user's choice; Qt does not send activated when the index is changed from
  // code.
  form.View(kCableRelative)->activated(1);  // the foam polyethylene preset
  // The views follow one another: 239833966 is 0.8 times the speed of light, 299792458 m/s, and 1
  // / 0.8² = 1.5625 is shown as 1.56.
  EXPECT_EQ(form.View(kCableAbsolute)->currentText(), "239833966");
  EXPECT_EQ(form.View(kCableDielectric)->currentText(), "1.56");
  form.Grid()->item(1, 0)->setText("100");  // a duplicate frequency
  EXPECT_EQ(w.shownIds(), std::vector<int32_t>{10467});
  // A frequency below the first row's 100, so the save has something to reorder.
  form.Grid()->item(1, 0)->setText("50");
  form.Grid()->item(1, 1)->setText(".1");
  form.CbExt()->setCurrentIndex(0);
  // setCurrentIndex alone changes the display without emitting activated, so the signal is sent
  // separately to let the form act on the new file type.
  form.CbExt()->activated(0);
  form.BtSave()->click();
  EXPECT_TRUE(QFile::exists(out + "/Cab.cblmod"));
  EXPECT_EQ(form.Grid()->item(0, 0)->text(), "50");  // sorted and read back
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
  // One column for the frequency and three for the values of an isotropic transducer; after the
  // switch to type 0 a single value column remains.
  EXPECT_EQ(form.grid().columnCount(), 4);
  EXPECT_EQ(form.grid().headerData(2, Qt::Horizontal, Qt::DisplayRole), "yTRD (dBuV/m)");
  EXPECT_EQ(form.grid().data(form.grid().index(1, 3), Qt::DisplayRole), "6.00");
  form.CbType()->activated(0);
  EXPECT_EQ(form.grid().columnCount(), 2);
  EXPECT_EQ(form.CbExt()->itemText(0), ".PRITRD");
  // The model reports a refused text by returning false from setData, while accepted ones return
  // true.
  EXPECT_FALSE(form.grid().setData(form.grid().index(2, 0), "x", Qt::EditRole));
  EXPECT_TRUE(form.grid().setData(form.grid().index(2, 0), "500000", Qt::EditRole));
  EXPECT_TRUE(form.grid().setData(form.grid().index(2, 1), "9", Qt::EditRole));
  form.BtSave()->click();
  EXPECT_TRUE(QFile::exists(out + "/Iso.pritrd"));
  // The new point was typed into the third row but lies below 1000000, so it has to come first
  // after the save.
  EXPECT_EQ(form.grid().data(form.grid().index(0, 0), Qt::DisplayRole), "500000");
  form.close();
}

TEST_F(EditorFormsTest, LimitLineWindow) {
  test::WriteFile(w.t.folder + "l.KXL",
                  "Limit Line Name,Lim\r\nX-unit,Hz\r\nX-scaling,Relative\r\nY-unit,dB\r\n"
                  "1,2,1\r\n2,1,2\r\n");
  // Opened as kind 1, but the file says Relative: the scaling read from it decides, and the
  // offered file type becomes .RELLIM.
  w.open(1, w.t.folder + "l.KXL");
  FmEditorLimitLine form(*w.t, w.services, w.files);
  form.showModeless();
  EXPECT_EQ(form.CbXScale()->currentIndex(), 1);
  EXPECT_EQ(form.CbExt()->itemText(0), ".RELLIM");
  EXPECT_EQ(form.CbYUnit()->currentText(), "dB");
  form.CbExt()->activated(0);
  form.BtSave()->click();
  EXPECT_TRUE(QFile::exists(out + "/Lim.rellim"));
  // The file lists x = 2 before x = 1, so a first cell of "1" shows that the points were put in
  // order.
  EXPECT_EQ(form.grid().data(form.grid().index(0, 0), Qt::DisplayRole), "1");
  EXPECT_EQ(form.windowTitle(), "Limit Line Editor - Lim.RELLIM");
  form.close();
}

}  // namespace
}  // namespace vdk
