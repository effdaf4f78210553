// The program's own artwork, drawn at run time: the menu and toolbar pictures, the window and
// connection icons and the splash logos.
#pragma once

#include <QIcon>
#include <QImage>
#include <QString>
#include <cstdint>
#include <functional>

namespace vdk::pictures {

// Menu picture `index` (0 to 49, or kPictureStop) in the given size; a null image for any other
// index.
QImage PicMenuPicture(int16_t index, QSize size);
// Toolbar and menu pictures come in these sizes.
inline constexpr QSize kMenuPictureSize{13, 12};
inline constexpr QSize kButtonPictureSize{16, 16};

// The icon that `make` makes, made when it is first asked for (drawn, measured, tested) and then
// that icon in every size, mode and state: the start-up makes none that it does not show.
QIcon PicDeferredIcon(std::function<QIcon()> make);

// The images of the window's image lists by key: the window icons "INSTR_ICON_TA", "_MQR",
// "_SA" and the connection button pictures "INSTR_CONNECT_TA", "_MQR", "_SA"; the file lists'
// rows ("ClosedFolder", "OpenFolder", "File", "LockedFile", "PresetFile", "HardDrive"); the
// connection list's rows ("LanConnected", "LanNotConnected", "UsbConnected", "UsbNotConnected");
// the managers' icons ("MDI_CABLE_C", "MDI_LIMIT_C", "MDI_TRD_C", "MDI_CT_C", "MDI_ST_C",
// "MDI_LT_C", "MDI_PROFILE_C", "MDI_DVBSEM_C", "MDI_SCREEN_SHOT_C", "MDI_SL_C") and screen
// windows' ("MDI_SCREEN", "MDI_IMAGE"). Any other key gives the program's instrument.
QImage PicImageByKey(const QString& key, int size);
// Whether a key names a picture of its own (not the instrument that stands for unknown keys).
bool PicHasImage(const QString& key);

// The pictures of the file managers' pane buttons by their command.
enum class PaneButton {
  Delete,
  Refresh,
  Rename,
  Lock,
  Unlock,
  OpenFolder,
  UpOneLevel,
  NewFolder,
  View,
  New,
  WhatsThis,
};
QImage PicPaneButton(PaneButton button, int size);
// The Edit button's picture for an editor kind (the manager's Edit element 0 to 12): the kind's
// picture with a pencil.
QImage PicEditButton(int element, int size);
// The status bar's connection icons (ImConnect, ImNoConnect).
QImage PicConnectionIcon(bool connected, int size);

// The splash picture of a program type's logo form, with the program's and maker's names.
QImage PicSplash(int16_t programType, const QString& programName, const QString& maker);

}  // namespace vdk::pictures
