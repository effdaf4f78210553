// The cable-model editor: the velocity views and the cell and point checks as pure functions,
// and the editor on its frame over the real cable-model family: opened, edited, saved, read
// back; refused writes; the CSV text and its reading rules.
#include "modules/editors/cableModelEditor.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "modules/editors/tests/editor_fixture.h"
#include "modules/editors/tests/other_csv_reader.h"

namespace vdk {
namespace {

constexpr double kC = 299792458;

TEST(CableModelChecks, VelocityViews) {
  struct Case {
    int view;
    const char* text;
    int32_t id;
    std::array<const char*, 3> shown;
  };
  const Case cases[] = {
      {kCableRelative, "80     (Foam Polyethelene)", 0, {"239833966", "80", "1.56"}},
      {kCableAbsolute, "1.977E08  (Solid Polyethelene)", 0, {"197700000", "65.9", "2.3"}},
      {kCableRelative, "66", 0, {"197863022", "66", "2.3"}},
      {kCableRelative, "0", 0, {"29979246", "10", "100"}},
      {kCableDielectric, "0,5", 0, {"299792458", "100", "1"}},
      {kCableDielectric, "0", 10462, {}},
      {kCableAbsolute, "fast", 10454, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    double v = 0;
    const EgCheck k = CableVelocityFromView(c.view, c.text, kC, "Relative Dielectric Constant", v);
    EXPECT_EQ(k.textId, c.id);
    if (c.id) {
      EXPECT_EQ(k.focus, kFocusVelocity - c.view);
      continue;
    }
    const auto views = CableVelocityViews(v, kC);
    EXPECT_EQ(views[0], c.shown[0]);
    EXPECT_EQ(views[1], c.shown[1]);
    EXPECT_EQ(views[2], c.shown[2]);
  }
}

TEST(CableModelChecks, CellsAndPoints) {
  CableRows rows(20);
  rows[0] = {"100", "1"};
  QString t = "100";
  EgCheck k = CableCellCheck(rows, 1, 0, t);
  EXPECT_EQ(k.textId, 10467);
  EXPECT_EQ(k.args, (QStringList{"100", "MHz"}));
  EXPECT_EQ(k.focus, 2);
  t = "250000";
  EXPECT_TRUE(CableCellCheck(rows, 1, 0, t).ok());
  EXPECT_EQ(t, "200000");
  t = "1,5";
  EXPECT_TRUE(CableCellCheck(rows, 1, 1, t).ok());
  EXPECT_EQ(t, "1.5");
  t = "-3";
  EXPECT_TRUE(CableCellCheck(rows, 1, 1, t).ok());
  EXPECT_EQ(t, "0");

  struct Case {
    const char* what;
    CableRows rows;
    int32_t id;
    QStringList args;
  };
  const auto make = [](std::initializer_list<CableRow> r) {
    CableRows out(20);
    std::copy(r.begin(), r.end(), out.begin());
    return out;
  };
  const Case cases[] = {
      {"only row 2", make({{}, {"100", "1"}}), 10463, {}},
      {"frequency only in row 3", make({{"1", "1"}, {"2", "1"}, {"3", ""}}), 10465, {" 3"}},
      {"gap", make({{"1", "1"}, {}, {"3", "1"}}), 10465, {" 2"}},
      {"duplicate after a read", make({{"100", "1"}, {"100", "2"}}), 10467, {"100", "MHz"}},
      {"fine", make({{"1", "1"}, {"2", "1"}}), 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CableRows r = c.rows;
    k = CableCheckRows(r);
    EXPECT_EQ(k.textId, c.id);
    EXPECT_EQ(k.args, c.args);
  }
}

struct CableModelEditorTest : test::TableEditorTest<CableModelEditor, 0> {
  QString writeModel(const QString& file) {
    int16_t st = 0;
    w.fam.Call(st, [&](const MedaxApi& api) {
      api.CableModelClear(&st);
      api.CableModelSetPropagationVelocity(&st, 2.4E8);
      for (int16_t i = 0; i < 2; ++i) {
        api.CableModelInsertPoint(&st);
        api.CableModelRowSetFrequency(&st, i, (i + 1) * 100E6);
        api.CableModelRowSetAttenuation(&st, i, 0.25 * (i + 1));
      }
    });
    w.fam.SetText(st, &MedaxApi::CableModelSetName, "RG58");
    w.fam.File(st, &MedaxApi::CableModelSaveFile, w.t.folder + file);
    EXPECT_EQ(st, 0);
    return w.t.folder + file;
  }
};

TEST_F(CableModelEditorTest, OpensEditsSavesAndReadsBack) {
  CableModelEditor& e = load(writeModel("rg.cblmod"));
  ASSERT_TRUE(loaded);
  EXPECT_EQ(e.name, "RG58");
  EXPECT_EQ(e.viewText, (std::array<QString, 3>{"240000000", "80.1", "1.56"}));
  EXPECT_EQ(e.rows[1], (CableRow{"200", "0.5"}));

  // Tabbing through the views changes nothing; an edited view applies when it is left.
  for (int v = 0; v < 3; ++v) EXPECT_TRUE(e.ViewLeave(v));
  EXPECT_EQ(e.velocity, 2.4E8);
  e.ViewChange(kCableRelative, "66");
  EXPECT_TRUE(e.ViewLeave(kCableRelative));
  EXPECT_TRUE(e.ViewLeave(kCableDielectric));
  EXPECT_EQ(e.viewText, (std::array<QString, 3>{"197863022", "66", "2.3"}));
  e.ViewPick(kCableAbsolute, e.presets(kCableAbsolute)[0]);
  EXPECT_EQ(e.viewText[1], "65.9");
  e.ViewChange(kCableDielectric, "0");
  EXPECT_FALSE(e.ViewLeave(kCableDielectric));
  EXPECT_EQ(w.shownTexts(),
            std::vector<QString>{"Relative Dielectric Constant cannot be zero or lower"});
  e.ViewChange(kCableDielectric, "2.3");
  EXPECT_TRUE(e.ViewLeave(kCableDielectric));

  edit(2, 0, "30");  // sorted before the others on save
  edit(2, 1, "0,1");
  e.CellChange(3, 0, "100");
  EXPECT_FALSE(e.CellValidate(3, 0));
  EXPECT_EQ(w.shownIds().back(), 10467);
  e.CellChange(3, 0, "");
  EXPECT_TRUE(e.CellValidate(3, 0));

  w.browseAnswer = out;
  w.t.presenter->shown.clear();
  e.BtSaveClick();
  ASSERT_TRUE(QFile::exists(out + "/RG58.cblmod"));
  EXPECT_TRUE(w.shownIds().empty());
  EXPECT_FALSE(w.eg.EgModified);
  EXPECT_EQ(e.caption, "Cable Model Editor - RG58.CBLMOD");
  CableModelEditor again(w.services, w.csv, w.lib, w.fam);
  ASSERT_TRUE(again.ReadCableModelFile(out + "/RG58.cblmod"));
  EXPECT_EQ(again.rows[0], (CableRow{"30", "0.1"}));
  EXPECT_EQ(again.rows[2], (CableRow{"200", "0.5"}));
  EXPECT_EQ(again.viewText[0], "197677293");
}

TEST_F(CableModelEditorTest, RefusedWritesKeepTheEditsAndTheOldFile) {
  CableModelEditor& e = load(writeModel("rg.cblmod"));
  w.browseAnswer = out;
  e.BtSaveClick();
  const QString target = out + "/RG58.cblmod";
  const QByteArray old = test::FileBytes(target);
  edit(0, 1, "3");
  expectRefusedSaves(target);
  EXPECT_EQ(e.rows[0][1], "3");
  // The library refuses a 33-character name (the name check allows 33).
  const QString longName(33, 'n');
  QFile::copy(target, out + "/" + longName + ".cblmod");
  e.TbNameChange(longName);
  w.t.presenter->shown.clear();
  w.t.presenter->script = {kBtYes};
  e.BtSaveClick();
  EXPECT_EQ(w.shownIds(), (std::vector<int32_t>{10407, 10636}));
  EXPECT_EQ(test::FileBytes(out + "/" + longName + ".cblmod"), old);
  EXPECT_TRUE(w.eg.EgModified);
  // New empties the velocity: Save asks for it.
  w.t.presenter->shown.clear();
  w.t.presenter->script = {kBtNo};
  e.BtNewClick();
  EXPECT_EQ(w.shownIds(), std::vector<int32_t>{10458});
  e.TbNameChange("C");
  edit(0, 0, "1");
  edit(0, 1, "1");
  e.BtSaveClick();
  EXPECT_EQ(w.shownIds().back(), 10454);
  EXPECT_EQ(e.focusRequest, kFocusVelocity);
}

TEST_F(CableModelEditorTest, CsvTextReadBackAndReadingRules) {
  CableModelEditor& e = load(writeModel("rg.cblmod"));
  const QString path = out + "/rg.csv";
  ASSERT_TRUE(e.ExportCsv(path));
  EXPECT_EQ(test::FileBytes(path).toStdString(),
            "Cable Model Name,RG58\r\nDescription,\r\nPropagation Velocity,240000000\r\n"
            "1, 100, .25\r\n2, 200, .5\r\n");
  CableModelEditor back(w.services, w.csv, w.lib, w.fam);
  ASSERT_TRUE(back.ImportCsv(path));
  EXPECT_EQ(back.rows, e.rows);
  EXPECT_EQ(back.viewText, e.viewText);

  struct Case {
    const char* what;
    QByteArray text;
    std::vector<int32_t> shown;
    const char* velocity;  // nullptr: refused
  };
  const QByteArray head = "Cable Model Name;K\r\n";
  QByteArray many = head;
  for (int i = 1; i <= 21; ++i)
    many += QByteArray::number(i) + ";" + QByteArray::number(i) + ";1\r\n";
  const Case cases[] = {
      {"no velocity line, decimal commas", head + "1;1,5;0,25\r\n", {}, "197700000"},
      {"velocity without description",
       head + "Propagation Velocity;1e7\r\n1;1;1\r\n",
       {},
       "29979246"},
      {"velocity too high", head + "Propagation Velocity;4e8\r\n1;1;1\r\n", {10577}, nullptr},
      {"21 points", many, {10577}, nullptr},
      {"rows 1, 2, 4", head + "1;1;1\r\n2;2;1\r\n4;3;1\r\n", {10542, 10577}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    w.t.presenter->shown.clear();
    test::WriteFile(w.t.folder + "k.KXC", c.text);
    EXPECT_EQ(back.ImportCsv(w.t.folder + "k.KXC"), c.velocity != nullptr);
    EXPECT_EQ(w.shownIds(), c.shown);
    if (c.velocity) {
      EXPECT_EQ(back.viewText[0], c.velocity);
    }
  }
  EXPECT_EQ(back.rows[0], (CableRow{"1", "1"}));  // the last good read

  if (!test::OtherCsvReaderAccepts(
          path,
          "assert rows[2]==['Propagation Velocity','240000000'],rows\n"
          "assert [float(v) for r in rows[3:] for v in r]==[1,100,.25,2,200,.5],rows\n"))
    GTEST_SKIP() << "no python3";
}

}  // namespace
}  // namespace vdk
