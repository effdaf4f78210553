// Limit lines as the program sees them: the line-settings entry and the sampled descriptor.

#include <gtest/gtest.h>
#include <kxgen/kxgen.h>
#include <platform/missing.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "api/Calculations.h"
#include "api/LimitLines.h"
#include "api/SweepWindow.h"

namespace {
namespace limit_lines_test {

using namespace Kdl::Api;
using Kdl::SA::LimitLineSetting;

namespace {

constexpr double kMissing = platform::kMissingValue;

void SetPoints(LimitLineSetting& s, const std::vector<double>& xs, const std::vector<double>& ys) {
  auto& line = s.getLimitLine();
  line.setName("L");
  for (size_t k = 0; k < xs.size(); ++k) {
    const size_t row = line.insertPoint();
    line.setPointX(row, xs[k]);
    line.setPointY(row, ys[k]);
  }
}

// A register whose traces have `points` points, its limit blocks freed at the end.
class LimitLineSampling : public ::testing::Test {
 protected:
  LimitLineSampling() {
    std::memset(&rg, 0, sizeof rg);
    rg.trace1.pointCount = 1201;
    rg.trace1Second.pointCount = 1001;
  }
  ~LimitLineSampling() override {
    SwpSmpsFree(&rg, 2);
    SwpSmpsFree(&rg, 3);
  }

  std::vector<double> samples(const SwpYserie& d) {
    GenElems block = d.samples;
    const auto* data = static_cast<const double*>(GenElemsLock(&block));
    std::vector<double> out(data, data + d.pointCount);
    GenElemsUnlock(&block);
    return out;
  }

  SwpSwRg rg;
};

TEST_F(LimitLineSampling, RelativeLineIsCentredAndLastSampleFallsShortOfStop) {
  LimitLineSetting s("LimitLine[0]", false, false);
  // y = x / 1 MHz from -50 MHz to +40 MHz: past +40 MHz the line sets no limit.
  SetPoints(s, {-50e6, 40e6}, {-50, 40});
  s.getLimitLine().setXScale(XScaling::Relative);
  ASSERT_EQ(SampleLimitLine(s, rg, 2, 100e6, 200e6), 0);

  const SwpYserie& d = rg.limitLine1;
  EXPECT_EQ(+d.pointCount, 1201);  // the larger of the two trace counts
  EXPECT_EQ(+d.seriesOn, 1);
  EXPECT_EQ(+d.detector, 5);
  EXPECT_EQ(+d.valueUnit, 22);  // dBm
  EXPECT_EQ(+d.xUnit, 10);      // Hz
  const std::vector<double> v = samples(d);
  for (int i : {0, 1, 600, 1080}) {
    const double x = -50e6 + i * (100e6 / 1201);
    EXPECT_NEAR(v[i], x / 1e6, 1e-9) << i;
  }
  EXPECT_EQ(v[1081], kMissing);  // 40.07 MHz
  EXPECT_EQ(v[1200], kMissing);
  EXPECT_EQ(rg.limitLine2.samples, 0);
}

TEST_F(LimitLineSampling, AbsoluteLineIntoKindThree) {
  LimitLineSetting s("LimitLine[1]", false, false);
  SetPoints(s, {0, 1000}, {10, 20});
  rg.trace1.pointCount = 4;
  rg.trace1Second.pointCount = 5;
  ASSERT_EQ(SampleLimitLine(s, rg, 3, 0, 1000), 0);
  EXPECT_EQ(rg.limitLine2.pointCount, 5);
  EXPECT_EQ(samples(rg.limitLine2), (std::vector<double>{10, 12, 14, 16, 18}));
  EXPECT_EQ(rg.limitLine1.samples, 0);
}

// An empty or invalid line, or another kind, leaves the register as it was with status 0; only a
// block that cannot be had gives 1.
TEST_F(LimitLineSampling, NothingToSampleAndFailures) {
  LimitLineSetting empty("LimitLine[0]", false, false);
  LimitLineSetting invalid("LimitLine[0]", false, false);
  SetPoints(invalid, {200, 100}, {0, 1});  // x descending
  LimitLineSetting good("LimitLine[0]", false, false);
  SetPoints(good, {0, 1}, {0, 1});

  const SwpSwRg before = rg;
  EXPECT_EQ(SampleLimitLine(empty, rg, 2, 0, 1), 0);
  EXPECT_EQ(SampleLimitLine(invalid, rg, 2, 0, 1), 0);
  EXPECT_EQ(SampleLimitLine(good, rg, 1, 0, 1), 0);
  EXPECT_EQ(SampleLimitLine(good, rg, 4, 0, 1), 0);
  EXPECT_EQ(std::memcmp(&rg, &before, sizeof rg), 0);

  rg.trace1.pointCount = INT32_MAX;
  EXPECT_EQ(SampleLimitLine(good, rg, 2, 0, 1), 1);
  EXPECT_EQ(rg.limitLine1.samples, 0);
  EXPECT_EQ(rg.limitLine1.seriesOn, 1);  // written before the allocation
}

TEST(LimitLineEntry, FilledFromTheSetting) {
  LimitLineSetting s("LimitLine[0]", false, false);
  SetPoints(s, {0, 1}, {0, 1});
  s.getLimitLine().setName(std::string(40, 'n'));  // longer than the field: invalid
  s.getLimitLine().setLimitType(LimitType::Lower);
  s.getLimitLine().setXScale(XScaling::Relative);
  s.getLimitLine().setXUnit(Sys::Unit::Second);
  s.setEnabled(true);

  SwpSuLimitLine e;
  std::memset(&e, 0xAB, sizeof e);
  FillLimitLineEntry(e, s);
  EXPECT_EQ(+e.valid, 0);
  EXPECT_EQ(+e.enabled, 1);
  EXPECT_EQ(std::string(e.name, 32), std::string(32, 'n'));
  EXPECT_EQ(static_cast<uint8_t>(e.name[32]), 0xAB);  // the field's last byte is never written
  EXPECT_EQ(+e.xUnit, 7);
  EXPECT_EQ(+e.yUnit, 22);
  EXPECT_EQ(+e.xScale, 1);
  EXPECT_EQ(+e.limitType, 1);
  EXPECT_EQ(+e.traceId, 0);

  s.getLimitLine().setName("AB");
  FillLimitLineEntry(e, s);
  EXPECT_EQ(+e.valid, 1);
  EXPECT_EQ(std::string(e.name, 32), std::string("AB") + std::string(30, '\0'));
  EXPECT_EQ(static_cast<uint8_t>(e.name[32]), 0xAB);
}

}  // namespace

}  // namespace limit_lines_test
}  // namespace
