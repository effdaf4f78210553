// The TV emission-mask editor over the real emission-mask family: a mask written through the
// library's exports opens, is edited, saved as a table file and as CSV and read back; the CSV
// text both ways; refusals that keep the old file; the View points.
#include "modules/editors/emissionMaskEditor.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <algorithm>
#include <bit>
#include <tuple>

#include "modules/editors/converters.h"
#include "modules/editors/tests/editor_world.h"
#include "modules/editors/tests/other_csv_reader.h"
#include "modules/editors/tvTableLibrary.h"

namespace vdk {
namespace {

// Drives the emission-mask editor through the handlers its form would call and checks the boxes,
// the messages and the files that result. writeMask puts a small mask on disk through the library,
// and load opens a file as table kind 20, builds the editor and keeps FormLoad's answer in loaded.
// The answers of the folder browser, the file dialog and the message boxes are set in w before the
// click that needs them, and the shown ids are read from it afterwards. ed is empty until load has
// run; it is built from w and tv, which are declared first and so outlive it.
struct EmissionMaskEditorTest : ::testing::Test {
  EmissionMaskEditorTest() {
    out = w.t.folder + "out";
    QDir().mkpath(out);
  }
  // A TV mask of two segments: -5..-3 MHz the channel reference, 3..5 MHz absolute limits.
  QString writeMask(const QString& file) {
    int16_t st = 0;
    tv.SEMStandardSetType(st, 1);
    tv.SEMStandardSetName(st, "Lib Mask");
    tv.SEMStandardSetDescription(st, "two");
    // Each row holds range start, range stop, limit check mode and one limit, which is written to
    // all four limit fields. The second row gives 3 to 5 MHz, mode 3 and -20 throughout.
    const double rows[2][4] = {{-5e6, -3e6, 1, 0}, {3e6, 5e6, 3, -20}};
    for (int16_t k = 0; k < 2; ++k) {
      tv.SEMStandardSetField(st, SemField::RangeStart, k, rows[k][0]);
      tv.SEMStandardSetField(st, SemField::RangeStop, k, rows[k][1]);
      tv.SEMStandardSetField(st, SemField::RBW, k, 10000);
      tv.SEMStandardSetLimitCheckMode(st, k, static_cast<int16_t>(rows[k][2]));
      for (SemField f : {SemField::LimitStartAbs, SemField::LimitStopAbs, SemField::LimitStartRel,
                         SemField::LimitStopRel})
        tv.SEMStandardSetField(st, f, k, rows[k][3]);
    }
    tv.SEMStandardSetNrOfSegments(st, 2);
    tv.SEMStandardSaveFile(st, w.t.folder + file);
    EXPECT_EQ(st, 0);
    return w.t.folder + file;
  }
  EmissionMaskEditor& load(const QString& file = {}) {
    w.open(20, file);
    ed = std::make_unique<EmissionMaskEditor>(w.services, ".", w.csv, w.lib, tv);
    // A fixed answer keeps the width text in the messages the same for whatever width is asked.
    ed->formatWidth = [](double) { return QStringLiteral("30 kHz"); };
    loaded = ed->FormLoad();
    return *ed;
  }
  test::EditorWorld w;
  TvTableLibrary tv{w.t->libs};
  QString out;
  std::unique_ptr<EmissionMaskEditor> ed;
  bool loaded = false;
};

TEST_F(EmissionMaskEditorTest, OpensEditsSavesAndReadsBack) {
  EmissionMaskEditor& e = load(writeMask("lib.TVSEM"));
  ASSERT_TRUE(loaded);
  EXPECT_EQ(e.name, "Lib Mask");
  // fieldText and FieldValidate count segments from 1 while the segments container counts from 0,
  // so segment 2 here is e.segments[1].
  EXPECT_EQ(e.fieldText(2, SemField::RangeStop), "5000000");
  EXPECT_EQ(e.fieldText(2, SemField::LimitStartAbs), "-20.0");
  EXPECT_EQ(e.fieldText(1, SemField::LimitStartAbs), "0.0");  // written as 0, read as 0
  EXPECT_EQ(e.fieldText(3, SemField::RangeStart), "");
  // A decimal comma is taken as well as a point: "-30,5" is stored as -30.5 and shows as "-30.5"
  // after the save. A unit behind the number, as in "3 MHz", is refused with 10454.
  EXPECT_TRUE(e.FieldValidate(2, SemField::LimitStopAbs, "-30,5"));
  EXPECT_FALSE(e.FieldValidate(2, SemField::RangeStart, "3 MHz"));
  EXPECT_EQ(w.shownIds(), std::vector<int32_t>{10454});
  EXPECT_EQ(e.segments[1].RangeStart, 3e6);  // a refused box leaves the segment

  // A reference segment without limits: the table file holds 0 for them.
  e.segments[0].LimitStartAbs = e.segments[0].LimitStopAbs = SemEmpty();
  e.TbNameChange("MyMask");
  w.browseAnswer = out;
  // Drops the 10454 from the refused box, so the empty list checked below speaks for the save
  // alone.
  w.t.presenter->shown.clear();
  e.BtSaveClick();
  ASSERT_TRUE(QFile::exists(out + "/MyMask.tvsem"));
  EXPECT_TRUE(w.shownIds().empty());
  EXPECT_FALSE(w.eg.EgModified);
  EXPECT_EQ(e.fieldText(2, SemField::LimitStopAbs), "-30.5");
  // The box was empty before the save and shows 0.0 now, so the editor holds what the file gave
  // back and not what was typed.
  EXPECT_EQ(e.fieldText(1, SemField::LimitStartAbs), "0.0");

  e.CbExtClick(1);
  e.BtSaveClick();
  ASSERT_TRUE(QFile::exists(out + "/MyMask.csv"));
  // The loop also covers the segments behind the two of the mask, so reading the CSV file must
  // leave the same width in unused segments.
  for (const SemSegment& g : e.segments) EXPECT_EQ(g.RBW, 10000);
  EXPECT_EQ(e.extIndex, 1);
}

TEST_F(EmissionMaskEditorTest, CsvTextBothWays) {
  EmissionMaskEditor& e = load();
  e.TbNameChange("MASK2");
  // Everything is emptied first, so the limits not set below stay empty and the text shows how an
  // empty limit is written.
  ClearSegments(e.segments);
  e.segments[0].RangeStart = -5e6;
  e.segments[0].RangeStop = -3e6;
  e.segments[0].RBW = 10000;
  e.segments[0].LimitCheckMode = kSemRefPeak;
  e.segments[1].RangeStart = 3e6;
  e.segments[1].RangeStop = 5e6;
  e.segments[1].RBW = 10000;
  e.segments[1].LimitCheckMode = kSemAbsAndRel;
  e.segments[1].LimitStartAbs = -20;
  e.segments[1].LimitStopAbs = -30;
  e.segments[1].LimitStartRel = -40.5;
  w.browseAnswer = out;
  e.CbExtClick(1);
  e.BtSaveClick();
  const QByteArray csv = test::FileBytes(out + "/MASK2.csv");
  // One column per segment follows the label, and the segments not in use get none. A number that
  // is not negative has a blank where the minus sign would stand, as in " 3000000" beside
  // "-5000000". An empty limit is written as 1.7976931348623E+308, and the "Ref (Peak)" segment
  // has it in all four limit lines.
  EXPECT_EQ(csv,
            "Emission Mask Name,MASK2\r\nDescription,\r\nTV Standard,ISDB-T\r\n"
            "Range Start [Hz],-5000000, 3000000\r\nRange Stop [Hz],-3000000, 5000000\r\n"
            "RBW [Hz], 10000, 10000\r\nLimit check mode,Ref (Peak),Abs and Rel\r\n"
            "Limit Start Abs, 1.7976931348623E+308,-20\r\n"
            "Limit Stop Abs, 1.7976931348623E+308,-30\r\n"
            "Limit Start Rel, 1.7976931348623E+308,-40.5\r\n"
            "Limit Stop Rel, 1.7976931348623E+308, 1.7976931348623E+308\r\n");
  // Python's csv module reads the same fields (checked where python3 is there).
  std::ignore = test::OtherCsvReaderAccepts(
      out + "/MASK2.csv",
      "assert rows[0]==['Emission Mask Name','MASK2'],rows\n"
      "assert rows[2]==['TV Standard','ISDB-T'],rows\n"
      "assert [float(v) for v in rows[3][1:]]==[-5e6,3e6],rows\n"
      "assert rows[6]==['Limit check mode','Ref (Peak)','Abs and Rel'],rows\n"
      "assert float(rows[9][2])==-40.5 and float(rows[10][2])>1e308,rows\n"
      "assert len(rows)==11,rows\n");
  // The mask read back: empty limits are empty again.
  EXPECT_TRUE(SemIsEmpty(e.segments[0].LimitStartAbs));
  EXPECT_EQ(e.segments[1].LimitStartRel, -40.5);
  EXPECT_TRUE(SemIsEmpty(e.segments[1].LimitStopRel));

  // The eight segment lines in another order, a decimal comma and ";" give the same table.
  QStringList lines = QString::fromLatin1(csv).split("\r\n");
  // The first three lines are name, description and TV standard. The next eight are the two
  // ranges, the width, the check mode and the four limits; only these change places.
  const QStringList head = lines.mid(0, 3);
  QStringList rows = lines.mid(3, 8);
  std::reverse(rows.begin(), rows.end());
  const QString shuffled = (head + rows).join("\r\n") + "\r\n";
  test::WriteFile(out + "/shuffled.csv", shuffled.toLatin1());
  // The copy has to be taken before the open, which replaces the editor's segments.
  const Segments before = e.segments;
  w.openAnswer = out + "/shuffled.csv";
  e.BtOpenClick();
  // Two segments are in use and the third is empty, so the comparison also covers the empty value.
  // Comparing the bits makes the match exact, with no tolerance for rounding.
  for (int k = 0; k < 3; ++k)
    for (SemField f : kSemFields)
      EXPECT_EQ(std::bit_cast<uint64_t>(SemFieldValue(e.segments[size_t(k)], f)),
                std::bit_cast<uint64_t>(SemFieldValue(before[size_t(k)], f)));

  // what names the case in a failure, text is the whole file, and shown lists the expected message
  // ids in the order they appear.
  struct Bad {
    const char* what;
    QString text;
    std::vector<int32_t> shown;
  };
  const QString header = "Emission Mask Name,BAD\r\nDescription,\r\n";
  QString many = "Range Start [Hz]";
  // A mask holds at most 20 segments, so 21 values are one too many.
  for (int i = 0; i < 21; ++i) many += ",1";
  for (const Bad& b : {
           Bad{"another standard", header + "TV Standard,DVB-T/H\r\n" + rows.join("\r\n"), {10489}},
           Bad{"21 values", header + "TV Standard,ISDB-T\r\n" + many + "\r\n", {10541}},
           Bad{"a missing line", header + "TV Standard,ISDB-T\r\n", {10577}},
           Bad{"LF only", QString(csv).replace("\r\n", "\n"), {10534, 10577}},
       }) {
    w.t.presenter->shown.clear();
    test::WriteFile(out + "/bad.csv", b.text.toLatin1());
    w.openAnswer = out + "/bad.csv";
    // With unsaved changes the open would first ask about them and add its question to the ids
    // compared below.
    w.eg.EgModified = false;
    e.BtOpenClick();
    EXPECT_EQ(w.shownIds(), b.shown) << b.what;
    EXPECT_EQ(e.name, "MASK2") << b.what;  // nothing applied
  }
}

TEST_F(EmissionMaskEditorTest, RefusalsKeepTheOldFile) {
  EmissionMaskEditor& e = load(writeMask("lib.TVSEM"));
  e.TbNameChange("KEEP");
  w.browseAnswer = out;
  e.BtSaveClick();
  const QString path = out + "/KEEP.tvsem";
  const QByteArray before = test::FileBytes(path);
  // An empty result here would let the later comparisons with before pass without proving
  // anything.
  ASSERT_FALSE(before.isEmpty());

  // Wider than the library takes: our checks pass, the library refuses (10636).
  e.segments[0].RangeStart = -1.5e11;
  e.segments[1].RangeStop = 1.5e11;
  // The segments were written directly instead of through a box, so the editor is told of the new
  // ranges here.
  e.RangeChange();
  w.t.presenter->shown.clear();
  // KEEP.tvsem is already there, so the save asks before it overwrites (10407). The Yes carries it
  // on to the library, whose refusal follows as 10636.
  w.t.presenter->script = {kBtYes};
  e.BtSaveClick();
  EXPECT_EQ(w.shownIds(), (std::vector<int32_t>{10407, 10636}));
  EXPECT_EQ(test::FileBytes(path), before);
  EXPECT_TRUE(w.eg.EgModified);

  // A segment with a start but no stop is refused on its stop, its tab shown.
  e.segments[0].RangeStart = -5e6;
  e.segments[1].RangeStop = 5e6;
  // Index 7 is the eighth segment. Its stop stays empty, which makes the pair of range boxes
  // incomplete.
  e.segments[7].RangeStart = 1e6;
  w.t.presenter->shown.clear();
  e.BtSaveClick();
  EXPECT_EQ(w.shownIds(), std::vector<int32_t>{10454});
  EXPECT_EQ(e.tab, 2);
  // The focus request is the segment number counted from 1, times 16, plus the field's number:
  // segment 8 gives 128 plus RangeStop.
  EXPECT_EQ(e.focusRequest, 8 * 16 + static_cast<int>(SemField::RangeStop));
  EXPECT_EQ(test::FileBytes(path), before);

  // Other extensions.
  w.t.presenter->shown.clear();
  w.openAnswer = w.t.folder + "x.SEMSTD";
  test::WriteFile(w.openAnswer, "x");
  // The failed saves left changes behind, so opening first asks about them (10458). No drops them,
  // and only then is the extension refused (10488).
  w.t.presenter->script = {kBtNo};
  e.BtOpenClick();
  EXPECT_EQ(w.shownIds(), (std::vector<int32_t>{10458, 10488}));
  w.t.presenter->shown.clear();
  w.openAnswer = w.t.folder + "OLD.KXU";  // the CSV reader takes it
  test::WriteFile(w.openAnswer, "Emission Mask Name;OLD\r\nTV Standard;ISDB-T\r\n");
  // Clearing the flag leaves out the question about changes, so 10577 is the one message expected.
  w.eg.EgModified = false;
  e.BtOpenClick();
  EXPECT_EQ(w.shownIds(), std::vector<int32_t>{10577});  // its segment lines are missing
}

TEST_F(EmissionMaskEditorTest, ViewGivesThreePointsPerSegment) {
  EmissionMaskEditor& e = load(writeMask("lib.TVSEM"));
  std::vector<EgPreviewRecord> shown;
  // The hook collects the records in place of a preview window, which also shows that one click
  // gives one record.
  e.showPreview = [&](const EgPreviewRecord& p) { shown.push_back(p); };
  e.BtViewClick();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].interpolation, 2);
  ASSERT_EQ(shown[0].curves.size(), 2u);
  // Two segments with three points each make six x values. Index 3 is therefore the first point of
  // the second segment, where the limit is -20.
  EXPECT_EQ(shown[0].x.size(), 6u);
  EXPECT_EQ(shown[0].curves[0][3], -20);
}

TEST_F(EmissionMaskEditorTest, OlderStandardFilesConvertToMasks) {
  // The dispatch needs the converters registered before EgConvertTable can handle kind 20; this
  // test builds no editor.
  EgRegisterTvConverters(w.dispatch, {w.services, w.csv, w.lib, tv, w.t.regional, w.t->str});
  const QByteArray mask =
      "Emission Mask Name,Old\r\nTV Standard,ISDB-T\r\nRange Start [Hz],-5000000,3000000\r\n"
      "Range Stop [Hz],-3000000,5000000\r\nRBW [Hz],1,1\r\n"
      "Limit check mode,Ref (Channel),Abs\r\nLimit Start Abs,0,-20\r\nLimit Stop Abs,0,-20\r\n"
      "Limit Start Rel,0,0\r\nLimit Stop Rel,0,0\r\n";
  test::WriteFile(w.t.folder + "m.KXU", mask);
  EXPECT_TRUE(w.dispatch.EgConvertTable(20, w.t.folder + "m.KXU", out, false));
  // The new file is named after the mask name inside the file, "Old", and not after m.KXU.
  EXPECT_TRUE(QFile::exists(out + "/Old.tvsem"));
  // A file that cannot be read writes nothing.
  test::WriteFile(w.t.folder + "bad.KXU", "Emission Mask Name,Bad\r\n");
  EXPECT_FALSE(w.dispatch.EgConvertTable(20, w.t.folder + "bad.KXU", out, false));
  EXPECT_FALSE(QFile::exists(out + "/Bad.tvsem"));
  // A mask the check refuses (two references) is not written, and nothing is said.
  QByteArray twoRefs = mask;
  // A new name keeps the Old.tvsem of the first conversion from being taken for this one's result.
  twoRefs.replace("Name,Old", "Name,Twice");
  twoRefs.replace("Ref (Channel),Abs", "Ref (Channel),Ref (Channel)");
  test::WriteFile(w.t.folder + "twice.KXU", twoRefs);
  // The count is taken just before the call, because the conversions above may have shown messages
  // of their own.
  const size_t shown = w.shownIds().size();
  EXPECT_FALSE(w.dispatch.EgConvertTable(20, w.t.folder + "twice.KXU", out, false));
  EXPECT_FALSE(QFile::exists(out + "/Twice.tvsem"));
  EXPECT_EQ(w.shownIds().size(), shown);
}

}  // namespace
}  // namespace vdk
