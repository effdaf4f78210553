#include "modules/shell/lang.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "fakes.h"

namespace vdk {
namespace {

class LangTest : public ::testing::Test {
 protected:
  test::FakeTexts texts;
  int16_t family = 0;
  Lang lang{texts, kProgramType, [this] { return family; }};
};

TEST_F(LangTest, PlaceholdersByProgramTypeAndFamily) {
  EXPECT_EQ(lang.LangGetStr(10012), "Connecting to TV Analyzer.");
  EXPECT_EQ(lang.LangGetStr(10001), "About VDK View");
  EXPECT_EQ(lang.LangGetStr(10352), "NO View no Server.");
  family = 3;
  EXPECT_EQ(lang.LangGetStr(10352), "VDK View no Server.");

  const std::pair<int16_t, const char*> kinds[] = {
      {2, "Spectrum Analyzer"}, {3, "TV Analyzer"}, {4, "MQR"}, {7, "Portable Receiver"}};
  for (const auto& [type, kind] : kinds) {
    Lang other(texts, type, [] { return int16_t{0}; });
    EXPECT_EQ(other.LangReplaceVars("@1|@2"), QString(kind) + "|" + kind) << type;
  }
}

TEST_F(LangTest, AtSignsThatAreNotPlaceholders) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {{"end@", "end@"},        {"@x", "@x"},
               {"@@1", "@TV Analyzer"}, {"@4 and @5", "Norvalis and VDK View"},
               {"@6@0", "@6@0"},        {"", ""}};
  for (const auto& c : cases) EXPECT_EQ(lang.LangReplaceVars(c.in), c.out) << c.in;
}

TEST_F(LangTest, ArgumentsGoInAfterTheNames) {
  // A file name holding a placeholder is shown as it is.
  EXPECT_EQ(lang.LangGetStr1Arg(10020, "C:\\data\\@3 run @5.set"),
            "Loading C:\\data\\@3 run @5.set.");
  // An argument is never read as a format.
  EXPECT_EQ(lang.LangGetStr1Arg(10020, "%s%%"), "Loading %s%%.");
  // Missing arguments are empty; a second "%s" of a one-argument text gets nothing.
  texts.texts[20000] = "%s and %s, 100%%";
  EXPECT_EQ(lang.LangGetStr1Arg(20000, "a"), "a and , 100%");
  EXPECT_EQ(lang.LangGetStr2Arg(20000, "a", "b"), "a and b, 100%");
}

TEST_F(LangTest, MissingNumbers) {
  EXPECT_EQ(lang.LangGetStr(9999), "");
  EXPECT_EQ(lang.LangGetStr1Arg(9999, "x"), "");
  EXPECT_EQ(lang.LangGetStrDef(9999, "Default @5"), "Default VDK View");
}

TEST(LangText, LoadErrorText) {
  EXPECT_EQ(Lang::LangGetLoadErrorText("VDK View", "libkxgen.so"),
            "VDK View library LIBKXGEN.SO can not be loaded.\rRun setup again.\rVDK View aborted.");
}

TEST_F(LangTest, CaptionsAndSizeAdjustments) {
  texts.texts[10100] = "&Connect";
  texts.texts[20100] = "1, 2, 30, 40";  // four deltas for 10100
  texts.texts[10101] = "Name";
  texts.texts[20101] = "5, 6, 7";  // three deltas for 10101
  texts.texts[20102] = "5, 6";     // two deltas for 10102

  QPushButton button("design");
  button.setGeometry(10, 10, 80, 25);
  lang.LangSetCtrl(&button, 10100);
  EXPECT_EQ(button.text(), "&Connect");
  EXPECT_EQ(button.geometry(), QRect(11, 12, 110, 65));

  // A combo box takes three deltas (left, top, width) and keeps its height.
  QComboBox combo;
  combo.setGeometry(10, 10, 100, 22);
  lang.LangSetCtrl(&combo, 10101);
  EXPECT_EQ(combo.geometry(), QRect(15, 16, 107, 22));
  combo.setGeometry(10, 10, 100, 22);
  lang.LangSetCtrl(&combo, 10102);
  EXPECT_EQ(combo.geometry(), QRect(10, 10, 100, 22));

  // A text box takes its text; three deltas do not move it; no entry keeps the design text.
  QLineEdit edit("typed");
  edit.setGeometry(0, 0, 50, 20);
  lang.LangSetCtrl(&edit, 10101);
  EXPECT_EQ(edit.text(), "Name");
  EXPECT_EQ(edit.geometry(), QRect(0, 0, 50, 20));
  QLabel label("design caption");
  lang.LangSetCtrl(&label, 9999);
  EXPECT_EQ(label.text(), "design caption");

  // A form: caption set; moved and sized by one call only with exactly four numbers.
  QDialog form;
  form.setGeometry(100, 100, 300, 200);
  lang.LangSetForm(&form, 10100, 10101);
  EXPECT_EQ(form.windowTitle(), "Name");
  EXPECT_EQ(form.geometry(), QRect(101, 102, 330, 240));
  lang.LangSetForm(&form, 10101, 10100);  // three numbers: the caption changes, the place not
  EXPECT_EQ(form.windowTitle(), "&Connect");
  EXPECT_EQ(form.geometry(), QRect(101, 102, 330, 240));
}

}  // namespace
}  // namespace vdk
