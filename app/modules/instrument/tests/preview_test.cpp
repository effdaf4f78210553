// The preview's resampling of a table onto a row and its arrow-key steps through the PC list.
#include "modules/instrument/preview.h"

#include <gtest/gtest.h>
#include <platform/missing.h>

#include <vector>

namespace vdk {
namespace {

constexpr double kMissing = platform::kMissingDouble;

TEST(PreviewResampling, LinearRowsBetweenThePoints) {
  std::vector<double> row(kDvRowSize, 0);
  const std::vector<DvPoint> line = {{100e6, -10}, {200e6, 14}};
  ASSERT_TRUE(DvInterpolateLinear(100e6, 200e6, line, row, 1200));
  EXPECT_DOUBLE_EQ(row[0], -10);
  EXPECT_DOUBLE_EQ(row[600], 2);
  EXPECT_DOUBLE_EQ(row[1200], 14);
  for (int k = 1; k <= 1200; ++k) ASSERT_GT(row[static_cast<size_t>(k)], row[k - 1u]);

  // Two points on one index write only that index; the next pair writes it again.
  const std::vector<DvPoint> close = {{0, 0}, {0.5, 10}, {0.50001, 20}, {1, 30}};
  ASSERT_TRUE(DvInterpolateLinear(0, 1, close, row, 1200));
  EXPECT_DOUBLE_EQ(row[300], 5);
  EXPECT_DOUBLE_EQ(row[600], 20);
  EXPECT_DOUBLE_EQ(row[900], 25);

  // Points beyond the range land on the ends, never outside the row.
  const std::vector<DvPoint> wide = {{-5, 1}, {0.5, 1}, {9, 1}};
  ASSERT_TRUE(DvInterpolateLinear(0, 1, wide, row, 1200));
  EXPECT_DOUBLE_EQ(row[0], 1);
  EXPECT_DOUBLE_EQ(row[1200], 1);
}

TEST(PreviewResampling, RefusedInputsLeaveTheRow) {
  std::vector<double> row(kDvRowSize, 7);
  const std::vector<DvPoint> back = {{0, 1}, {2, 2}, {1, 3}};
  EXPECT_FALSE(DvInterpolateLinear(0, 2, back, row, 1200));
  const std::vector<DvPoint> flat = {{1, 1}, {1, 2}};
  EXPECT_FALSE(DvInterpolateLinear(1, 1, flat, row, 1200));
  std::vector<DvPoint> many(kDvMaxPoints + 1);
  for (size_t i = 0; i < many.size(); ++i) many[i] = {static_cast<double>(i), 0};
  EXPECT_FALSE(DvInterpolateLinear(0, 1000, many, row, 1200));
  std::vector<double> shortRow(100, 7);
  EXPECT_FALSE(DvInterpolateLinear(0, 2, flat, shortRow, 1200));
  for (double v : row) ASSERT_EQ(v, 7);
  // The gapped form has emptied the row when the range is empty.
  EXPECT_FALSE(DvInterpolateGapped(1, 1, flat, row, 1200));
  EXPECT_EQ(row[5], kMissing);
}

TEST(PreviewResampling, GappedRowsKeepMissingStretches) {
  std::vector<double> row(kDvRowSize, 0);
  const std::vector<DvPoint> points = {{0, 1}, {0.25, 3}, {0.5, kMissing}, {0.75, 5}, {1, 7}};
  ASSERT_TRUE(DvInterpolateGapped(0, 1, points, row, 1200));
  EXPECT_DOUBLE_EQ(row[150], 2);
  EXPECT_DOUBLE_EQ(row[300], 3);
  EXPECT_EQ(row[301], kMissing);
  EXPECT_EQ(row[600], kMissing);
  EXPECT_EQ(row[899], kMissing);
  EXPECT_DOUBLE_EQ(row[900], 5);
  EXPECT_DOUBLE_EQ(row[1050], 6);
  EXPECT_DOUBLE_EQ(row[1200], 7);
}

TEST(PreviewSteps, ArrowKeysSkipFolders) {
  FileList list;
  for (const char* key : {"Fa", "b.set", "c.set", "Fd", "e.set"}) {
    FileRow r;
    r.key = key;
    r.text = key[0] == 'F' ? QString(key).mid(1) : QString(key);
    list.rows.push_back(r);
  }
  struct Case {
    int from, key, to;
  };
  for (const Case& c : {Case{1, kDvKeyDown, 4}, Case{1, kDvKeyRight, 2}, Case{4, kDvKeyUp, 1},
                        Case{4, kDvKeyLeft, 2}, Case{2, kDvKeyRight, 4}, Case{1, kDvKeyLeft, 1},
                        Case{4, kDvKeyRight, 4}, Case{2, 65, 2}})
    EXPECT_EQ(DvStepIndex(list, c.from, c.key), c.to) << c.from << " " << c.key;
}

}  // namespace
}  // namespace vdk
