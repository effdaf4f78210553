// The emission-mask segment table: the empty marker by its bits, the valid run, the sort, the
// grid places, the field rules and the whole-table check with the segment it names.
#include "modules/editors/semSegments.h"

#include <gtest/gtest.h>

#include <limits>

namespace vdk {
namespace {

// A table of segments {start, stop, mode} (RBW 10000), the rest empty.
Segments Table(std::initializer_list<std::array<double, 3>> rows) {
  Segments s;
  // Clearing sets each field to the empty marker and the mode to 0, so the limits and the rows not
  // given stay empty until a test fills them.
  ClearSegments(s);
  size_t k = 0;
  for (const auto& r : rows) {
    s[k].RangeStart = r[0];
    s[k].RangeStop = r[1];
    s[k].RBW = 10000;
    s[k].LimitCheckMode = static_cast<uint8_t>(r[2]);
    ++k;
  }
  return s;
}

TEST(SemSegmentsTest, EmptyMarkerIsTheExactBitPattern) {
  EXPECT_TRUE(SemIsEmpty(1.7976931348623E+308));
  // The marker has fewer digits than the largest double, 1.7976931348623157E+308, so neither that
  // value nor the marker's next neighbour towards zero may pass as empty.
  EXPECT_FALSE(SemIsEmpty(std::numeric_limits<double>::max()));
  EXPECT_FALSE(SemIsEmpty(std::nextafter(SemEmpty(), 0.0)));
  Segments s;
  ClearSegments(s);
  for (const SemSegment& g : s) {
    EXPECT_FALSE(IsSegmentValid(g));
    EXPECT_EQ(g.LimitCheckMode, 0);
    for (SemField f : kSemFields) EXPECT_TRUE(SemIsEmpty(SemFieldValue(g, f)));
  }
}

TEST(SemSegmentsTest, ValidRunEndsAtTheFirstIncompleteSegment) {
  Segments s = Table({{-5e6, -3e6, 1}, {3e6, 5e6, 0}, {6e6, 7e6, 0}});
  EXPECT_EQ(SemValidRun(s), 3);
  s[1].RBW = SemEmpty();
  // The third segment is still complete, but the run counts leading segments only and stops before
  // the second.
  EXPECT_EQ(SemValidRun(s), 1);
}

TEST(SemSegmentsTest, SortPutsStartsFirstAndBreaksTiesByStopOnlyWhenAsked) {
  Segments s = Table({{5, 9, 1}, {1, 8, 2}, {5, 6, 3}});
  s[3].RangeStop = 4;  // a segment without a start stays behind those with one
  // A start without a stop still sorts by its start: -1 comes first although the segment is
  // incomplete.
  s[4].RangeStart = -1;
  // SortSegments works in place, so the second sort needs its own copy of the unsorted table.
  Segments stable = s;
  SortSegments(s, true);
  const auto starts = [](const Segments& t) {
    std::vector<std::pair<double, double>> v;
    for (int k = 0; k < 5; ++k) v.emplace_back(t[size_t(k)].RangeStart, t[size_t(k)].RangeStop);
    return v;
  };
  const double e = SemEmpty();
  EXPECT_EQ(starts(s),
            (std::vector<std::pair<double, double>>{{-1, e}, {1, 8}, {5, 6}, {5, 9}, {e, 4}}));
  SortSegments(stable, false);  // equal starts keep their order
  EXPECT_EQ(starts(stable),
            (std::vector<std::pair<double, double>>{{-1, e}, {1, 8}, {5, 9}, {5, 6}, {e, 4}}));
  EXPECT_EQ(s[2].LimitCheckMode, 3);  // whole segments move
}

TEST(SemSegmentsTest, GridPlaces) {
  // Places count from 1 with five columns to a tab: 5 is the last column of tab 1, 6 opens tab 2,
  // and 20 gives 19 / 5 + 1 = 4 and 19 % 5 + 1 = 5.
  EXPECT_EQ(SemPlaceOf(5), (SemPlace{1, 5}));
  EXPECT_EQ(SemPlaceOf(6), (SemPlace{2, 1}));
  EXPECT_EQ(SemPlaceOf(20), (SemPlace{4, 5}));
  for (int k = 1; k <= kSemSegments; ++k)
    EXPECT_EQ(SemSegmentAt(SemPlaceOf(k).tab, SemPlaceOf(k).column), k);
}

TEST(SemSegmentsTest, FieldsClampStoreAtFullPrecisionAndShowFormatted) {
  EgLimits limits;
  Segments s;
  ClearSegments(s);
  SemSegment& g = s[0];
  // The marker typed as a number is clamped to the upper end of the range, so this entry cannot
  // turn the field empty.
  EXPECT_TRUE(SemStoreField(g, SemField::RangeStart, "1.7976931348623E+308", limits));
  EXPECT_EQ(g.RangeStart, 2E11);
  EXPECT_EQ(SemFieldText(g, SemField::RangeStart, limits, ","), "200000000000");
  // The decimal comma is read, and all three decimals are stored; only the shown text is rounded
  // to one.
  EXPECT_TRUE(SemStoreField(g, SemField::LimitStartAbs, "-12,345", limits));
  EXPECT_EQ(g.LimitStartAbs, -12.345);
  EXPECT_EQ(SemFieldText(g, SemField::LimitStartAbs, limits, ","), "-12,3");
  EXPECT_TRUE(SemStoreField(g, SemField::LimitStopRel, "-999", limits));
  EXPECT_EQ(g.LimitStopRel, -400);
  // Text that is no number is refused and the field stays as it was, here empty.
  EXPECT_FALSE(SemStoreField(g, SemField::RangeStop, "3 MHz", limits));
  EXPECT_TRUE(SemIsEmpty(g.RangeStop));
  EXPECT_EQ(SemFieldText(g, SemField::RangeStop, limits, "."), "");
  // Empty text is a valid entry: it replaces the stored -12.345 with the empty marker.
  EXPECT_TRUE(SemStoreField(g, SemField::LimitStartAbs, "", limits));
  EXPECT_TRUE(SemIsEmpty(g.LimitStartAbs));
}

TEST(SemSegmentsTest, ModesEnableTheirLimits) {
  struct Case {
    uint8_t mode;
    bool abs, rel;
  };
  for (const Case& c :
       {Case{0, false, false}, Case{1, false, false}, Case{2, false, false}, Case{3, true, false},
        Case{4, false, true}, Case{5, true, true}, Case{6, false, false}}) {
    EXPECT_EQ(SemEnablesFor(c.mode).abs, c.abs) << int(c.mode);
    EXPECT_EQ(SemEnablesFor(c.mode).rel, c.rel) << int(c.mode);
  }
}

TEST(SemSegmentsTest, WholeTableCheck) {
  struct Case {
    const char* what;
    Segments table;
    int32_t text;
    // Counted from 1; 0 where the result names no single segment.
    int segment;
    SemField field = SemField::RangeStart;
  };
  Segments gap = Table({{-5e6, -3e6, 1}, {-3e6, 3e6, 0}, {3e6, 5e6, 0}});
  gap[1].RangeStop = SemEmpty();
  Segments noStart = Table({{-5e6, -3e6, 1}, {3e6, 5e6, 0}});
  // Index 6 is segment 7, well behind the two complete ones, so the check must look past the valid
  // run to find it.
  noStart[6].RangeStop = 1e6;
  // An overlap names the later segment: the third stops at 3000001, above the fourth's start of
  // 3000000. Symmetry compares the outer ends, so -5e6 against 4999999 fails. Modes 1 and 2 both
  // count as references, and having two gives the same text as having none.
  const Case cases[] = {
      {"symmetrical", Table({{-5e6, -3e6, 1}, {3e6, 5e6, 0}}), 0, 0},
      {"touching 3 and 4",
       Table({{-5e6, -4e6, 0}, {-4e6, -3e6, 0}, {-3e6, 3e6, 1}, {3e6, 4e6, 0}, {4e6, 5e6, 0}}), 0,
       0},
      {"overlap by 1 Hz",
       Table({{-5e6, -4e6, 0}, {-4e6, -3e6, 0}, {-3e6, 3e6 + 1, 1}, {3e6, 4e6, 0}, {4e6, 5e6, 0}}),
       10524, 4},
      {"width 30000", Table({{-15000, 15000, 1}}), 0, 0},
      {"width 29999", Table({{-15000, 14999, 1}}), 10522, 1},
      {"start above stop", Table({{-5e6, -3e6, 1}, {5e6, 4e6, 0}}), 10523, 2},
      {"last stop 1 Hz short", Table({{-5e6, -3e6, 1}, {3e6, 5e6 - 1, 0}}), 10527, 0},
      {"two references", Table({{-5e6, -3e6, 1}, {3e6, 5e6, 2}}), 10526, 0},
      {"no reference", Table({{-5e6, -3e6, 3}, {3e6, 5e6, 0}}), 10526, 0},
      {"none valid", Table({}), 10525, 0},
      {"start without stop", gap, 10454, 2, SemField::RangeStop},
      {"stop without start", noStart, 10454, 7, SemField::RangeStart},
  };
  for (const Case& c : cases) {
    // The check sorts the table it is given, and the cases are const.
    Segments t = c.table;
    const SemCheckResult r = SemCheckMask(t, 30000, "30 kHz");
    EXPECT_EQ(r.textId, c.text) << c.what;
    EXPECT_EQ(r.segment, c.segment) << c.what;
    EXPECT_EQ(r.field, c.field) << c.what;
    if (r.textId == 10522) {
      EXPECT_EQ(r.argument, "30 kHz");
    }
  }
  // The check sorts first: an unsorted symmetrical table passes and is left sorted.
  Segments t = Table({{3e6, 5e6, 0}, {-5e6, -3e6, 1}});
  EXPECT_TRUE(SemCheckMask(t, 30000, {}).ok());
  EXPECT_EQ(t[0].RangeStart, -5e6);
}

TEST(SemSegmentsTest, PreviewHasThreePointsPerSegmentAndCompletesLimits) {
  Segments s = Table({{-5e6, -3e6, 3}, {3e6, 5e6, 5}, {6e6, 7e6, 1}});
  s[0].LimitStartAbs = -20;  // only the start limit: a flat line, and the stop takes it
  s[1].LimitStopAbs = -30;
  s[1].LimitStartRel = -40;
  s[1].LimitStopRel = -45;
  s[2].LimitStartAbs = 7;  // not used by a reference segment
  // The call also writes the completed limits back into the table, so a caller that must keep
  // unset limits passes a copy.
  const SemPreviewPoints p = SemBuildPreview(s);
  const double e = SemEmpty();
  ASSERT_EQ(p.x.size(), 9u);
  // Each segment gives its start, its stop and its stop again; the third point has empty limits,
  // which separates its line from the next segment's.
  EXPECT_EQ(p.x, (std::vector<double>{-5e6, -3e6, -3e6, 3e6, 5e6, 5e6, 6e6, 7e6, 7e6}));
  // The second segment has only a stop limit, so its start is drawn at -30 too.
  EXPECT_EQ(p.y1, (std::vector<double>{-20, -20, e, -30, -30, e, e, e, e}));
  EXPECT_EQ(p.y2, (std::vector<double>{e, e, e, -40, -45, e, e, e, e}));
  EXPECT_EQ(s[0].LimitStopAbs, -20);
  // The reference segment's start limit of 7 is neither drawn nor copied to its stop.
  EXPECT_TRUE(SemIsEmpty(s[2].LimitStopAbs));
}

}  // namespace
}  // namespace vdk
