// The menu tree, the items of each instrument family, the toolbar layout, the menu and toolbar
// state and the menu module's switches and commands.
#include "modules/shell/menu.h"

#include <gtest/gtest.h>

#include <set>

#include "fakes.h"
#include "modules/shell/menuTree.h"

namespace vdk {
namespace {

// Records what the menu module does to the window.
class FakeMenuView : public MenuView {
 public:
  // The constructor body runs after the member initialisers, so this fill wins over the empty
  // braces of buttons and each button starts enabled. A button found disabled in a test was
  // therefore disabled by the menu module.
  FakeMenuView() { buttons.fill(true); }
  QString caption;
  std::map<QString, QString> captions;
  std::map<QString, int16_t> pictures;
  std::map<QString, int32_t> helpIds;
  // An item gets an entry only once the module sets it, so a test can tell "set to false" from
  // "never set": at() throws for an item that was never set.
  std::map<QString, bool> visible, enabled, checked;
  std::array<bool, kToolbarButtons> buttons{};
  std::array<ButtonPlace, kToolbarButtons> places{};
  bool fit = true;
  bool toolbar = true;
  bool statusbar = true;
  // Empty until the module shows one of the two icons, so "not connected" differs from "nothing
  // shown yet".
  std::optional<bool> connectedIcon;

  void setWindowCaption(const QString& c) override { caption = c; }
  void setItemCaption(const QString& i, const QString& c) override { captions[i] = c; }
  void setItemPicture(const QString& i, int16_t p) override { pictures[i] = p; }
  void setItemHelpId(const QString& i, int32_t id) override { helpIds[i] = id; }
  void setItemVisible(const QString& i, bool v) override { visible[i] = v; }
  void setItemEnabled(const QString& i, bool v) override { enabled[i] = v; }
  void setItemChecked(const QString& i, bool v) override { checked[i] = v; }
  // The index goes into the array as it is, so it must lie in 0 to kToolbarButtons - 1.
  bool toolbarButtonEnabled(int i) const override { return buttons[static_cast<size_t>(i)]; }
  void setToolbarButtonEnabled(int i, bool v) override { buttons[static_cast<size_t>(i)] = v; }
  // The setters with empty bodies record nothing, so no test here can check what the module passes
  // to them.
  void setToolbarButtonHelpId(int, int32_t) override {}
  void setToolbarButtonPicture(int, int16_t) override {}
  void placeToolbarButton(int i, const ButtonPlace& p) override {
    places[static_cast<size_t>(i)] = p;
  }
  void layoutToolbar() override {}
  void placeConnectionIcons() override {}
  void setFamilyIcons(const QString&, const QString&) override {}
  bool menuPicturesFit() const override { return fit; }
  bool toolbarVisible() const override { return toolbar; }
  void setToolbarVisible(bool v) override { toolbar = v; }
  bool statusBarVisible() const override { return statusbar; }
  void setStatusBarVisible(bool v) override { statusbar = v; }
  void showConnectionIcon(bool c) override { connectedIcon = c; }
};

// ---- the tree --------------------------------------------------------------------------------

TEST(MenuTree, CaptionsComeFromTheTextTableByNumber) {
  // Declared before the shell, which is given its address, so that it is destroyed after the
  // shell.
  test::TableTexts table;
  test::TestShell t(kProgramType, {}, &table);
  const Lang& lang = t->lang;
  struct Case {
    int16_t type;
    const char* item;
    const char* caption;
  } cases[] = {
      {3, "MnFile", "&File"},  // menus of the bar: no blank
      {3, "MnFileOpen", " &Open..."},
      {3, "MnFileConvertPLX4", " Convert PLX4 Files..."},
      {4, "MnFileConvertPLX4", " Convert MQR Files..."},
      {3, "MnToolsCMEditor", "&Cable Model Editor..."},  // the first nine Tools items
      {3, "MnToolsLimitTableEditor", "Limit Table Editor..."},
      {3, "MnToolsAntennaListEditor", " Antenna List Editor..."},
      {3, "MnToolsEmissionMaskEditor", " Emission Mask Editor..."},
      {3, "MnInstrConnect", " &Connect..."},
      {3, "MnHelpAbout", " &About VDK View..."},
      {3, "MnViewMeasResults", " View Measurement Results"},
      {3, "ClMnInstrDispSw", " Display S&weep"},
      {3, "TbMnHide", " Hide Toolbar"},
  };
  for (const Case& c : cases) {
    const MenuItemDef* item = MnuFindItem(c.item);
    // An ASSERT, because the next line dereferences the item; an EXPECT would carry on with the
    // null pointer of a mistyped name.
    ASSERT_NE(item, nullptr) << c.item;
    EXPECT_EQ(MnuCaptionOf(lang, *item, c.type), QString::fromUtf8(c.caption)) << c.item;
  }
  // These items have no caption at all. The result is tested for holding a value, so a caption
  // that is present but empty would fail here.
  for (const char* keeps : {"MnFileBrk0", "MnToolsNone", "ClMn"})
    EXPECT_FALSE(MnuCaptionOf(lang, *MnuFindItem(keeps), 3)) << keeps;

  // A mistyped number would give an empty caption.
  for (const MenuItemDef& item : MnuItems()) {
    // Both numbers of an item are looked up, whichever program type reads them; 0 means that there
    // is no text to look up.
    for (int32_t id : {item.textId, item.textIdType4})
      if (id != 0) {
        EXPECT_FALSE(lang.LangGetStr(id).isEmpty()) << item.name << " " << id;
      }
  }

  // Each button is tried in both link states, because its hint may depend on the connection:
  // button 0 has 12255 when off and 12256 when on. A button without a hint gives 0 and is passed
  // over.
  for (int i = 0; i < kToolbarButtons; ++i) {
    for (bool connected : {false, true})
      if (const int32_t id = MnuToolbarHintId(i, connected)) {
        EXPECT_FALSE(lang.LangGetStr(id).isEmpty()) << "button " << i;
      }
  }

  EXPECT_EQ(MnuWindowCaption(lang, 3), "VDK View");
  EXPECT_EQ(MnuWindowCaption(lang, 4), "MQR View");
  EXPECT_EQ(MnuWindowCaption(lang, 2), "PLX4View");
  EXPECT_EQ(MnuWindowCaption(lang, 9), QString::fromUtf8("Q&T® TXView"));
  // Only the first double ampersand becomes a single one; the second pair stays, and so does a
  // lone ampersand that marks a shortcut letter.
  EXPECT_EQ(MnuStripDoubleAmp("A&&B&&C"), "A&B&&C");
  EXPECT_EQ(MnuStripDoubleAmp("&File"), "&File");
}

TEST(MenuTree, ShortcutsHelpIdsPicturesAndStructure) {
  // Exactly these items carry shortcut keys.
  const std::map<QString, QString> keys = {
      {"MnFileOpen", "Ctrl+O"},          {"MnFileSaveAs", "Ctrl+S"},
      {"MnFilePrint", "Ctrl+P"},         {"MnEditCopyGraph", "Ctrl+G"},
      {"MnViewMarker", "Ctrl+M"},        {"MnViewDisplayLine", "Ctrl+L"},
      {"MnViewMeasSetup", "Ctrl+U"},     {"MnViewMeasResults", "Ctrl+A"},
      {"MnViewDescription", "Ctrl+D"},   {"MnViewZoomIn", "Ctrl+Z"},
      {"MnViewZoomReset", "Ctrl+R"},     {"MnInstrDispSc", "Ctrl+I"},
      {"MnInstrDispSw", "Ctrl+W"},       {"MnOptionsTitle", "Ctrl+T"},
      {"MnWindowTileHoriz", "Shift+F4"}, {"MnWindowCascade", "Shift+F5"},
      {"MnWindowTileVert", "Shift+F6"},  {"MnWindowClose", "Ctrl+F4"},
      {"MnHelpWhatsThis", "Shift+F1"}};
  // The keys are gathered from the whole tree and compared as one map further down, so an extra
  // shortcut fails the test just as a missing or changed one does.
  std::map<QString, QString> found;
  std::set<QString> names;
  std::set<QString> menus;
  for (const MenuItemDef& item : MnuItems()) {
    if (item.key[0]) found[item.name] = item.key;
    // insert() reports false in its second member when the name is already there. Items are looked
    // up by name alone, so two items of one name could not be told apart.
    EXPECT_TRUE(names.insert(item.name).second) << "twice: " << item.name;
    // A parent is a menu defined before its items.
    if (item.parent[0]) {
      EXPECT_TRUE(menus.count(item.parent)) << item.name;
    }
    // An item joins the set only after its own parent was checked, so one that names itself or a
    // later menu as its parent fails. The flags decide what counts as a menu; a plain item cannot
    // be a parent.
    if (item.flags & (kItemTop | kItemHolder | kItemSubmenu)) menus.insert(item.name);
  }
  EXPECT_EQ(found, keys);

  struct Row {
    const char* item;
    int32_t helpId;
    MenuPicture picture;
  } rows[] = {
      {"MnFile", 10026, {}},
      {"MnFileOpen", 10027, {2, 2, 2}},
      {"MnFilePrint", 10043, {4, 4, 4}},
      {"MnInstrDatasetControl", 10069, {39, 7, 45}},
      {"MnInstrConnect", 10083, {0, 0, 46}},
      {"MnInstrWizardControl", 0, {41, 41, 41}},
      {"MnInstrDataLogControl", 0, {18, 18, 18}},
      {"MnToolsLimitTableEditor", 10094, {24, 24, 24}},
      {"MnOptionsLoadDefaultAppSettings", 0, {}},
      {"MnHelpAbout", 10025, {}},
      {"ClMnInstrWizardControl", 10076, {41, 41, 41}},
      {"ScMnViewMeasSetup", 0, {}},
  };
  for (const Row& r : rows) {
    const MenuItemDef* item = MnuFindItem(r.item);
    ASSERT_NE(item, nullptr) << r.item;
    EXPECT_EQ(item->helpId, r.helpId) << r.item;
    // Both sides go through forType, so the rows pin the picture numbers stored with each item,
    // not which of the three numbers a type selects.
    for (int16_t type : {2, 3, 4})
      EXPECT_EQ(item->picture.forType(type), r.picture.forType(type)) << r.item << " " << type;
  }
  // The arguments that select what a shared command does.
  EXPECT_EQ(MnuFindItem("MnInstrScreenShotControl")->arg, 19);
  EXPECT_EQ(MnuFindItem("MnToolsEmissionMaskEditor")->arg, 20);
  EXPECT_EQ(MnuFindItem("MnWindowArrangeIcons")->arg, 3);
  EXPECT_EQ(MnuFindItem("MnHelpSearch")->arg, 10115);
  EXPECT_TRUE(MnuPicturesFit(13, 13));
  // Each of the two sizes must reach the limit by itself: 16 in one does not make up for 12 in the
  // other.
  EXPECT_FALSE(MnuPicturesFit(12, 16));
  EXPECT_FALSE(MnuPicturesFit(16, 12));
}

// ---- items per family ------------------------------------------------------------------------

TEST(MenuFamily, ItemsShownAndHiddenPerProgramType) {
  // Returns the last state the family's list gives the item, or nothing when the list does not
  // name it. The names are wrapped in QLatin1String because comparing bare character pointers
  // would compare addresses, not text.
  auto stateOf = [](int16_t type, const char* item) -> std::optional<bool> {
    std::optional<bool> v;
    for (const ItemVisibility& i : MnuFamilyItems(type))
      if (QLatin1String(i.name) == QLatin1String(item)) v = i.visible;
    return v;
  };
  // Stands for an item the family's list leaves out. The cases compare optionals, so an item
  // listed as hidden and an item not listed are different results.
  const std::optional<bool> kept;  // the design's state
  struct Case {
    int16_t type;
    const char* item;
    std::optional<bool> visible;
  } cases[] = {
      {3, "MnToolsNone", false},
      {3, "MnFileTxConvert", false},
      {3, "MnFileConvertPLX3", kept},
      {3, "MnFileConvertDataset", true},
      {3, "MnInstrProfileControl", true},
      {3, "MnInstrLimitTableControl", true},
      {3, "MnInstrEmissionMaskControl", true},
      {3, "MnInstrDataLogControl", true},
      {3, "MnInstrWizardControl", false},
      {3, "MnInstrResultsControl", false},
      {3, "MnInstrAntennaListControl", false},
      {3, "MnInstrLimitControl", kept},
      {3, "MnToolsProfileEditor", true},
      {3, "MnToolsEmissionMaskEditor", true},
      {3, "MnToolsWizardEditor", false},
      {3, "MnToolsReportEditor", false},
      {3, "ClMnInstrProfileControl", kept},
      {3, "ClMnInstrLimitTableControl", true},
      {4, "MnFileConvertPLX3", false},
      {4, "MnInstrWizardControl", true},
      {4, "MnInstrLimitControl", true},
      {4, "MnInstrStdControl", false},
      {4, "MnInstrProfileControl", false},
      {4, "MnToolsReportEditor", true},
      {4, "ClMnInstrTRDControl", false},
      {2, "MnInstrProfileControl", false},
      {2, "MnInstrStdControl", kept},
      {2, "ClMnInstrProfileControl", false},
      {9, "MnToolsNone", false},
      {9, "MnFileTxConvert", kept},  // a type outside 2..4 skips to the icons
  };
  for (const Case& c : cases)
    EXPECT_EQ(stateOf(c.type, c.item), c.visible) << "type " << c.type << " " << c.item;
  EXPECT_EQ(MnuFamilyIconKey(3), "INSTR_ICON_TA");
  EXPECT_EQ(MnuFamilyConnectKey(4), "INSTR_CONNECT_MQR");
  // A type outside 2..4 still gets an icon key, so the window is not left without one.
  EXPECT_EQ(MnuFamilyIconKey(7), "INSTR_ICON_SA");
}

TEST(MenuFamily, ToolbarButtonsInTheirPlaces) {
  // The numbers are button indexes and their order is the order on the bar from left to right. An
  // added button keeps its high index wherever it stands: 37 comes between 12 and 13.
  const std::vector<int> tv = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 37, 13, 14, 43,
                               18, 19, 20, 21, 22, 38, 23, 24, 28, 29, 30, 31, 32, 33, 34, 35, 36};
  // Here 11 stands before 9 and 21 before 19, so the order must come from the places; sorting by
  // index would lose it.
  const std::vector<int> cableAntenna = {0,  1,  2,  3,  4,  5,  6,  7,  8,  11, 9,  39, 41, 18,
                                         21, 19, 40, 42, 28, 29, 30, 31, 32, 33, 34, 35, 36};
  const std::vector<int> spectrum = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 18,
                                     19, 20, 21, 22, 28, 29, 30, 31, 32, 33, 34, 35, 36};
  const std::pair<int16_t, const std::vector<int>*> orders[] = {
      {3, &tv}, {4, &cableAntenna}, {2, &spectrum}};
  for (const auto& [type, order] : orders) {
    const ToolbarLayout l = MnuFamilyToolbar(type);
    EXPECT_EQ(MnuToolbarOrder(l), *order) << "type " << type;
    // No two shown buttons overlap; a removed button is hidden, has no width and sits outside.
    const std::vector<int> shown = MnuToolbarOrder(l);
    // The list runs from left to right, so comparing neighbours is enough: if each button starts
    // at or after the end of the one before it, no two can overlap. Buttons may touch, hence GE
    // and not GT.
    for (size_t k = 1; k < shown.size(); ++k) {
      const ButtonPlace& a = l[static_cast<size_t>(shown[k - 1])];
      EXPECT_GE(l[static_cast<size_t>(shown[k])].left, a.left + a.width) << type << " " << shown[k];
    }
    // These six indexes appear in none of the three orders above. They still have an entry in the
    // layout, since the array is indexed by button number, so the entry itself must say that the
    // button is gone.
    for (int i : {15, 16, 17, 25, 26, 27}) {
      const ButtonPlace& b = l[static_cast<size_t>(i)];
      EXPECT_FALSE(b.visible);
      EXPECT_EQ(b.width, 0);
      EXPECT_EQ(b.left, kRemovedLeftTw);
    }
  }
  const ToolbarLayout l = MnuFamilyToolbar(3);
  auto left = [&l](int i) { return l[static_cast<size_t>(i)].left; };
  // Neighbours within a group lie 360 apart, and the first button of a new group lies 480 from the
  // last of the group before, a gap of 120. So 13 lies 720 from 12, with 37 between them, while 18
  // lies 480 from 43.
  EXPECT_EQ(left(37), left(12) + 360);
  EXPECT_EQ(left(13), left(37) + 360);
  EXPECT_EQ(left(18), left(43) + 480);  // a gap between the groups
  EXPECT_EQ(left(38), left(22) + 360);
  EXPECT_EQ(left(28), left(24) + 480);
  EXPECT_EQ(left(36), left(35) + 480);
  EXPECT_EQ(MnuToolbarPicture(6, 3), 40);
  EXPECT_EQ(MnuToolbarPicture(6, 4), 47);
  EXPECT_EQ(MnuToolbarPicture(6, 2), 7);
  EXPECT_EQ(MnuToolbarHintId(0, false), 12255);
  EXPECT_EQ(MnuToolbarHintId(0, true), 12256);
  // 0 means no hint, the value the caption test passes over.
  EXPECT_EQ(MnuToolbarHintId(31, true), 0);
}

// ---- the state -------------------------------------------------------------------------------

MenuInputs Ready() {
  // The base of most inputs: the program has started and the project is ready, with no window and
  // no link. Both flags are needed, since either one alone leaves the menus disabled.
  MenuInputs in;
  in.started = true;
  in.prjReady = true;
  return in;
}

// A ready program with one active sweep window. The two "no sweeps" flags are derived from the
// count, so that the inputs never contradict each other: 0 sets both, 1 or more clears both.
MenuInputs SweepWindow(int16_t sweeps) {
  MenuInputs in = Ready();
  in.active = 5;
  // Kind 1 goes with a sweep window; the screen window of StateInputs uses kind 2.
  in.kind = 1;
  in.exists = true;
  in.nrOfSweeps = sweeps;
  in.winHasNoSweeps = sweeps == 0;
  in.swHasNoSweeps = sweeps == 0;
  in.anyNotMinimized = true;
  return in;
}

// The inputs the state is tried with.
struct StateInputs {
  // The member initialisers below run first and give each input its base; the body then changes
  // only what sets it apart. A changed base, such as Ready(), therefore reaches all the inputs
  // built on it.
  StateInputs() {
    startup.prjReady = true;  // before the start-up has finished: never ready
    connected.linkConnected = true;
    screen.active = 7;
    screen.kind = 2;
    screen.exists = true;
    screen.winHasNoSweeps = false;
    screen.anyNotMinimized = true;
    // The format and the network mode together make the window a Smith chart, for which a common Y
    // scale is not offered even with two sweeps.
    smith.measFormat = 8;
    smith.instrumentMode = InstrumentMode::Network;
    // Only the project flag is cleared and started stays true, which makes this a running command
    // rather than the start-up.
    busy.prjReady = false;
    // The window exists but is minimised, so there is nothing to cascade and there are icons to
    // arrange.
    icons.anyNotMinimized = false;
    icons.anyMinimized = true;
    icons.hasDefaultSize = false;
    // Every answer that enables or checks something.
    for (bool* b :
         {&all.linkConnected, &all.anyMinimized, &all.canZoomIn, &all.canZoomOut, &all.canZoomReset,
          &all.swCanCopySweep, &all.canUseDeltaMarkers, &all.canUseMarkers, &all.canUseDisplayLine,
          &all.canShowMeasResults, &all.isNotMaximized, &all.canSetMarkerToPeak,
          &all.descriptionVisible, &all.hasExportableSweep, &all.displayLineVisible,
          &all.statusVisible, &all.resultTableVisible, &all.measResultsVisible, &all.gridVisible})
      *b = true;
    // Set apart from the loop because here false is the answer that enables an item, and
    // allYscales is a number, not a bool.
    all.hasDefaultSize = false;
    all.allYscales = 1;
  }
  // Returns copies, so the result stays valid after the StateInputs object is gone. A new input
  // must be added to this list as well, or the name check below does not try it.
  std::vector<MenuInputs> each() const {
    return {MenuInputs{},   startup, Ready(), connected, screen, SweepWindow(1),
            SweepWindow(2), smith,   busy,    icons,     all};
  }
  MenuInputs startup;
  MenuInputs connected = Ready();
  MenuInputs screen = Ready();
  MenuInputs smith = SweepWindow(2);
  MenuInputs busy = SweepWindow(2);
  MenuInputs icons = SweepWindow(1);
  MenuInputs all = SweepWindow(3);
};

TEST(MenuState, StatesByReadinessConnectionAndActiveWindow) {
  using Opt = std::optional<bool>;
  // An empty optional means that the update leaves the item as the window has it, which differs
  // from false, where the update disables it.
  const Opt untouched;
  struct Expect {
    const char* item;
    Opt enabled;
  };
  struct Case {
    const char* name;
    MenuInputs in;
    // Passed on as the second argument. It is false in each row, because a busy update that
    // follows another may be skipped and would then have no states to compare; the skip is checked
    // after the table.
    bool busyShownBefore;
    std::vector<Expect> items;
    std::vector<std::pair<int, Opt>> buttons;
  };

  const StateInputs inputs;
  const MenuInputs& startup = inputs.startup;
  const MenuInputs& connected = inputs.connected;
  const MenuInputs& screen = inputs.screen;
  const MenuInputs& smith = inputs.smith;
  const MenuInputs& busy = inputs.busy;
  const MenuInputs& icons = inputs.icons;

  // A row lists only what it is about, and items it does not name are not checked. Rows are best
  // read against their neighbours: the Smith chart row has the same two sweeps as the row before
  // it, and only MnViewAllYscales turns from true to false.
  const Case cases[] = {
      {"start-up",
       startup,
       false,
       {{"MnFile", false},
        {"MnHelp", false},
        {"MnToolsCMEditor", false},
        {"MnFileClose", untouched},
        {"MnInstrConnect", untouched}},
       {{0, false}, {1, false}, {18, false}, {36, false}, {43, false}, {31, untouched}}},
      {"ready, no window, not connected",
       Ready(),
       false,
       {{"MnFile", true},
        {"MnFileClose", false},
        {"MnFileSaveAs", false},
        {"MnFilePrintPreview", false},
        {"MnFilePrint", false},
        {"MnFileOpen", untouched},
        {"MnEditCopyGraph", untouched},
        {"MnInstrDispSc", false},
        {"MnInstrDatasetControl", false},
        {"MnInstrDataLogControl", false},
        {"MnInstrConnect", untouched},
        {"MnOptionsSynch", false},
        {"MnWindowCascade", false},
        {"MnWindowClose", false},
        {"MnWindowCloseAll", false},
        {"MnToolsCMEditor", true}},
       {{0, true}, {1, true}, {2, false}, {5, false}, {6, false}, {18, true}, {32, false}}},
      {"connected",
       connected,
       false,
       {{"MnInstrDispSc", true}, {"MnInstrProfileControl", true}, {"MnOptionsSynch", true}},
       {{6, true}, {13, true}, {28, true}, {35, true}, {43, true}}},
      {"screen window",
       screen,
       false,
       {{"MnEditCopyData", false},
        {"MnEditCopySweep", false},
        {"MnEditDeleteSweep", false},
        {"MnOptionsTitle", false},
        {"MnOptionsColor", true},
        {"MnFileClose", true},
        {"MnWindowTileVert", true},
        {"MnWindowArrangeIcons", false}},
       {{2, true}, {5, true}}},
      {"sweep window, one sweep",
       SweepWindow(1),
       false,
       {{"MnEditCopyData", true},
        {"MnEditDeleteSweep", true},
        {"MnOptionsTitle", true},
        {"MnViewActiveSw", false},
        {"MnViewAllYscales", false},
        {"MnViewMeasResults", true}},
       {}},
      {"sweep window without sweeps",
       SweepWindow(0),
       false,
       {{"MnEditCopyData", false},
        {"MnEditDeleteSweep", false},
        {"MnOptionsTitle", false},
        {"MnFileClose", true}},
       {}},
      {"sweep window, two sweeps",
       SweepWindow(2),
       false,
       {{"MnViewActiveSw", true}, {"MnViewAllYscales", true}},
       {}},
      {"two sweeps of a Smith chart",
       smith,
       false,
       {{"MnViewActiveSw", true}, {"MnViewAllYscales", false}},
       {}},
      {"minimised windows only",
       icons,
       false,
       {{"MnWindowCascade", false}, {"MnWindowArrangeIcons", true}, {"MnWindowDefSize", true}},
       {}},
      {"a command runs",
       busy,
       false,
       {{"MnView", false},
        {"MnViewActiveSw", untouched},  // keeps its state behind the disabled menu
        {"MnFileClose", untouched},
        {"MnEditCopyData", false},  // set whatever the readiness
        {"MnToolsCMEditor", false}},
       {{2, false}, {29, false}}},
  };
  for (const Case& c : cases) {
    const MenuUpdate u = MnuComputeState(c.in, c.busyShownBefore);
    EXPECT_FALSE(u.skipped) << c.name;
    for (const Expect& e : c.items) {
      // An item is untouched in two ways: it is missing from the update, or it is there with
      // enabled left empty. Connect in a ready program is the second kind: it gets a caption and a
      // help id but no enabled state. Both must compare equal to untouched.
      const auto it = u.items.find(e.item);
      const Opt got = it == u.items.end() ? Opt() : it->second.enabled;
      EXPECT_EQ(got, e.enabled) << c.name << ": " << e.item;
    }
    for (const auto& [button, on] : c.buttons)
      EXPECT_EQ(u.buttons[static_cast<size_t>(button)], on) << c.name << ": button " << button;
    // Readiness takes both flags. At start-up prjReady is true but started is false, so the close
    // boxes are disabled and busy is shown; the two results are always opposites.
    EXPECT_EQ(u.closeBoxesEnabled, c.in.started && c.in.prjReady) << c.name;
    EXPECT_EQ(u.busyShown, !(c.in.started && c.in.prjReady)) << c.name;
  }

  // The Connect item and the icons follow the link.
  const MenuUpdate off = MnuComputeState(Ready(), false);
  // The caption and the help id change together with the link, from 10299 and 10083 to 10300 and
  // 10084, so that the help matches what the item would do.
  EXPECT_EQ(off.items.at("MnInstrConnect").captionId, 10299);
  EXPECT_EQ(off.items.at("MnInstrConnect").helpId, 10083);
  EXPECT_FALSE(off.connectedIcon);
  const MenuUpdate on = MnuComputeState(connected, false);
  EXPECT_EQ(on.items.at("MnInstrConnect").captionId, 10300);
  EXPECT_EQ(on.items.at("MnInstrConnect").helpId, 10084);
  EXPECT_TRUE(on.connectedIcon);
  // A copy, because the skip check below needs busy as it was.
  MenuInputs busyLinked = busy;
  busyLinked.linkConnected = true;
  const MenuUpdate b = MnuComputeState(busyLinked, false);
  EXPECT_TRUE(b.connectedIcon);  // the icon does not wait for the program
  // While a command runs the item is left out of the update, so its caption and help id stay as
  // they are until the program is ready again.
  EXPECT_FALSE(b.items.count("MnInstrConnect"));

  // A run of busy updates: the second one changes nothing.
  EXPECT_TRUE(MnuComputeState(busy, true).skipped);
  // Being unready is not enough for a skip: before the start-up has finished, the update is worked
  // out even though busy is already shown.
  EXPECT_FALSE(MnuComputeState(startup, true).skipped);
}

TEST(MenuState, ViewCheckMarksFollowTheActiveWindow) {
  MenuInputs in = SweepWindow(2);
  in.displayLineVisible = true;
  in.descriptionVisible = true;
  in.gridVisible = true;
  in.isNotMaximized = true;
  in.allYscales = 1;
  MenuUpdate u = MnuComputeState(in, false);
  // An optional equals false only when it holds false, so this also checks that the mark is
  // actively cleared and not just left alone.
  EXPECT_EQ(u.items.at("MnViewMarker").checked, false);
  EXPECT_EQ(u.items.at("MnViewDisplayLine").checked, true);
  EXPECT_EQ(u.items.at("MnViewDescription").checked, true);
  EXPECT_EQ(u.items.at("MnViewMeasSetup").checked, false);
  EXPECT_EQ(u.items.at("MnViewGrid").checked, true);
  EXPECT_EQ(u.items.at("MnViewAllYscales").checked, true);
  // The mark needs allYscales and more than one sweep: allYscales is still 1 here, yet with one
  // sweep the mark goes off.
  in.nrOfSweeps = 1;
  EXPECT_EQ(MnuComputeState(in, false).items.at("MnViewAllYscales").checked, false);
  // Without a window the check marks keep their state.
  u = MnuComputeState(Ready(), false);
  // The brackets add an empty entry if the item is missing, where at() would throw. EXPECT_FALSE
  // asks whether the optional holds a value, so a mark set to false would fail here.
  EXPECT_FALSE(u.items["MnViewGrid"].checked);
}

TEST(MenuState, EveryNameIsAnItemOfTheTree) {
  // A misspelt name would leave its item as it is in the window.
  std::set<QString> set;
  // The loop keeps the returned vector alive but not necessarily the StateInputs object, which is
  // why each() has to return values and not references. Names from all updates go into one set, so
  // a misspelt name is reported once.
  for (const MenuInputs& in : StateInputs().each())
    for (bool busyShown : {false, true})
      for (const auto& [name, state] : MnuComputeState(in, busyShown).items) set.insert(name);
  for (const QString& name : set) EXPECT_TRUE(MnuFindItem(name)) << name.toStdString();
  // Every menu is enabled and disabled; every item a rule names is set.
  for (const char* name : {"MnFile", "MnViewZoomIn", "MnViewZoomOut", "MnViewZoomReset",
                           "MnViewAllYscales", "MnInstrConnect", "MnWindowDefSize"})
    EXPECT_TRUE(set.count(name)) << name;

  for (int16_t type : {2, 3, 4, 9})
    for (const ItemVisibility& item : MnuFamilyItems(type))
      EXPECT_TRUE(MnuFindItem(item.name)) << type << " " << item.name;
  for (const char* name : kMenuBarMenus) EXPECT_TRUE(MnuFindItem(name)) << name;
  for (const char* name : kContextHolders) EXPECT_TRUE(MnuFindItem(name)) << name;
}

// ---- the module ------------------------------------------------------------------------------

TEST(MenuModule, StopButtonFollowsTheRunState) {
  test::TestShell t;
  FakeMenuView view;
  t->menuView = &view;
  Menu& m = t->mnu;
  m.MnuEscape();  // nothing runs: nothing changes
  EXPECT_EQ(m.MnuRunState, kRunIdle);
  m.MnuSetRunState(kRunRunning);
  EXPECT_TRUE(view.buttons[kStopButton]);
  m.MnuEscape();
  // Escape only records the request. The state stays there, whatever further Escapes arrive, until
  // MnuSetRunState sets it back to idle.
  EXPECT_EQ(m.MnuRunState, kRunStopRequested);
  EXPECT_FALSE(view.buttons[kStopButton]);
  m.MnuEscape();
  EXPECT_EQ(m.MnuRunState, kRunStopRequested);
  m.MnuSetRunState(kRunIdle);
  EXPECT_FALSE(view.buttons[kStopButton]);
  // The state update never touches Stop.
  view.buttons[kStopButton] = true;
  t->prj.PrjStarted = 1;
  // The button was just enabled by hand against the idle state, so an update that set Stop from
  // the run state would switch it off and fail the check.
  m.MnuUpdateState();
  EXPECT_TRUE(view.buttons[kStopButton]);
}

// Each update shows the state of what it reads now, whatever the update before it read; one that
// reads what the last one read puts that state again over items changed in between.
TEST(MenuModule, AnUpdateShowsWhatItReadsNow) {
  test::TestShell t;
  FakeMenuView view;
  t->menuView = &view;
  t->prj.PrjStarted = 1;
  t->sb.SbSetReady(true);
  // The hook below reads this variable by reference, so assigning it in the loop changes which
  // window the next update sees.
  int16_t active = 0;
  t->nb.WinGetActiveId = [&] { return active; };
  t->nb.WinGetKind = [](int16_t id) { return static_cast<int16_t>(id > 0 ? 1 : 0); };
  t->nb.WinExists = [](int16_t id) { return id > 0; };
  // The order covers a window appearing, the same input twice and the window going away.
  for (const int16_t now : {0, 1, 1, 0}) {
    SCOPED_TRACE(now);
    active = now;
    // Sets the item to the opposite of what the update must show: with no window it is enabled
    // here and must end up disabled. In the third pass the input equals the second's, so an update
    // that did nothing on unchanged input would fail.
    view.enabled["MnWindowClose"] = now == 0;
    t->mnu.MnuUpdateState();
    EXPECT_EQ(view.enabled.at("MnWindowClose"), now > 0);
    EXPECT_EQ(view.enabled.at("MnFile"), true);
  }
  t->sb.SbSetReady(false);
  t->mnu.MnuUpdateState();
  EXPECT_EQ(view.enabled.at("MnFile"), false);
}

TEST(MenuModule, InitBarsAndAutoTile) {
  test::TableTexts table;
  test::TestShell t(kProgramType, {}, &table);
  FakeMenuView view;
  t->menuView = &view;
  t->ini.settings().autoTile = true;
  t->mnu.MnuInit();
  EXPECT_TRUE(t->ini.settings().autoTile);  // as the settings file says
  EXPECT_EQ(view.caption, "VDK View");
  EXPECT_EQ(view.captions.at("MnInstrConnect"), " &Connect...");
  EXPECT_EQ(view.pictures.at("MnInstrDatasetControl"), 39);
  EXPECT_EQ(view.helpIds.at("MnHelpAbout"), 10025);
  // The item's help id is 0, and a zero id is not passed to the view.
  EXPECT_FALSE(view.helpIds.count("MnInstrWizardControl"));

  // A fresh view with empty maps, so that what the second MnuInit sets is not mixed up with the
  // first. Without room for pictures only those are left out; the captions are still set.
  FakeMenuView small;
  small.fit = false;
  t->menuView = &small;
  t->mnu.MnuInit();
  EXPECT_TRUE(small.pictures.empty());
  EXPECT_FALSE(small.captions.empty());

  // Toggling re-lays out the document area only when the visibility changes; the toolbar also
  // updates the menu state, the status bar does not.
  t->menuView = &view;
  int tiles = 0;
  int updates = 0;
  t->nb.WinAutoTile = [&] { ++tiles; };
  // Doubles as a counter of state updates, since an update asks for the active window.
  t->nb.WinGetActiveId = [&] {
    ++updates;
    return int16_t{0};
  };
  // The setting and the window already agree that the toolbar is shown, so applying it must not
  // lay out the document area again.
  t->mnu.MnuApplyToolbar();
  EXPECT_EQ(tiles, 0);
  t->mnu.MnuToggleToolbar();
  EXPECT_FALSE(view.toolbar);
  EXPECT_FALSE(view.checked.at("MnViewToolbar"));
  EXPECT_EQ(tiles, 1);
  EXPECT_EQ(updates, 1);
  // The tile count goes from 1 to 2 while the update count stays at 1.
  t->mnu.MnuToggleStatusBar();
  EXPECT_FALSE(view.statusbar);
  EXPECT_EQ(tiles, 2);
  EXPECT_EQ(updates, 1);
  t->mnu.MnuToggleToolbar();
  EXPECT_TRUE(view.toolbar);
  EXPECT_TRUE(t->ini.settings().toolbar);

  // Window > Auto Tile.
  t->ini.settings().autoTile = false;
  // The setting was cleared just before, so the command has to switch it on and set the check mark
  // to match.
  EXPECT_TRUE(t->nb.commands.run(Cmd::WinCmdAutoTile, 0));
  EXPECT_TRUE(t->ini.settings().autoTile);
  EXPECT_TRUE(view.checked.at("MnWindowAutotile"));
}

TEST(MenuModule, CommandsRunOnlyWhenTheProgramIsReady) {
  test::TestShell t;
  std::vector<std::pair<Cmd, int32_t>> ran;
  // The handler takes c by value because it runs after the loop variable is gone. Each handler
  // notes its command with the argument, so the order and the arguments can be checked together.
  for (Cmd c : {Cmd::ShowModelControl, Cmd::ShowPrintPreview})
    t->nb.commands.add(c, [&ran, c](int32_t arg) { ran.emplace_back(c, arg); });
  std::vector<int16_t> focused;
  t->nb.WinSetFocus = [&](int16_t id) { focused.push_back(id); };

  t->mnu.MnuRunCommand(Cmd::ShowModelControl, 19);
  test::IdleForm dialog;
  t->dlg.DlgFormLoad(dialog, false);  // a dialog is open: shortcut keys still arrive
  t->mnu.MnuRunCommand(Cmd::ShowModelControl, 0);
  t->mnu.MnuSetRunState(kRunRunning);
  // The dialog is still open, which holds back the command above but must not hold back Stop.
  t->mnu.MnuRunCommand(Cmd::MnuEscape, 0);  // Stop works while the acquisition runs
  EXPECT_EQ(t->mnu.MnuRunState, kRunStopRequested);
  // The dialog has to be closed before the toolbar part, or its commands would be held back too.
  t->dlg.DlgFormUnload(dialog);
  // Comparing the whole list shows that the call with argument 0, made while the dialog was open,
  // never reached its handler.
  EXPECT_EQ(ran, (std::vector<std::pair<Cmd, int32_t>>{{Cmd::ShowModelControl, 19}}));

  // Toolbar buttons: the command, then the focus back to the document window, except What's
  // This; a button without a command only moves the focus.
  t->mnu.MnuToolbarCommand(4);
  // Registered with an empty body so that button 36 finds its command; a missing one would add a
  // message to those counted at the end.
  t->nb.commands.add(Cmd::MnuWhatsThisMode, [](int32_t) {});
  t->mnu.MnuToolbarCommand(36);
  t->mnu.MnuToolbarCommand(15);
  EXPECT_EQ(ran.back().first, Cmd::ShowPrintPreview);
  // Three buttons were pressed but the focus moved twice, for 4 and for 15; button 36 must leave
  // it alone.
  EXPECT_EQ(focused, (std::vector<int16_t>{0, 0}));

  // A command whose subsystem is not there yet says so.
  t->mnu.MnuRunCommand(Cmd::FileCmdOpen, 0);
  // An ASSERT, because the next line reads the first message. The count of one also shows that
  // none of the earlier commands raised a message.
  ASSERT_EQ(t.presenter->shown.size(), 1u);
  EXPECT_TRUE(t.presenter->shown[0].text.contains("not available"));
}

}  // namespace
}  // namespace vdk
