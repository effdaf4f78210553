// Text tables on a recording surface (a character is half the text height wide): rows around
// the separator, alignment by style, the cell limit, verdict colours and the ISDB-T list.
#include "modules/present/textTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>

#include "modules/codes/translate.h"
#include "modules/present/tests/present_fakes.h"
#include "modules/shell/services.h"

namespace vdk {
namespace {

struct Drawn {
  int x, y;
  std::string text;
  unsigned colour;
};

struct Tables : test::PresentWindow {
  Tables() {
    m.nb.SuUnitToString = [this](int16_t u) {
      return SuUnitToString(lang, static_cast<uint8_t>(u));
    };
    m.nb.vlGetItem = [this](int16_t, int32_t id, QString& label, QString& value, QString& unit,
                            bool, uint8_t) {
      const auto it = items.find(id);
      if (it == items.end()) return;
      label = std::get<0>(it->second);
      value = std::get<1>(it->second);
      unit = std::get<2>(it->second);
    };
    // The graph is 400 x 400: tables start at 10 points (13 px lines, 6 px characters).
  }
  TableContext Ctx() { return {{m.swp, plib, lang, str}, regional, p}; }
  std::vector<Drawn> Texts() {
    std::vector<Drawn> out;
    unsigned colour = 0;
    for (const std::string& c : Dc().calls()) {
      unsigned pen = 0;
      int style = 0, width = 0;
      if (std::sscanf(c.c_str(), "state pen=%d/%d/%x", &style, &width, &pen) == 3) colour = pen;
      int x = 0, y = 0, n = 0;
      if (std::sscanf(c.c_str(), "text %d,%d %n", &x, &y, &n) == 2)
        out.push_back({x, y, c.substr(static_cast<size_t>(n)), colour});
    }
    return out;
  }
  Drawn Find(const std::string& text) {
    for (const Drawn& d : Texts())
      if (d.text == text) return d;
    ADD_FAILURE() << "not drawn: " << text;
    return {};
  }
  // Horizontal lines across the graph.
  std::vector<int> Separators() {
    std::vector<int> ys;
    for (const std::string& c : Calls("line 100,")) {
      int y1 = 0, x2 = 0, y2 = 0;
      if (std::sscanf(c.c_str(), "line 100,%d %d,%d", &y1, &x2, &y2) == 3 && x2 == 500 && y1 == y2)
        ys.push_back(y1);
    }
    return ys;
  }
  void Draw(const std::vector<int32_t>& ids, int16_t style, int16_t split = 5) {
    GtTable t;
    GtInitTable(*box, t, split);
    for (int32_t id : ids) GtAddCell(t, id);
    const TableContext c = Ctx();
    GtFillTable(c, fmId, t);
    Dc().clearCalls();
    GtDrawTable(*box, c, fmId, t, style);
  }
  std::map<int32_t, std::tuple<QString, QString, QString>> items;
};

TEST(TextTables, RowsSitAroundTheSeparatorOfTheSplitRows) {
  Tables t;
  std::vector<int32_t> ids;
  for (int i = 1; i <= 19; ++i) {
    ids.push_back(20000 + i);
    t.items[20000 + i] = {QStringLiteral("L%1").arg(i), QStringLiteral("%1").arg(i), "dB"};
  }
  t.Draw(ids, 10);
  // Line L sits at graph top + 13 (L - 1) + 7.
  auto lineY = [](int l) { return 50 + 13 * (l - 1) + 7; };
  EXPECT_EQ(t.Find("L1").y, lineY(1));
  EXPECT_EQ(t.Find("L5").y, lineY(5));
  EXPECT_EQ(t.Find("L6").y, lineY(7));
  EXPECT_EQ(t.Find("L19").y, lineY(20));
  // Through the middle of line 6: 50 + 65 + 7 + 6.5, halves to even.
  EXPECT_EQ(t.Separators(), std::vector<int>{128});
  EXPECT_EQ(t.Find("L1").x, 100 + 24);  // four blanks in from the left
}

TEST(TextTables, StylesAlignNumbersTextsAndUnits) {
  Tables t;
  t.items = {{1, {"A", "12.5", "dB"}},
             {2, {"B", "3.25", "dBm"}},
             {3, {"C", "100", "%"}},
             {4, {"D", "Locked", ""}},
             {5, {"E", "- - -", "dB"}}};
  t.Draw({1, 2, 3, 4, 5}, 10);
  auto right = [&](const std::string& s, int chars) { return t.Find(s).x + 6 * chars; };
  // Separators one under the other; "- - -" ends there; "Locked" starts where "100" starts.
  const int sep = right("12.5", 2);
  EXPECT_EQ(right("3.25", 1), sep);
  EXPECT_EQ(right("100", 3), sep);
  EXPECT_EQ(right("- - -", 5), sep);
  EXPECT_EQ(t.Find("Locked").x, t.Find("100").x);
  // Units end in one column (each carries its trailing blank).
  EXPECT_EQ(t.Find("dB ").x + 18, t.Find("dBm ").x + 24);
  EXPECT_GT(t.Find("dB ").x, sep);

  t.Draw({1, 3}, 8);
  EXPECT_EQ(right("12.5", 4), right("100", 3));
  EXPECT_EQ(t.Find("% ").x, right("100", 5));  // two blanks after the value
}

TEST(TextTables,
     LayoutStartsAtAFortiethOfTheGraphHeightCountsTheSeparatorAndDropsTheThirtyFirstCell) {
  Tables t;
  GtTable table;
  GtInitTable(*t.box, table, 5);
  for (int i = 0; i < 31; ++i) GtAddCell(table, 100 + i);
  EXPECT_EQ(table.cellCount, 30);
  EXPECT_EQ(table.cells[29].itemId, 129);
  GtTable small;
  GtAddCell(small, kGtEmptyRow);
  const TableContext c = t.Ctx();
  GtFillTable(c, t.fmId, small);
  GtLayoutTable(*t.box, c, t.fmId, small, 10);
  const float at = t.box->FontSize();
  t.box->SetFontSize(10);
  EXPECT_EQ(at, t.box->FontSize());

  // The height fit counts the rows and the separator line: in a 380 px graph (13 px lines and
  // half a line) 27 rows fit and 28 do not.
  SwGraphRect(t.W()) = {100, 50, 500, 430};
  for (const auto& [rows, shrinks] : {std::pair{27, false}, std::pair{28, true}}) {
    GtTable tall;
    for (int i = 0; i < rows; ++i) GtAddCell(tall, kGtEmptyRow);
    GtLayoutTable(*t.box, c, t.fmId, tall, 10);
    const float fitted = t.box->FontSize();
    t.box->SetFontSize(9.5f);
    EXPECT_EQ(fitted < t.box->FontSize(), shrinks) << rows;
  }
}

// In a graph too narrow for long labels at the legible size, a label is cut with an ellipsis
// before its row's value, which stays whole.
TEST(TextTables, ALabelTooLongForANarrowGraphIsCutBeforeItsValue) {
  Tables t;
  SwGraphRect(t.W()) = {100, 50, 250, 450};
  const std::string label = "Modulation Error Ratio ( PLP-peak )";
  t.items = {{1, {QString::fromStdString(label), "21.0", "dB"}}, {2, {"FFT", "32K", ""}}};
  for (const int16_t style : {int16_t{8}, int16_t{10}}) {
    SCOPED_TRACE(style);
    t.Draw({1, 2}, style);
    const std::vector<Drawn> texts = t.Texts();
    const auto cut = std::find_if(texts.begin(), texts.end(), [](const Drawn& d) {
      return d.text.rfind("Modulation", 0) == 0;
    });
    ASSERT_NE(cut, texts.end());
    EXPECT_NE(cut->text, label) << cut->x;
    EXPECT_EQ(cut->text.substr(cut->text.size() - 3), "\u2026");
    const int charWidth = PbPixelsOfSize(kPbLegibleFontSize) / 2;
    EXPECT_LT(cut->x + charWidth * static_cast<int>(QString::fromStdString(cut->text).size()),
              t.Find("21.0").x);
    EXPECT_EQ(t.Find("FFT").text, "FFT");
  }
}

TEST(TextTables, ValuesTakeTheVerdictColourAndLabelsTheTextColour) {
  Tables t;
  t.items[11481] = {"Sync", "No", ""};  // WCDMA sync: fails while not in sync
  const unsigned text = 0x00000000;
  t.box->SetForeColor(text);
  t.Draw({11481}, 10);
  EXPECT_EQ(t.Find("Sync").colour, text);
  EXPECT_EQ(t.Find("No").colour, static_cast<unsigned>(SwColorSlot(t.W(), 11)));
  EXPECT_EQ(t.box->ForeColor(), text);
}

TEST(TextTables, IsdbtAddsASecondLineAndThePerLayerList) {
  Tables t;
  t.items[1] = {"A", "1", "dB"};
  t.Draw({1}, 10);
  EXPECT_EQ(t.Separators().size(), 1u);
  for (const Drawn& d : t.Texts()) EXPECT_NE(d.text, "Layer A");

  t.m.Reg(t.W().activeSwId).RgDvbDob.standard = 1;
  t.Draw({1}, 10);
  ASSERT_EQ(t.Separators().size(), 2u);
  const int second = t.Separators()[1];
  EXPECT_GT(t.Find("Layer A").y, second);
  EXPECT_GT(t.Find("MPEG TS Bitrate").y, second);
}

}  // namespace
}  // namespace vdk
