#include "modules/shell/general.h"

#include <gtest/gtest.h>
#include <platform/missing.h>

#include <cmath>

#include "fakes.h"
#include "modules/shell/set.h"

namespace vdk::general {
namespace {

TEST(General, ClampsDifferWhenLowExceedsHigh) {
  EXPECT_EQ(GnlLimitInt(5, 10, 0), 0);
  EXPECT_EQ(GnlLimitLong(5, 10, 0), 10);
  EXPECT_EQ(GnlLimitDouble(5, 10, 0), 0);
  EXPECT_EQ(GnlLimitInt(-3, 0, 10), 0);
  EXPECT_EQ(GnlLimitLong(30, 0, 10), 10);
}

TEST(General, RoundingToStepsHalvesToEven) {
  struct Case {
    double value, step, toStep, value2;
  } cases[] = {
      {25, 10, 30, 20}, {30, 10, 40, 30}, {20, 10, 20, 20}, {35, 10, 40, 40}, {-25, 10, -20, -20}};
  for (const auto& c : cases) {
    EXPECT_EQ(GnlRoundToStep(c.value, c.step), c.toStep) << c.value;
    EXPECT_EQ(GnlRoundValue(c.value, c.step), c.value2) << c.value;
  }
  // A zero step or a missing value leaves the value alone.
  EXPECT_EQ(GnlRoundToStep(7.3, 0), 7.3);
  EXPECT_EQ(GnlRoundValue(platform::kMissingValue, 10), platform::kMissingValue);
}

TEST(General, EngineeringExponent) {
  struct Case {
    double value;
    int16_t exp;
  } cases[] = {{0, 0},    {1234.5, 3},  {0.00012, -6}, {999.9, 0}, {1e-27, 0},
               {-2e6, 6}, {1e-24, -24}, {1, 0},        {1000, 3}};
  for (const auto& c : cases) EXPECT_EQ(GnlGetExp3(c.value), c.exp) << c.value;
}

TEST(General, ComparisonsAtResolutionUseTheHelperLibrary) {
  test::FakeSupport gen;
  EXPECT_TRUE(GnlEqualAtResolution(gen, 1.004, 1.0, -2));
  EXPECT_FALSE(GnlEqualAtResolution(gen, 1.006, 1.0, -2));
  EXPECT_TRUE(GnlInRangeAtResolution(gen, 999.99994, 0, 999.9999, -4));
  EXPECT_FALSE(GnlInRangeAtResolution(gen, 1000.5, 0, 999.9999, -4));
  EXPECT_TRUE(GnlGreaterEqualAtResolution(gen, 2, 1, 0));
  EXPECT_FALSE(GnlLessEqualAtResolution(gen, 2, 1, 0));
}

TEST(General, SmallNumericHelpers) {
  EXPECT_EQ(GnlCeilInt(1.2), 2);
  EXPECT_EQ(GnlCeilInt(-1.2), -1);
  EXPECT_EQ(GnlCeilInt(40000), 0);   // outside the 16-bit range
  EXPECT_EQ(GnlCeilInt(-32767), 0);  // the limits themselves are outside
  EXPECT_EQ(GnlShiftRight(-7, 1), -3);
  EXPECT_EQ(GnlShiftLeft(3, 4), 48);
  EXPECT_EQ(GnlScaleLong(100, 50, 0), 1);
  EXPECT_EQ(GnlScaleLong(100, 1, 1000), 1);
  EXPECT_EQ(GnlScaleLong(100000, 100000, 200000), 50000);  // no 32-bit overflow on the way
  EXPECT_EQ(GnlFitRatio(100, 50, 0, 5), 1);
  EXPECT_EQ(GnlFitRatio(100, 50, 10, 10), 5);
  EXPECT_TRUE(GnlIsDigitKey('7'));
  EXPECT_TRUE(GnlIsDigitKey(8));
  EXPECT_FALSE(GnlIsDigitKey('a'));
  // Rectangles far beyond 16 bits keep their size.
  EXPECT_EQ(GnlRectWidth(Rect{0, 0, 39999, 0}), 40000);
  EXPECT_EQ(GnlRectHeight(Rect{0, -20000, 0, 20000}), 40001);
}

TEST(General, NumericTexts) {
  for (const char* yes : {"12abc", "-.5", "1e5", " 7 "}) EXPECT_TRUE(GnlIsNumeric(yes)) << yes;
  for (const char* no : {"abc", "x1", "-", "e", ""}) EXPECT_FALSE(GnlIsNumeric(no)) << no;
  EXPECT_EQ(GnlToHexText(255, 4), "0x00FF");
  EXPECT_EQ(GnlToHexText(255, 1), "0xFF");
  EXPECT_EQ(GnlToHexText(-1, 2), "0xFFFFFFFF");
  EXPECT_EQ(GnlHexTextToLong("0x00FF"), 255);
  EXPECT_EQ(GnlHexTextToLong("0x8000"), 32768);
  EXPECT_EQ(GnlHexTextToLong("0xFFFFFFFF"), -1);
  EXPECT_EQ(GnlHexTextToLong(GnlToHexText(-123456, 8)), -123456);
}

TEST(General, ByteArrays) {
  const Bytes ten = GnlBytesRedim(10);
  EXPECT_EQ(GnlBytesCount(ten), 10);
  EXPECT_TRUE(GnlBytesRedim(0).empty());
  EXPECT_EQ(GnlBytesMid(ten, 8, 5).size(), 2u);
  EXPECT_TRUE(GnlBytesMid(ten, 12, 1).empty());
  EXPECT_EQ(GnlBytesMid(ten, -3, 4).size(), 4u);
  EXPECT_EQ(GnlBytesMid(ten, 2, 0).size(), 8u);
  EXPECT_EQ(GnlBytesConcat({1, 2}, {3}), (Bytes{1, 2, 3}));

  const Bytes b = {0x12, 0x34, 0xFF, 0xFE, 0x3F, 0x80, 0x00, 0x00};
  EXPECT_EQ(GnlBytesGetWordBE(b, 0), 0x1234);
  EXPECT_EQ(GnlBytesGetWordBE(b, 7), 0x00);
  EXPECT_EQ(GnlBytesGetWordBE({1, 2, 3}, 2), 3);  // the last byte alone
  EXPECT_EQ(GnlBytesGetWordBE(b, 8), 0);          // past the end
  EXPECT_EQ(GnlBytesGetIntBE(b, 2), -2);
  EXPECT_EQ(GnlBytesGetLongBE(b, 0), 0x1234FFFE);
  EXPECT_EQ(GnlBytesGetSingleBE(b, 4), 1.0f);
  EXPECT_EQ(GnlBytesGetByte(b, 100), 0);
  EXPECT_TRUE(GnlBytesIsByte(b, 2, 0xFF));
  EXPECT_FALSE(GnlBytesIsByte(b, -1, 0x12));
  // A value that does not lie wholly inside the array reads as 0, never past its end.
  EXPECT_EQ(GnlBytesGetLongBE(b, 6), 0);
  EXPECT_EQ(GnlBytesGetDoubleBE(b, 1), 0.0);
  const Bytes d = {0x40, 0x09, 0x21, 0xFB, 0x54, 0x44, 0x2D, 0x18};
  EXPECT_DOUBLE_EQ(GnlBytesGetDoubleBE(d, 0), 3.141592653589793);

  const QString s = QString::fromLatin1("A\xE9\x01");
  EXPECT_EQ(GnlBytesToStr(GnlStrToBytes(s)), s);
  EXPECT_EQ(GnlStrToBytes(QString(QChar(0x263A))), Bytes{0x3A});
}

TEST(Set, FindIndexWithinHalfAStep) {
  // Grid 100, 110, ..., 190 (count 10) with indexes from base 1.
  EXPECT_EQ(set::SetFindIndex(100, 1, 100, 10, 10), 1);
  EXPECT_EQ(set::SetFindIndex(194.9, 1, 100, 10, 10), 10);
  EXPECT_EQ(set::SetFindIndex(195.1, 1, 100, 10, 10), -1);
  EXPECT_EQ(set::SetFindIndex(95.1, 1, 100, 10, 10), 1);
  EXPECT_EQ(set::SetFindIndex(94.9, 1, 100, 10, 10), -1);
  EXPECT_EQ(set::SetFindIndex(150, 1, 100, 10, 0), -1);
}

// The program-wide keys, fed as the system delivers them.
class KeyboardHookTest : public ::testing::Test {
 protected:
  void SetUp() override {
    hook.escapeTarget = [this](bool close) {
      if (close) ++closed;
      return stackedActive;
    };
    hook.whatsThis = [this] { ++whatsThis; };
    hook.openMenuHelpId = [this] { return menuHelp; };
    hook.showHelp = [this](int32_t id) { shownHelp.push_back(id); };
  }
  bool press(int vk) { return hook.GnlKeyboardProc(vk, false, false); }
  bool repeat(int vk) { return hook.GnlKeyboardProc(vk, true, false); }
  bool release(int vk) { return hook.GnlKeyboardProc(vk, true, true); }

  KeyboardHook hook;
  bool stackedActive = true;
  int closed = 0;
  int whatsThis = 0;
  std::optional<int32_t> menuHelp;
  std::vector<int32_t> shownHelp;
};

TEST_F(KeyboardHookTest, ShiftF1EntersWhatsThisUntilAnyKeyIsReleased) {
  press(KeyboardHook::kShift);
  EXPECT_TRUE(press(KeyboardHook::kF1));
  EXPECT_EQ(whatsThis, 1);
  release(KeyboardHook::kF1);
  // Shift still held, but the release of F1 cleared the flag: plain F1, passed on.
  EXPECT_FALSE(press(KeyboardHook::kF1));
  EXPECT_EQ(whatsThis, 1);
}

TEST_F(KeyboardHookTest, F1ActsOnItsFirstPressOnly) {
  menuHelp = 10300;
  EXPECT_TRUE(press(KeyboardHook::kF1));
  EXPECT_FALSE(repeat(KeyboardHook::kF1));
  EXPECT_EQ(shownHelp, std::vector<int32_t>{10300});
  // An open menu whose item has no help id swallows F1 without showing help.
  menuHelp = 0;
  release(KeyboardHook::kF1);
  EXPECT_TRUE(press(KeyboardHook::kF1));
  EXPECT_EQ(shownHelp.size(), 1u);
  // No menu open: F1 goes on to the focused control.
  menuHelp.reset();
  release(KeyboardHook::kF1);
  EXPECT_FALSE(press(KeyboardHook::kF1));
}

TEST_F(KeyboardHookTest, EscapeClosesOneDialogPerKeystroke) {
  EXPECT_TRUE(press(KeyboardHook::kEscape));
  EXPECT_EQ(closed, 1);
  // Auto-repeats and the release close nothing more, and are kept from the dialog below.
  EXPECT_TRUE(repeat(KeyboardHook::kEscape));
  EXPECT_TRUE(repeat(KeyboardHook::kEscape));
  EXPECT_TRUE(release(KeyboardHook::kEscape));
  EXPECT_EQ(closed, 1);
  press(KeyboardHook::kEscape);
  EXPECT_EQ(closed, 2);
  // With no stacked dialog active the key passes on.
  stackedActive = false;
  EXPECT_FALSE(press(KeyboardHook::kEscape));
}

}  // namespace
}  // namespace vdk::general
