// The menu module: sets up captions, pictures and help ids, fixes the items of the instrument
// family, computes which menu items and toolbar buttons can be used (one pure function, applied
// to the window in one place), the toolbar, status bar and Auto Tile switches, the run state of
// the repeated acquisition, and runs the command of a menu item or toolbar button.
#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <map>
#include <optional>

#include "modules/shell/instrumentMode.h"
#include "modules/shell/menuTree.h"

namespace vdk {

class Shell;

// What the menu module needs of the main window's menus, toolbar and status bar.
class MenuView {
 public:
  virtual ~MenuView() = default;
  virtual void setWindowCaption(const QString& caption) = 0;
  // Items by name (menus of the menu bar, context-menu holders and their items).
  virtual void setItemCaption(const QString& item, const QString& caption) = 0;
  virtual void setItemPicture(const QString& item, int16_t picture) = 0;
  virtual void setItemHelpId(const QString& item, int32_t helpId) = 0;
  virtual void setItemVisible(const QString& item, bool visible) = 0;
  virtual void setItemEnabled(const QString& item, bool enabled) = 0;
  virtual void setItemChecked(const QString& item, bool checked) = 0;
  // Toolbar buttons by index.
  virtual bool toolbarButtonEnabled(int index) const = 0;
  virtual void setToolbarButtonEnabled(int index, bool enabled) = 0;
  virtual void setToolbarButtonHelpId(int index, int32_t helpId) = 0;
  virtual void setToolbarButtonPicture(int index, int16_t picture) = 0;
  virtual void placeToolbarButton(int index, const ButtonPlace& place) = 0;
  // The toolbar strip's height from its buttons, and the connection icons' place.
  virtual void layoutToolbar() = 0;
  virtual void placeConnectionIcons() = 0;
  virtual void setFamilyIcons(const QString& windowIconKey, const QString& connectKey) = 0;
  // Whether menus have room for pictures (the check-mark area is at least 13 x 13 pixels).
  virtual bool menuPicturesFit() const = 0;
  virtual bool toolbarVisible() const = 0;
  virtual void setToolbarVisible(bool visible) = 0;
  virtual bool statusBarVisible() const = 0;
  virtual void setStatusBarVisible(bool visible) = 0;
  // Shows ImConnect (true) or ImNoConnect (false).
  virtual void showConnectionIcon(bool connected) = 0;
};

// The answers the menu state is computed from, gathered at the start of every update.
struct MenuInputs {
  bool started = false;        // PrjStarted
  bool prjReady = false;       // PrjIsReady
  bool linkConnected = false;  // scpiGetConnected answers 0
  int16_t active = 0;          // WinGetActiveId
  bool anyMinimized = false;
  bool anyNotMinimized = false;
  int16_t kind = 0;  // WinGetKind(active)
  int16_t nrOfSweeps = 0;
  int16_t measFormat = 0;
  InstrumentMode instrumentMode = InstrumentMode::Unknown;
  bool exists = false;
  bool canZoomIn = false;
  bool canZoomOut = false;
  bool canZoomReset = false;
  bool winHasNoSweeps = true;
  bool swCanCopySweep = false;
  bool swHasNoSweeps = true;
  bool canUseDeltaMarkers = false;
  bool canUseMarkers = false;
  bool canUseDisplayLine = false;
  bool canShowMeasResults = false;
  bool isNotMaximized = false;
  bool canSetMarkerToPeak = false;
  bool descriptionVisible = false;
  bool hasExportableSweep = false;
  bool hasDefaultSize = true;
  bool displayLineVisible = false;
  bool statusVisible = false;
  bool resultTableVisible = false;
  bool measResultsVisible = false;
  bool gridVisible = false;
  uint8_t allYscales = 0;

  bool operator==(const MenuInputs&) const = default;
};

// What an update changes; an empty optional leaves that property as it is.
struct ItemState {
  std::optional<bool> enabled;
  std::optional<bool> checked;
  std::optional<int32_t> captionId;
  std::optional<int32_t> helpId;
  std::optional<int16_t> picture;  // -1: no picture
};

struct MenuUpdate {
  bool skipped = false;  // the menus already show the busy state
  bool busyShown = false;
  std::map<QString, ItemState> items;
  std::array<std::optional<bool>, kToolbarButtons> buttons{};
  bool connectedIcon = false;
  bool closeBoxesEnabled = false;
};

// The menu and toolbar state for the inputs; `busyShown` is MnuBusyShown before the update.
MenuUpdate MnuComputeState(const MenuInputs& in, bool busyShown);

// Run states of the repeated acquisition.
enum RunState : int16_t { kRunIdle = 0, kRunRunning = 1, kRunStopRequested = 2 };

class Menu {
 public:
  explicit Menu(Shell& shell) : shell_(shell) {}

  // Start-up: captions, pictures, help ids, toolbar height and connection icons.
  void MnuInit();
  // The items, buttons and icons of the program type's instrument family (once, at load).
  void MnuFamilySetUp();

  void MnuUpdateState();
  MenuInputs MnuGatherInputs() const;
  void MnuSetToolbarEnabled(int index, bool enabled);
  void MnuSetRunState(int16_t state);
  void MnuEscape();
  void MnuApplyToolbar();
  void MnuApplyStatusBar();
  void MnuToggleToolbar();
  void MnuToggleStatusBar();
  void MnuSetAutoTileCheck();

  // Runs a menu item's or toolbar button's command. Nothing runs while the program is not ready
  // (shortcut keys reach commands even when their menu is disabled), except Stop.
  void MnuRunCommand(Cmd command, int32_t arg);
  // A toolbar button's click: its command, then the focus back to the active document window
  // (not for What's This).
  void MnuToolbarCommand(int index);
  // A toolbar button's hint in the status bar.
  void MnuToolbarHint(int index);

  bool MnuBusyShown = false;
  int16_t MnuRunState = kRunIdle;

 private:
  void apply(const MenuUpdate& update);

  Shell& shell_;
  // The last state worked out and what it was worked out from: opening or laying out a window
  // asks for the state several times over while nothing it depends on changes.
  struct Computed {
    MenuInputs inputs;
    bool busyShown;
    MenuUpdate update;
  };
  std::optional<Computed> computed_;
};

}  // namespace vdk
