// The marker position dialog's logic: which rows show, numbers in the user's format, delta
// markers as offsets from marker 1, and undo by Cancel and Restore.
#include "modules/present/markInput.h"

#include <gtest/gtest.h>

#include "marker_dialog_fakes.h"

namespace vdk {
namespace {

using test::MarkerWindow;

struct Input : MarkerWindow {
  MarkInput mi{m.swp, lang, regional, mlib, Messages()};
  std::vector<bool> Shown() {
    std::vector<bool> v;
    for (const auto& r : mi.Rows()) v.push_back(r.shown);
    return v;
  }
  QString Text(int row) { return mi.Rows()[static_cast<size_t>(row)].text; }
};

TEST(MarkInput, RowsPerMarkerThatIsOn) {
  Input t;
  t.Put(1, 0, 100);
  t.Put(3, 1, 250);
  t.Mk(5).frequencyPosition = 700;  // off: no row, though its slot is filled
  t.mi.Load();
  EXPECT_EQ(t.Shown(), (std::vector<bool>{true, false, true, false, false, false}));
  EXPECT_EQ(t.mi.Rows()[0].label, t.lang.LangGetStr(10995));
  EXPECT_EQ(t.mi.Rows()[2].label, t.lang.LangGetStr(10996));
  EXPECT_EQ(t.Text(0), "100");
  EXPECT_EQ(t.Text(2), "150");  // a delta marker as its offset from marker 1
  EXPECT_EQ(t.Text(4), "700");
  EXPECT_EQ(t.mi.Rows()[0].unit, "Hz");
  EXPECT_EQ(t.Redraws(), 0);  // opening draws nothing
}

TEST(MarkInput, EntriesAreStoredAtOnce) {
  Input t;
  t.Put(1, 0, 100);
  t.Put(2, 1, 150);
  t.Put(4, 1, 300);
  t.Put(3, 0, 400);
  t.mi.Load();

  // Marker 1 moved by 10 takes every delta marker along.
  t.mi.SetText(0, "110");
  EXPECT_TRUE(t.mi.Validate(0));
  EXPECT_DOUBLE_EQ(t.Mk(1).frequencyPosition, 110);
  EXPECT_DOUBLE_EQ(t.Mk(2).frequencyPosition, 160);
  EXPECT_DOUBLE_EQ(t.Mk(4).frequencyPosition, 310);
  EXPECT_DOUBLE_EQ(t.Mk(3).frequencyPosition, 400);
  EXPECT_EQ(t.Redraws(), 1);

  // A delta entry is an offset; beyond the x maximum the maximum is stored and shown.
  t.mi.SetText(1, "-10");
  EXPECT_TRUE(t.mi.Validate(1));
  EXPECT_DOUBLE_EQ(t.Mk(2).frequencyPosition, 100);
  t.mi.SetText(2, "5000");
  EXPECT_TRUE(t.mi.Validate(2));
  EXPECT_DOUBLE_EQ(t.Mk(3).frequencyPosition, 1000);
  EXPECT_EQ(t.Text(2), "1000");

  // Not a number: message 10454, nothing stored, nothing drawn.
  const auto before = t.Bytes();
  const int redraws = t.Redraws();
  t.mi.SetText(0, "abc");
  EXPECT_FALSE(t.mi.Validate(0));
  EXPECT_EQ(t.messages, std::vector<int32_t>{10454});
  EXPECT_EQ(t.Bytes(), before);
  EXPECT_EQ(t.Redraws(), redraws);
}

TEST(MarkInput, NumbersInTheUserFormat) {
  struct Case {
    const char* sep;
    const char* text;
    std::optional<double> value;
  } cases[] = {
      {",", "1,5", 1.5},
      {",", "1.5", std::nullopt},  // never 15
      {",", "1.000,5", std::nullopt},
      {",", " -2,5e3 ", -2500},
      {".", "1.5", 1.5},
      {".", "1,5", std::nullopt},
      {".", "1,000.5", std::nullopt},
      {".", "", std::nullopt},
      {".", "abc", std::nullopt},
      {".", "1e400", std::nullopt},
      {".", ".5", 0.5},
      {".", "+7", 7},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MiParseNumber(c.text, c.sep), c.value) << c.sep << " " << c.text;

  // In a comma locale the boxes show commas and take them.
  Input t;
  t.regional.decimal = ",";
  t.Put(1, 0, 100);
  t.mi.Load();
  t.mi.SetText(0, "1,5");
  EXPECT_TRUE(t.mi.Validate(0));
  EXPECT_DOUBLE_EQ(t.Mk(1).frequencyPosition, 1.5);
  EXPECT_EQ(t.Text(0), "1,5");
  t.mi.SetText(0, "1.5");
  EXPECT_FALSE(t.mi.Validate(0));
  EXPECT_DOUBLE_EQ(t.Mk(1).frequencyPosition, 1.5);
}

TEST(MarkInput, CloseCancelAndRestore) {
  Input t;
  t.Put(1, 0, 100);
  t.Put(2, 1, 150);
  t.Put(5, 0, 600);
  t.Reg(t.Sweeps()[0]).mem.RgMarkerSettings = t.Settings();
  t.Reg(t.Sweeps()[0]).mem.RgMarkerSettings.marker5.frequencyPosition = 900;
  const auto opening = t.Bytes();

  // Close stores every shown row; a row that is no number keeps the dialog open and gets the
  // focus, the others are stored all the same.
  t.mi.Load();
  t.mi.SetText(1, "x");
  t.mi.SetText(4, "650");
  MarkInput::CloseResult r = t.mi.Close();
  EXPECT_FALSE(r.close);
  EXPECT_EQ(r.focusRow, 1);
  EXPECT_DOUBLE_EQ(t.Mk(5).frequencyPosition, 650);
  t.mi.SetText(1, "20");
  r = t.mi.Close();
  EXPECT_TRUE(r.close);
  EXPECT_DOUBLE_EQ(t.Mk(2).frequencyPosition, 120);

  // Cancel after several entries gives the opening markers back, byte for byte.
  t.mi.SetText(0, "300");
  EXPECT_TRUE(t.mi.Validate(0));
  t.mi.Cancel();
  EXPECT_EQ(t.Bytes(), opening);

  // Restore takes the whole record of the memory copy.
  t.mi.Restore();
  EXPECT_DOUBLE_EQ(t.Mk(5).frequencyPosition, 900);
}

TEST(MarkInput, MerKMarkersInTheirTvType) {
  Input t;
  Register& r = t.Reg(t.Sweeps()[0]);
  r.RgAdminSettings.instrumentMode = 7;
  r.RgDvbSettings.tvMeasKind = 5;
  t.Put(1, 0, 400);  // carrier mode
  t.Put(2, 0, 300);
  t.Mk(2).index = 2;  // absolute
  t.mi.Load();
  EXPECT_EQ(t.Text(0), "40");
  EXPECT_EQ(t.mi.Rows()[0].unit, "");
  EXPECT_EQ(t.Text(1), "300");
  EXPECT_EQ(t.mi.Rows()[1].unit, "Hz");
  t.mi.SetText(0, "50");
  EXPECT_TRUE(t.mi.Validate(0));
  EXPECT_DOUBLE_EQ(t.Mk(1).frequencyPosition, 500);
}

}  // namespace
}  // namespace vdk
