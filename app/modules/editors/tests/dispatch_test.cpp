// Opening the editor of a kind: the state an opening prepares, kinds without an editor, the
// sibling programs with the file as one argument, and the Open dialog's entries per kind.
#include "modules/editors/dispatch.h"

#include <gtest/gtest.h>

#include <QFile>

#include "modules/editors/tests/editor_world.h"

namespace vdk {
namespace {

TEST(EditorDispatchTest, PreparesTheKindAndShowsItsEditor) {
  test::EditorWorld w;
  std::vector<std::string> shown;
  w.dispatch.editors[EditorKind::LimitLine] = [&] {
    shown.push_back(w.eg.EgExtension.toStdString() + " " + std::to_string(w.eg.EgMaxRows) + " " +
                    std::to_string(w.eg.EgModelType) + " " + std::to_string(w.eg.EgXUnits.size()));
  };
  w.dispatch.OpenModelEditor(2);
  EXPECT_EQ(shown, std::vector<std::string>{".rellim 1000 2 3"});
  EXPECT_EQ(w.model.CgModelType, 2);
  EXPECT_EQ(w.model.CgNameLabelId, 12823);

  // A kind whose editor is not registered tells so; a type without an editor does nothing.
  w.eg.EgFileName = "x.chntab";
  w.dispatch.OpenModelEditor(6);
  EXPECT_EQ(w.shownTexts(), std::vector<QString>{"This command is not available yet."});
  EXPECT_EQ(w.eg.EgFileName, "");
  w.t.presenter->shown.clear();
  for (int16_t type : {14, 18, 19, 24, 28, -1}) w.dispatch.OpenModelEditor(type);
  EXPECT_TRUE(w.shownTexts().empty());
  EXPECT_EQ(w.eg.EgModelType, 6);
}

TEST(EditorDispatchTest, SiblingProgramGetsTheFileAsOneArgument) {
  test::TempDir programs{"vdkview-siblings"};
  const QString folder = test::FolderOf(programs);
  test::EditorWorld w(folder);
  const QString script = folder + "MQRWizardSetEditor";
  test::WriteFile(script, "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > \"$(dirname \"$0\")/arg\"\n");
  QFile::setPermissions(script,
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  std::vector<std::pair<bool, bool>> enabled;  // (enabled, the program had run)
  w.dispatch.setMainControlsEnabled = [&](bool e) {
    enabled.emplace_back(e, QFile::exists(folder + "arg"));
  };
  w.eg.limits.FreqMax = 5;
  w.eg.EgFileName = "/tmp/my wizard set.mdf";
  w.dispatch.OpenModelEditor(21);
  EXPECT_EQ(test::FileBytes(folder + "arg"), "1|/tmp/my wizard set.mdf");
  EXPECT_EQ(enabled, (std::vector<std::pair<bool, bool>>{{false, false}, {true, true}}));
  EXPECT_EQ(w.eg.EgFileName, "");
  EXPECT_EQ(w.eg.limits.FreqMax, 5);  // the limits are not reset for a sibling program

  // A missing program: its message, and the controls come back.
  w.eg.EgFileName = "r.set";
  w.dispatch.OpenModelEditor(25);
  EXPECT_EQ(w.shownIds(), std::vector<int32_t>{10529});
  EXPECT_EQ(enabled.back().first, true);
  EXPECT_EQ(w.eg.EgFileName, "");
}

TEST(EditorDispatchTest, OpenDialogEntriesPerKind) {
  test::TableTexts table;
  test::TestShell t{kProgramType, {}, &table};
  const auto texts = [&](int16_t type, const char* ext) {
    std::vector<std::string> out;
    for (const auto& e : EgFileFilters(t->lang, type, ext))
      out.push_back(e.text.toStdString() + " " + e.patterns.join(';').toStdString());
    return out;
  };
  using V = std::vector<std::string>;
  EXPECT_EQ(
      texts(1, ".abslim"),
      (V{"Limit Line Files (*.xxxLIM) *.*LIM", "Both File Types (*.CSV,.ABSLIM) *.csv;*.abslim",
         "Comma Separated Files (*.CSV) *.csv", "Old Limit Line files (*.KXL) *.KXL"}));
  EXPECT_EQ(texts(22, ".isdstd"), (V{"Both File Types (*.CSV,.ISDSTD) *.csv;*.isdstd",
                                     "Comma Separated Files (*.CSV) *.csv"}));
  EXPECT_EQ(texts(13, ".dvblim"), (V{"Limit Table Files (*.xxxLIM) *.DVBLIM;*.ISDLIM;*.DVBT2LIM",
                                     "Comma Separated Files (*.CSV) *.csv"}));
  EXPECT_EQ(texts(0, ".cblmod").back(), "Old Cable model file (*.KXC) *.KXC");
  EXPECT_EQ(EgAnyCasePattern("*.csv"), "*.[cC][sS][vV]");
  EXPECT_EQ(EgFilterString({{"Old (*.KXL)", {"*.KXL", "*.x2"}}}),
            "Old (*.KXL) (*.[kK][xX][lL] *.[xX]2)");
}

}  // namespace
}  // namespace vdk
