/*
 * Works out which menu items and toolbar buttons can be used, brings the result to the window
 * through MenuView, and runs the commands behind them. An update passes from MnuUpdateState to
 * MnuGatherInputs, which reads the neighbour modules into one plain struct, then to
 * MnuComputeState, which turns that struct into a MenuUpdate without touching anything else, and
 * last to apply. The latest inputs and result stay in computed_, so unchanged inputs save the
 * computing but not the applying. The view pointer may be null; the run state and the switches in
 * the settings are still kept then.
 */
#include "modules/shell/menu.h"

#include <cassert>

#include "modules/shell/shell.h"

namespace vdk {

namespace {

// Valid ids are 1 to 200. The fallback 0 used for the active window in MnuGatherInputs therefore
// counts as no window.
bool IsValidWindowId(int16_t id) {
  return id > 0 && id < 201;
}

const char* const kFileWindowItems[] = {"MnFileClose", "MnFileSaveAs", "MnFilePrintPreview",
                                        "MnFilePrint"};

// The state of a menu item in an update. A name that is not in the menu tree would change
// nothing in the window.
ItemState& ItemOf(MenuUpdate& u, const QString& name) {
  // The assert catches a misspelt name in builds that keep asserts. The map access creates the
  // entry on first use and finds it again later, so several properties of one item collect in one
  // ItemState.
  assert(MnuFindItem(name) && "not an item of the menu tree");
  return u.items[name];
}

}  // namespace

MenuUpdate MnuComputeState(const MenuInputs& in, bool busyShown) {
  MenuUpdate u;
  const bool ready = in.started && in.prjReady;
  // A started program that is not ready and already shows the busy state needs no new item states.
  // Before the start the state is computed in full each time, because this test also asks for
  // in.started.
  if (in.started && !ready && busyShown) {
    u.skipped = true;
    u.busyShown = true;
    return u;
  }
  u.busyShown = !ready;

  const bool connected = ready && in.linkConnected;
  const bool hasWin = ready && IsValidWindowId(in.active);
  const bool anyNormal = hasWin && in.anyNotMinimized;
  const bool anyIcon = hasWin && in.anyMinimized;
  // The kind is forced to 0 without a valid window or while not ready, so a later test for kind ==
  // 1 already includes hasWin.
  const int16_t kind = hasWin ? in.kind : 0;
  const bool multi = kind == 1 && hasWin && in.nrOfSweeps >= 2;
  const bool smithLike = in.measFormat == 8 && in.instrumentMode == InstrumentMode::Network;

  for (int i = 0; i < kToolbarButtons; ++i) {
    bool on = false;
    // The rule comes from the button table, so a new button needs only a table row as long as one
    // of these rules fits it.
    switch (MnuToolbarButton(i).rule) {
      case ButtonRule::Ready:
        on = ready;
        break;
      case ButtonRule::HasWin:
        on = hasWin;
        break;
      case ButtonRule::Connected:
        on = connected;
        break;
      case ButtonRule::ZoomIn:
        on = hasWin && in.canZoomIn;
        break;
      case ButtonRule::ZoomOut:
        on = hasWin && in.canZoomOut;
        break;
      case ButtonRule::ZoomReset:
        on = hasWin && in.canZoomReset;
        break;
      case ButtonRule::RunState:
        // The entry stays empty and apply leaves the button alone: MnuSetRunState sets the Stop
        // button, and an update must not overwrite it.
        continue;
    }
    u.buttons[static_cast<size_t>(i)] = on;
  }

  auto enable = [&u](const QString& item, bool on) { ItemOf(u, item).enabled = on; };
  // Rows that change only while the program is ready; otherwise they keep their state behind
  // the disabled menu.
  auto enableWhenReady = [&](const QString& item, bool on) {
    if (ready) enable(item, on);
  };

  // These are written in both states. Disabling the whole menu is what makes it harmless that
  // enableWhenReady leaves the items inside untouched.
  for (const char* menu : kMenuBarMenus) enable(menu, ready);
  for (const char* item : kFileWindowItems) enableWhenReady(item, hasWin);
  // These three rows use enable, not enableWhenReady. While the program is not ready kind is 0, so
  // they are switched off instead of keeping their last state.
  enable("MnEditCopyData", kind == 1 && !in.winHasNoSweeps);
  enable("MnEditCopySweep", kind == 1 && in.swCanCopySweep);
  enable("MnEditDeleteSweep", kind == 1 && !in.swHasNoSweeps);
  enableWhenReady("MnViewMarker", in.canUseDeltaMarkers);
  enableWhenReady("MnViewMarkerEditor", in.canUseDeltaMarkers);
  enableWhenReady("MnViewDisplayLine", in.canUseMarkers);
  enableWhenReady("MnViewResult", in.canUseDisplayLine);
  enableWhenReady("MnViewMeasSetup", in.canShowMeasResults);
  enableWhenReady("MnViewMeasResults", kind == 1);
  enableWhenReady("MnViewDescription", in.isNotMaximized);
  enableWhenReady("MnViewGrid", in.canSetMarkerToPeak);
  enableWhenReady("MnViewZoomIn", in.canZoomIn);
  enableWhenReady("MnViewZoomOut", in.canZoomOut);
  enableWhenReady("MnViewZoomReset", in.canZoomReset);
  // Needs two or more sweeps in a window of kind 1; a single sweep leaves it off.
  enableWhenReady("MnViewActiveSw", multi);
  enableWhenReady("MnViewAllYscales", multi && !smithLike);
  for (const MenuItemDef& item : MnuItems()) {
    const QString name = QLatin1String(item.name);
    // Picks the items by parent and name ending: MnInstrCableControl matches, MnInstrConnect does
    // not, and the ClMn items have another parent. A new item under MnInstr whose name ends in
    // Control is included without a change here.
    if (QLatin1String(item.parent) == QLatin1String("MnInstr") && name.endsWith("Control"))
      enableWhenReady(name, connected);
  }
  for (const char* item : {"MnInstrDispSc", "MnInstrDispSw", "MnInstrTransferMode"})
    enableWhenReady(item, connected);
  enable("MnToolsCMEditor", ready);
  enableWhenReady("MnOptionsSynch", connected);
  enableWhenReady("MnOptionsDescr", in.descriptionVisible);
  enableWhenReady("MnOptionsSetting", in.hasExportableSweep);
  enableWhenReady("MnOptionsTitle", kind == 1 && !in.swHasNoSweeps);
  enableWhenReady("MnOptionsColor", hasWin);
  for (const char* item : {"MnWindowCascade", "MnWindowTileHoriz", "MnWindowTileVert"})
    enableWhenReady(item, anyNormal);
  enableWhenReady("MnWindowArrangeIcons", anyIcon);
  enableWhenReady("MnWindowDefSize", hasWin && !in.hasDefaultSize);
  enableWhenReady("MnWindowClose", hasWin);
  enableWhenReady("MnWindowCloseAll", hasWin);

  if (ready) {
    // The texts 10299 and 10083 are the ones the item table gives this item, so losing the link
    // brings back the initial caption and help.
    ItemState& c = ItemOf(u, "MnInstrConnect");
    c.captionId = connected ? 10300 : 10299;
    c.helpId = connected ? 10084 : 10083;
  }

  // View check marks: only while the View and Options menus are usable and the window exists.
  if (ready && in.exists) {
    ItemOf(u, "MnViewMarker").checked = false;
    ItemOf(u, "MnViewMarkerEditor").checked = false;
    ItemOf(u, "MnViewDisplayLine").checked = in.displayLineVisible;
    ItemOf(u, "MnViewMeasSetup").checked = in.statusVisible;
    ItemOf(u, "MnViewDescription").enabled = in.isNotMaximized;
    ItemOf(u, "MnViewDescription").checked = in.descriptionVisible;
    ItemOf(u, "MnViewResult").checked = in.resultTableVisible;
    // This assignment comes after the enableWhenReady row for the same item and replaces its
    // value.
    ItemOf(u, "MnViewMeasResults").enabled = in.kind == 1;
    ItemOf(u, "MnViewMeasResults").checked = in.measResultsVisible;
    ItemOf(u, "MnViewGrid").checked = in.gridVisible;
    ItemOf(u, "MnViewAllYscales").checked = in.kind == 1 && in.nrOfSweeps > 1 && in.allYscales != 0;
  }

  // Takes the raw link state rather than connected, so a full update shows the link even while the
  // program is not ready.
  u.connectedIcon = in.linkConnected;
  u.closeBoxesEnabled = ready;
  return u;
}

// ---- the module ------------------------------------------------------------------------------

MenuInputs Menu::MnuGatherInputs() const {
  // Each answer has a fallback chosen so that the items depending on it end up disabled or
  // unchecked.
  const Neighbours& nb = shell_.nb;
  MenuInputs in;
  in.started = shell_.prj.PrjStarted != 0;
  in.prjReady = shell_.prj.PrjIsReady();
  // The answer 0 means connected, so the fallback has to be non-zero: 1 reads as not connected.
  in.linkConnected = CallOr<int16_t>(nb.scpiGetConnected, int16_t{1}) == 0;
  // Asked once and passed to the later calls, so the window answers all concern the same id.
  const int16_t a = CallOr<int16_t>(nb.WinGetActiveId, int16_t{0});
  in.active = a;
  in.anyMinimized = CallOr<bool>(nb.WinAnyMinimized, false);
  in.anyNotMinimized = CallOr<bool>(nb.WinAnyNotMinimized, false);
  in.kind = CallOr<int16_t>(nb.WinGetKind, int16_t{0}, a);
  in.nrOfSweeps = CallOr<int16_t>(nb.SwGetNrOfSweeps, int16_t{0}, a);
  in.measFormat = CallOr<int16_t>(nb.WinGetMeasFormat, int16_t{0}, a);
  in.instrumentMode = InstrumentModeOfWindow(nb.WinGetInstrumentMode, a);
  in.exists = CallOr<bool>(nb.WinExists, false, a);
  in.canZoomIn = CallOr<bool>(nb.WinCanZoomIn, false, a);
  in.canZoomOut = CallOr<bool>(nb.WinCanZoomOut, false, a);
  in.canZoomReset = CallOr<bool>(nb.WinCanZoomReset, false, a);
  // This answer is a negative one, as are swHasNoSweeps and hasDefaultSize. Their fallback is
  // true, because false would enable items.
  in.winHasNoSweeps = CallOr<bool>(nb.WinHasNoSweeps, true, a);
  in.swCanCopySweep = CallOr<bool>(nb.SwCanCopySweep, false, a);
  in.swHasNoSweeps = CallOr<bool>(nb.SwHasNoSweeps, true, a);
  in.canUseDeltaMarkers = CallOr<bool>(nb.WinCanUseDeltaMarkers, false, a);
  in.canUseMarkers = CallOr<bool>(nb.WinCanUseMarkers, false, a);
  in.canUseDisplayLine = CallOr<bool>(nb.WinCanUseDisplayLine, false, a);
  in.canShowMeasResults = CallOr<bool>(nb.WinCanShowMeasResults, false, a);
  in.isNotMaximized = CallOr<bool>(nb.WinIsNotMaximized, false, a);
  in.canSetMarkerToPeak = CallOr<bool>(nb.WinCanSetMarkerToPeak, false, a);
  in.descriptionVisible = CallOr<bool>(nb.WinGetDescriptionVisible, false, a);
  in.hasExportableSweep = CallOr<bool>(nb.WinHasExportableSweep, false, a);
  in.hasDefaultSize = CallOr<bool>(nb.WinHasDefaultSize, true, a);
  in.displayLineVisible = CallOr<bool>(nb.WinGetDisplayLineVisible, false, a);
  in.statusVisible = CallOr<bool>(nb.WinGetStatusVisible, false, a);
  in.resultTableVisible = CallOr<bool>(nb.WinGetResultTableVisible, false, a);
  in.measResultsVisible = CallOr<bool>(nb.WinGetMeasResultsVisible, false, a);
  in.gridVisible = CallOr<bool>(nb.WinGetGridVisible, false, a);
  in.allYscales = CallOr<uint8_t>(nb.SwGetAllYscales, uint8_t{0}, a);
  return in;
}

void Menu::MnuUpdateState() {
  // The same condition that makes MnuComputeState skip, tested early so that the neighbours are
  // not asked at all while the busy state is on show.
  if (shell_.prj.PrjStarted && !shell_.prj.PrjIsReady() && MnuBusyShown) return;
  MenuInputs in = MnuGatherInputs();
  // The busy flag is compared too because it is an input of MnuComputeState. After a busy phase
  // the first ready update is computed with true and apply clears the flag, so the next call
  // computes once more with false; from then on the result is reused.
  if (!computed_ || !(computed_->inputs == in) || computed_->busyShown != MnuBusyShown) {
    MenuUpdate u = MnuComputeState(in, MnuBusyShown);
    computed_ = Computed{std::move(in), MnuBusyShown, std::move(u)};
  }
  // Done for a reused result as well, so the view is brought back in line on each call that gets
  // this far.
  apply(computed_->update);
}

void Menu::apply(const MenuUpdate& u) {
  // Set before the skip test: the flag must follow the update even when no item changes.
  MnuBusyShown = u.busyShown;
  if (u.skipped) return;
  for (int i = 0; i < kToolbarButtons; ++i)
    if (const auto& on = u.buttons[static_cast<size_t>(i)]) MnuSetToolbarEnabled(i, *on);
  if (MenuView* v = shell_.menuView) {
    for (const auto& [name, s] : u.items) {
      // An empty optional means not touched, which differs from false. Writing a default here
      // would enable or uncheck items the update left out.
      if (s.enabled) v->setItemEnabled(name, *s.enabled);
      if (s.checked) v->setItemChecked(name, *s.checked);
      if (s.captionId) v->setItemCaption(name, MnuItemCaption(shell_.lang, *s.captionId));
      if (s.helpId) v->setItemHelpId(name, *s.helpId);
    }
    v->showConnectionIcon(u.connectedIcon);
  }
  // Stands outside the view test, so the windows get the setting even without a menu view.
  CallIf(shell_.nb.WinEnableCloseBoxes, int16_t{0}, u.closeBoxesEnabled);
}

void Menu::MnuSetToolbarEnabled(int index, bool enabled) {
  MenuView* v = shell_.menuView;
  if (!v || !MnuIsToolbarIndex(index)) return;
  // Reads the state first and writes only a change, as updates run far more often than buttons
  // change.
  if (v->toolbarButtonEnabled(index) != enabled) v->setToolbarButtonEnabled(index, enabled);
}

void Menu::MnuSetRunState(int16_t state) {
  if (state == MnuRunState) return;
  // The state is recorded before the view is looked at, so a run can be started and stopped
  // without a window. The button is on only for kRunRunning, so it goes off as soon as a stop has
  // been requested.
  MnuRunState = state;
  if (MenuView* v = shell_.menuView) v->setToolbarButtonEnabled(kStopButton, state == kRunRunning);
}

void Menu::MnuEscape() {
  // Only a request: the state becomes kRunStopRequested, not kRunIdle. When idle, or when already
  // requested, nothing happens.
  if (MnuRunState == kRunRunning) MnuSetRunState(kRunStopRequested);
}

void Menu::MnuApplyToolbar() {
  MenuView* v = shell_.menuView;
  if (!v) return;
  const bool show = shell_.ini.settings().toolbar;
  v->setItemChecked("MnViewToolbar", show);
  // The check mark is written each time, but the windows are tiled again only when the visibility
  // really changes.
  if (v->toolbarVisible() != show) {
    v->setToolbarVisible(show);
    CallIf(shell_.nb.WinAutoTile);
  }
}

void Menu::MnuApplyStatusBar() {
  MenuView* v = shell_.menuView;
  if (!v) return;
  const bool show = shell_.ini.settings().statusbar;
  v->setItemChecked("MnViewStatusBar", show);
  if (v->statusBarVisible() != show) {
    v->setStatusBarVisible(show);
    CallIf(shell_.nb.WinAutoTile);
  }
}

void Menu::MnuToggleToolbar() {
  // The setting is changed first because MnuApplyToolbar reads it back to decide what to show.
  shell_.ini.settings().toolbar = !shell_.ini.settings().toolbar;
  MnuApplyToolbar();
  MnuUpdateState();
}

void Menu::MnuToggleStatusBar() {
  shell_.ini.settings().statusbar = !shell_.ini.settings().statusbar;
  MnuApplyStatusBar();
}

void Menu::MnuSetAutoTileCheck() {
  if (MenuView* v = shell_.menuView)
    v->setItemChecked("MnWindowAutotile", shell_.ini.settings().autoTile);
}

// ---- set-up ----------------------------------------------------------------------------------

void Menu::MnuInit() {
  // Cleared before the view test, so that the next MnuUpdateState is not skipped as already busy.
  MnuBusyShown = false;
  MenuView* v = shell_.menuView;
  if (!v) return;
  const int16_t type = shell_.prj.PrjGetProjectType();

  // Captions and pictures.
  v->setWindowCaption(MnuWindowCaption(shell_.lang, type));
  const bool pictures = v->menuPicturesFit();
  for (const MenuItemDef& item : MnuItems()) {
    // Separators, holders and the design-only item give no caption here and keep the text they
    // have.
    if (const auto caption = MnuCaptionOf(shell_.lang, item, type))
      v->setItemCaption(item.name, *caption);
    // A negative number means no picture; 0 is a real one.
    const int16_t picture = item.picture.forType(type);
    if (pictures && picture >= 0) v->setItemPicture(item.name, picture);
  }

  // Help ids.
  for (const MenuItemDef& item : MnuItems())
    if (item.helpId != 0) v->setItemHelpId(item.name, item.helpId);
  for (int i = 0; i < kToolbarButtons; ++i) {
    if (const int32_t id = MnuToolbarButton(i).helpId) v->setToolbarButtonHelpId(i, id);
    v->setToolbarButtonPicture(i, MnuToolbarPicture(i, type));
  }

  // Comes after the button loop because the strip takes its height from the buttons.
  v->layoutToolbar();
  v->placeConnectionIcons();
}

void Menu::MnuFamilySetUp() {
  MenuView* v = shell_.menuView;
  if (!v) return;
  const int16_t type = shell_.prj.PrjGetProjectType();
  for (const ItemVisibility& item : MnuFamilyItems(type))
    v->setItemVisible(item.name, item.visible);
  const ToolbarLayout layout = MnuFamilyToolbar(type);
  // Places every button, hidden ones included, so nothing from an earlier layout remains.
  for (int i = 0; i < kToolbarButtons; ++i)
    v->placeToolbarButton(i, layout[static_cast<size_t>(i)]);
  v->setFamilyIcons(MnuFamilyIconKey(type), MnuFamilyConnectKey(type));
}

// ---- commands --------------------------------------------------------------------------------

void Menu::MnuRunCommand(Cmd command, int32_t arg) {
  if (command == Cmd::None) return;
  // MnuEscape passes this test so that a running acquisition can be stopped while the program is
  // busy.
  if (command != Cmd::MnuEscape && !shell_.prj.PrjIsReady()) return;
  // A false answer means nothing ran the command; the user then gets the message below instead of
  // silence.
  if (shell_.nb.commands.run(command, arg)) return;
  shell_.msg.MsgShowText(QStringLiteral("This command is not available yet."), 0);
}

void Menu::MnuToolbarCommand(int index) {
  if (!MnuIsToolbarIndex(index)) return;
  const ToolbarButtonDef& b = MnuToolbarButton(index);
  MnuRunCommand(b.command, b.arg);
  // The focus goes back even when the command was refused. What's This is left out because moving
  // the focus would disturb its mode.
  if (index != kWhatsThisButton) CallIf(shell_.nb.WinSetFocus, int16_t{0});
}

void Menu::MnuToolbarHint(int index) {
  // The Stop button has no hint text, its table entry being 0.
  if (!MnuIsToolbarIndex(index) || index == kStopButton) return;
  const bool connected = CallOr<int16_t>(shell_.nb.scpiGetConnected, int16_t{1}) == 0;
  if (const int32_t id = MnuToolbarHintId(index, connected)) shell_.sb.SbShowHelpTextId(id);
}

}  // namespace vdk
