/*
 * Holds the fixed description of the menus and the toolbar as tables, and the functions that fit
 * them to the program type. The item table gives names, parents, text ids, pictures, help ids and
 * commands; the button table gives the same kind of data by button index, and that index ties
 * together the picture table, the layout and the rules used in the menu module. Captions are
 * looked up through Lang when asked for, and no function here changes shared state. The layout
 * functions start from a design layout and move or remove buttons for one program type, so their
 * steps depend on the order in which they run.
 */
#include "modules/shell/menuTree.h"

#include <algorithm>

#include "modules/shell/general.h"
#include "modules/shell/lang.h"

namespace vdk {

// A type that is neither of the two named ones gets the general picture, so an unknown type still
// has one.
int16_t MenuPicture::forType(int16_t programType) const {
  if (programType == kTypeTv) return tv;
  if (programType == kTypeCableAntenna) return cableAntenna;
  return other;
}

namespace {

// One picture for all program types.
constexpr MenuPicture P(int16_t p) {
  return {p, p, p};
}
// The arguments follow the member order: TV, other, cable and antenna. P3(39, 7, 45) gives 39 for
// kTypeTv, 45 for kTypeCableAntenna and 7 for the rest.
constexpr MenuPicture P3(int16_t tv, int16_t other, int16_t cableAntenna) {
  return {tv, other, cableAntenna};
}
// Relies on the default member values of MenuPicture. It cannot be written as P(0), because 0 is a
// picture in its own right, used by the connect item.
constexpr MenuPicture kNoPic{};

// A menu of the menu bar has an empty parent and no command of its own. Its name should also stand
// in kMenuBarMenus, which is the list the state update enables and disables.
constexpr MenuItemDef Top(const char* name, int32_t text, int32_t help, uint8_t flags = kItemTop) {
  return {name, "", text, 0, "", kNoPic, help, Cmd::None, 0, flags, nullptr};
}
// Has no text id; the kItemHolder flag makes MnuCaptionOf return nothing instead of looking up
// text 0.
constexpr MenuItemDef Holder(const char* name) {
  return {name, "", 0, 0, "", kNoPic, 0, Cmd::None, 0, kItemHolder, ""};
}
// The names of separators must differ too, because views and MnuFindItem address rows by name.
constexpr MenuItemDef Sep(const char* name, const char* parent) {
  return {name, parent, 0, 0, "", kNoPic, 0, Cmd::None, 0, kItemSeparator, "-"};
}
// Opens a further level: it carries no command, and other rows name it as their parent.
// MnFileConvertPLX3 is such a row, itself inside MnFileSaConvert.
constexpr MenuItemDef Sub(const char* name, const char* parent, int32_t text, int32_t help) {
  return {name, parent, text, 0, "", kNoPic, help, Cmd::None, 0, kItemSubmenu, nullptr};
}
// The zero after the text id means that the cable and antenna type has no text of its own. A row
// that needs one is written out in full, as MnFileConvertPLX4 is. The argument goes to
// MnuRunCommand along with the command.
constexpr MenuItemDef Item(const char* name, const char* parent, int32_t text, const char* key,
                           MenuPicture pic, int32_t help, Cmd cmd, int32_t arg = 0,
                           uint8_t flags = kItemPlain) {
  return {name, parent, text, 0, key, pic, help, cmd, arg, flags, nullptr};
}

// clang-format off
const MenuItemDef kItems[] = {
  Top("MnFile", 10241, 10026),
  Item("MnFileOpen", "MnFile", 10242, "Ctrl+O", P(2), 10027, Cmd::FileCmdOpen),
  Item("MnFileClose", "MnFile", 10243, "", kNoPic, 10028, Cmd::WinCmdClose),
  Item("MnFileSaveAs", "MnFile", 10244, "Ctrl+S", P(3), 10029, Cmd::FileCmdSaveAs),
  Sep("MnFileBrk0", "MnFile"),
  Item("MnFileTxConvert", "MnFile", 10245, "", kNoPic, 10030, Cmd::FileCmdConvert),
  Sub("MnFileSaConvert", "MnFile", 10246, 10031),
  {"MnFileConvertPLX4", "MnFileSaConvert", 10247, 10248, "", kNoPic, 10032, Cmd::FileCmdConvert, 0, kItemPlain, nullptr},
  Sub("MnFileConvertPLX3", "MnFileSaConvert", 10249, 10033),
  Item("MnFileConvertDataset", "MnFileConvertPLX3", 10250, "", kNoPic, 10034, Cmd::Plx3CmdConvertDataset),
  Item("MnFileConvertCableModel", "MnFileConvertPLX3", 10251, "", kNoPic, 10035, Cmd::Plx3CmdConvertCableModel),
  Item("MnFileConvertLimitLine", "MnFileConvertPLX3", 10252, "", kNoPic, 10036, Cmd::Plx3CmdConvertLimitLine),
  Item("MnFileConvertTransducer", "MnFileConvertPLX3", 10253, "", kNoPic, 10037, Cmd::Plx3CmdConvertTransducer),
  Item("MnFileConvertChannelTable", "MnFileConvertPLX3", 10254, "", kNoPic, 10038, Cmd::Plx3CmdConvertChannelTable),
  Item("MnFileConvertStandard", "MnFileConvertPLX3", 10255, "", kNoPic, 10039, Cmd::Plx3CmdConvertStandard),
  Sep("MnFileBrk1", "MnFile"),
  Item("MnFilePageSetup", "MnFile", 10256, "", kNoPic, 10040, Cmd::PrnPageSetup),
  Item("MnFilePrintSetup", "MnFile", 10257, "", kNoPic, 10041, Cmd::PrnCmdPrintSetup),
  Item("MnFilePrintPreview", "MnFile", 10258, "", P(5), 10042, Cmd::ShowPrintPreview),
  Item("MnFilePrint", "MnFile", 10259, "Ctrl+P", P(4), 10043, Cmd::PrnCmdPrint, 0),
  Sep("MnFileBrk2", "MnFile"),
  Item("MnFileExit", "MnFile", 10260, "", kNoPic, 10044, Cmd::MnuExit),

  Top("MnEdit", 10261, 10045),
  Item("MnEditCopyGraph", "MnEdit", 10262, "Ctrl+G", P(6), 10046, Cmd::WinCmdCopyGraphics),
  Item("MnEditCopyData", "MnEdit", 10263, "", kNoPic, 10047, Cmd::ClipCopyActive),
  Sep("MnEditBrk0", "MnEdit"),
  Item("MnEditCopySweep", "MnEdit", 10264, "", kNoPic, 10048, Cmd::SwCmdCopySweep),
  Item("MnEditDeleteSweep", "MnEdit", 10265, "", kNoPic, 10049, Cmd::SwCmdDeleteSweep),

  Top("MnView", 10266, 10050),
  Item("MnViewMarker", "MnView", 10267, "Ctrl+M", kNoPic, 10051, Cmd::WinCmdViewMarker),
  Item("MnViewMarkerEditor", "MnView", 10268, "", kNoPic, 10052, Cmd::WinCmdViewMarkerEditor),
  Item("MnViewDisplayLine", "MnView", 10269, "Ctrl+L", kNoPic, 10053, Cmd::WinCmdViewDisplayLine),
  Item("MnViewMeasSetup", "MnView", 10270, "Ctrl+U", kNoPic, 10054, Cmd::WinCmdViewMeasSetup),
  Item("MnViewMeasResults", "MnView", 10275, "Ctrl+A", kNoPic, 10059, Cmd::WinCmdViewMeasResults),
  Item("MnViewDescription", "MnView", 10271, "Ctrl+D", kNoPic, 10055, Cmd::WinCmdViewDescription),
  Item("MnViewResult", "MnView", 10281, "", kNoPic, 10065, Cmd::WinCmdViewResult),
  Item("MnViewGrid", "MnView", 10272, "", kNoPic, 10056, Cmd::WinCmdViewGrid),
  Item("MnViewActiveSw", "MnView", 10273, "", kNoPic, 10057, Cmd::SwCmdSelectActiveTrace),
  Item("MnViewAllYscales", "MnView", 10274, "", kNoPic, 10058, Cmd::SwCmdAllYscales),
  Sep("MnViewBrk0", "MnView"),
  Item("MnViewZoomIn", "MnView", 10276, "Ctrl+Z", P(32), 10060, Cmd::WinCmdZoomIn),
  Item("MnViewZoomOut", "MnView", 10277, "", P(33), 10061, Cmd::WinCmdZoomOut),
  Item("MnViewZoomReset", "MnView", 10278, "Ctrl+R", P(34), 10062, Cmd::WinCmdZoomReset),
  Sep("MnViewBrk1", "MnView"),
  Item("MnViewToolbar", "MnView", 10279, "", kNoPic, 10063, Cmd::MnuToggleToolbar),
  Item("MnViewStatusBar", "MnView", 10280, "", kNoPic, 10064, Cmd::MnuToggleStatusBar),

  Top("MnInstr", 10282, 10066),
  Item("MnInstrDispSc", "MnInstr", 10283, "Ctrl+I", P(29), 10067, Cmd::ScCmdDisplayScreen),
  Item("MnInstrDispSw", "MnInstr", 10284, "Ctrl+W", P(30), 10068, Cmd::SwCmdDisplaySweep, 0),
  Item("MnInstrTransferMode", "MnInstr", 10298, "", P(31), 10082, Cmd::MsShowDialog),
  Sep("MnInstrBrk0", "MnInstr"),
  Item("MnInstrDatasetControl", "MnInstr", 10285, "", P3(39, 7, 45), 10069, Cmd::ShowDatasetControl),
  Item("MnInstrScreenShotControl", "MnInstr", 10286, "", P(8), 10070, Cmd::ShowModelControl, 19),
  Item("MnInstrCableControl", "MnInstr", 10287, "", P(9), 10071, Cmd::ShowModelControl, 0),
  Item("MnInstrLimitControl", "MnInstr", 10288, "", P(10), 10072, Cmd::ShowModelControl, 1),
  Item("MnInstrTRDControl", "MnInstr", 10289, "", P(11), 10073, Cmd::ShowModelControl, 3),
  Item("MnInstrCNControl", "MnInstr", 10290, "", P(12), 10074, Cmd::ShowModelControl, 6),
  Item("MnInstrStdControl", "MnInstr", 10291, "", P(13), 10075, Cmd::ShowModelControl, 7),
  Item("MnInstrWizardControl", "MnInstr", 10292, "", P(41), 0, Cmd::ShowModelControl, 21),
  Item("MnInstrResultsControl", "MnInstr", 10293, "", P(48), 0, Cmd::ShowModelControl, 25),
  Item("MnInstrProfileControl", "MnInstr", 10294, "", P(37), 0, Cmd::ShowModelControl, 11),
  Item("MnInstrLimitTableControl", "MnInstr", 10295, "", P(14), 10079, Cmd::ShowModelControl, 13),
  Item("MnInstrAntennaListControl", "MnInstr", 10337, "", P(15), 10118, Cmd::None),
  Item("MnInstrKfactorControl", "MnInstr", 10338, "", P(16), 10119, Cmd::None),
  Item("MnInstrMemoryListControl", "MnInstr", 10339, "", P(17), 10120, Cmd::None),
  Item("MnInstrSuppressListControl", "MnInstr", 10340, "", P(18), 10121, Cmd::None),
  Item("MnInstrEmissionMaskControl", "MnInstr", 10296, "", P(43), 10080, Cmd::ShowModelControl, 20),
  Item("MnInstrDataLogControl", "MnInstr", 10297, "", P(18), 0, Cmd::ShowModelControl, 28),
  Sep("MnInstrBrk1", "MnInstr"),
  Item("MnInstrConnect", "MnInstr", 10299, "", P3(0, 0, 46), 10083, Cmd::ShowConnectDialog),

  Top("MnTools", 10301, 10085),
  Item("MnToolsCMEditor", "MnTools", 10302, "", P(19), 10086, Cmd::OpenModelEditor, 0, kItemNoBlank),
  Item("MnToolsLimitEditor", "MnTools", 10303, "", P(20), 10087, Cmd::OpenModelEditor, 1, kItemNoBlank),
  Item("MnToolsTRDEditor", "MnTools", 10304, "", P(21), 10088, Cmd::OpenModelEditor, 3, kItemNoBlank),
  Item("MnToolsCNEditor", "MnTools", 10305, "", P(22), 10089, Cmd::OpenModelEditor, 6, kItemNoBlank),
  Item("MnToolsStdEditor", "MnTools", 10306, "", P(23), 10090, Cmd::OpenModelEditor, 7, kItemNoBlank),
  Item("MnToolsWizardEditor", "MnTools", 10307, "", P(42), 0, Cmd::EgStartWizardSetEditor, 0, kItemNoBlank),
  Item("MnToolsReportEditor", "MnTools", 10308, "", P(49), 0, Cmd::EgStartReportGenerator, 0, kItemNoBlank),
  Item("MnToolsProfileEditor", "MnTools", 10309, "", P(38), 0, Cmd::OpenModelEditor, 11, kItemNoBlank),
  Item("MnToolsLimitTableEditor", "MnTools", 10310, "", P(24), 10094, Cmd::OpenModelEditor, 13, kItemNoBlank),
  Item("MnToolsAntennaListEditor", "MnTools", 10341, "", P(25), 10122, Cmd::None),
  Item("MnToolsKfactorEditor", "MnTools", 10342, "", P(26), 10123, Cmd::None),
  Item("MnToolsMemoryListEditor", "MnTools", 10343, "", P(27), 10124, Cmd::None),
  Item("MnToolsSuppressListEditor", "MnTools", 10344, "", P(28), 10125, Cmd::None),
  Item("MnToolsEmissionMaskEditor", "MnTools", 10311, "", P(44), 0, Cmd::OpenModelEditor, 20),
  {"MnToolsNone", "MnTools", 0, 0, "", kNoPic, 0, Cmd::None, 0, kItemDesign, "..."},

  Top("MnOptions", 10312, 10096),
  Item("MnOptionsDescr", "MnOptions", 10313, "", kNoPic, 10097, Cmd::DescrShowOptions),
  Item("MnOptionsMeasResponsiblePerson", "MnOptions", 10314, "", kNoPic, 10098, Cmd::MpShowDialog),
  Item("MnOptionsSynch", "MnOptions", 10315, "", P(35), 10099, Cmd::InstrSyncClock),
  Item("MnOptionsColor", "MnOptions", 10316, "", kNoPic, 10100, Cmd::ShowSweepColor),
  Item("MnOptionsTitle", "MnOptions", 10317, "Ctrl+T", kNoPic, 10101, Cmd::TtlShowDialog),
  Item("MnOptionsSetting", "MnOptions", 10318, "", kNoPic, 10102, Cmd::ShowSweepSettings),
  Item("MnOptionsLoadDefaultAppSettings", "MnOptions", 10319, "", kNoPic, 0, Cmd::IniLoadDefaults),

  Top("MnWindow", 10322, 10103),
  Item("MnWindowCascade", "MnWindow", 10323, "Shift+F5", kNoPic, 10104, Cmd::WinCmdArrange, 0),
  Item("MnWindowTileHoriz", "MnWindow", 10324, "Shift+F4", kNoPic, 10105, Cmd::WinCmdArrange, 1),
  Item("MnWindowTileVert", "MnWindow", 10325, "Shift+F6", kNoPic, 10106, Cmd::WinCmdArrange, 2),
  Item("MnWindowAutotile", "MnWindow", 10326, "", kNoPic, 10107, Cmd::WinCmdAutoTile),
  Item("MnWindowArrangeIcons", "MnWindow", 10327, "", kNoPic, 10108, Cmd::WinCmdArrange, 3),
  Sep("MnWindowBrk0", "MnWindow"),
  Item("MnWindowDefSize", "MnWindow", 10328, "", kNoPic, 10109, Cmd::WinCmdDefaultSize),
  Sep("MnWindowBrk1", "MnWindow"),
  Item("MnWindowClose", "MnWindow", 10329, "Ctrl+F4", kNoPic, 10110, Cmd::WinCmdClose),
  Item("MnWindowCloseAll", "MnWindow", 10330, "", kNoPic, 10111, Cmd::WinCmdCloseAll),

  Top("MnHelp", 10331, 10112),
  Item("MnHelpContents", "MnHelp", 10332, "", kNoPic, 10113, Cmd::HlpMenuCommand, 10113),
  Item("MnHelpIndex", "MnHelp", 10333, "", kNoPic, 10114, Cmd::HlpMenuCommand, 10114),
  Item("MnHelpSearch", "MnHelp", 10334, "", kNoPic, 10115, Cmd::HlpMenuCommand, 10115),
  Sep("MnHelpBrk0", "MnHelp"),
  Item("MnHelpWhatsThis", "MnHelp", 10335, "Shift+F1", P(36), 10116, Cmd::MnuWhatsThisMode),
  Sep("MnHelpBrk1", "MnHelp"),
  Item("MnHelpSupport", "MnHelp", 10336, "", kNoPic, 10117, Cmd::HlpMenuCommand, 10117),
  Item("MnHelpAbout", "MnHelp", 10240, "", kNoPic, 10025, Cmd::HlpMenuCommand, 10025),

  // Context menus: hidden top-level menus whose items mirror main-menu items.
  Holder("ClMn"),
  Item("ClMnFileOpen", "ClMn", 10242, "", P(2), 10027, Cmd::FileCmdOpen),
  Sep("ClMnBrk0", "ClMn"),
  Item("ClMnViewToolbar", "ClMn", 10279, "", kNoPic, 10063, Cmd::MnuToggleToolbar),
  Item("ClMnViewStatusBar", "ClMn", 10280, "", kNoPic, 10064, Cmd::MnuToggleStatusBar),
  Sep("ClMnBrk1", "ClMn"),
  Item("ClMnInstrDispSc", "ClMn", 10283, "", P(29), 10067, Cmd::ScCmdDisplayScreen),
  Item("ClMnInstrDispSw", "ClMn", 10284, "", P(30), 10068, Cmd::SwCmdDisplaySweep, 0),
  Item("ClMnInstrDispMt", "ClMn", 10298, "", P(31), 10082, Cmd::MsShowDialog),
  Sep("ClMnBrk2", "ClMn"),
  Item("ClMnInstrDatasetControl", "ClMn", 10285, "", P3(39, 7, 45), 10069, Cmd::ShowDatasetControl),
  Item("ClMnInstrScreenShotControl", "ClMn", 10286, "", P(8), 10070, Cmd::ShowModelControl, 19),
  Item("ClMnInstrCableControl", "ClMn", 10287, "", P(9), 10071, Cmd::ShowModelControl, 0),
  Item("ClMnInstrLimitControl", "ClMn", 10288, "", P(10), 10072, Cmd::ShowModelControl, 1),
  Item("ClMnInstrTRDControl", "ClMn", 10289, "", P(11), 10073, Cmd::ShowModelControl, 3),
  Item("ClMnInstrCNControl", "ClMn", 10290, "", P(12), 10074, Cmd::ShowModelControl, 6),
  Item("ClMnInstrStdControl", "ClMn", 10291, "", P(13), 10075, Cmd::ShowModelControl, 7),
  Item("ClMnInstrWizardControl", "ClMn", 10292, "", P(41), 10076, Cmd::ShowModelControl, 21),
  Item("ClMnInstrResultsControl", "ClMn", 10293, "", P(48), 10077, Cmd::ShowModelControl, 25),
  Item("ClMnInstrProfileControl", "ClMn", 10294, "", P(37), 10078, Cmd::ShowModelControl, 11),
  Item("ClMnInstrLimitTableControl", "ClMn", 10295, "", P(14), 10079, Cmd::ShowModelControl, 13),
  Item("ClMnInstrAntennaListControl", "ClMn", 10337, "", kNoPic, 10118, Cmd::None),
  Item("ClMnInstrKfactorControl", "ClMn", 10338, "", kNoPic, 10119, Cmd::None),
  Item("ClMnInstrMemoryListControl", "ClMn", 10339, "", kNoPic, 10120, Cmd::None),
  Item("ClMnInstrSuppressListControl", "ClMn", 10340, "", kNoPic, 10121, Cmd::None),
  Item("ClMnInstrDataLogControl", "ClMn", 10297, "", P(18), 0, Cmd::ShowModelControl, 28),
  Sep("ClMnBrk3", "ClMn"),
  Item("ClMnInstrConnect", "ClMn", 10299, "", P3(0, 0, 46), 10083, Cmd::ShowConnectDialog),

  Holder("ScMn"),
  Item("ScMnFilePrint", "ScMn", 10259, "", P(4), 10043, Cmd::ShowPrintPreview),
  Sep("ScMnBrk0", "ScMn"),
  Item("ScMnEditCopyGraphics", "ScMn", 10262, "", P(6), 10046, Cmd::WinCmdCopyGraphics),
  Sep("ScMnBrk1", "ScMn"),
  Item("ScMnViewMeasSetup", "ScMn", 10270, "", kNoPic, 0, Cmd::WinCmdViewMeasSetup),
  Item("ScMnViewDescription", "ScMn", 10271, "", kNoPic, 10055, Cmd::WinCmdViewDescription),
  Sep("ScMnBrk2", "ScMn"),
  Item("ScMnOptionsDescr", "ScMn", 10313, "", kNoPic, 10097, Cmd::DescrShowOptions),

  Holder("SwMn"),
  Item("SwMnFilePrint", "SwMn", 10259, "", P(4), 10043, Cmd::ShowPrintPreview),
  Sep("SwMnFileBrk", "SwMn"),
  Item("SwMnEditCopyGraphics", "SwMn", 10262, "", P(6), 10046, Cmd::WinCmdCopyGraphics),
  Item("SwMnEditCopyData", "SwMn", 10263, "", kNoPic, 10047, Cmd::ClipCopyActive),
  Sep("SwMnEditBrk", "SwMn"),
  Item("SwMnViewMarker", "SwMn", 10267, "", kNoPic, 10051, Cmd::WinCmdViewMarker),
  Item("SwMnViewMarkerEditor", "SwMn", 10268, "", kNoPic, 10052, Cmd::WinCmdViewMarkerEditor),
  Item("SwMnViewDisplayLine", "SwMn", 10269, "", kNoPic, 10053, Cmd::WinCmdViewDisplayLine),
  Item("SwMnViewMeasSetup", "SwMn", 10270, "", kNoPic, 10054, Cmd::WinCmdViewMeasSetup),
  Item("SwMnViewMeasResults", "SwMn", 10275, "", kNoPic, 10059, Cmd::WinCmdViewMeasResults),
  Item("SwMnViewDescription", "SwMn", 10271, "", kNoPic, 10055, Cmd::WinCmdViewDescription),
  Item("SwMnViewResult", "SwMn", 10281, "", kNoPic, 0, Cmd::WinCmdViewResult),
  Item("SwMnViewGrid", "SwMn", 10272, "", kNoPic, 10056, Cmd::WinCmdViewGrid),
  Sep("SwMnViewBrk0", "SwMn"),
  Item("SwMnViewZoomIn", "SwMn", 10276, "", P(32), 10060, Cmd::WinCmdZoomIn),
  Item("SwMnViewZoomOut", "SwMn", 10277, "", P(33), 10061, Cmd::WinCmdZoomOut),
  Item("SwMnViewZoomRes", "SwMn", 10278, "", P(34), 10062, Cmd::WinCmdZoomReset),
  Sep("SwMnViewBrk1", "SwMn"),
  Item("SwMnOptionsDescr", "SwMn", 10313, "", kNoPic, 10097, Cmd::DescrShowOptions),
  Item("SwMnOptionsColor", "SwMn", 10316, "", kNoPic, 10100, Cmd::ShowSweepColor),
  Item("SwMnOptionsTitle", "SwMn", 10317, "", kNoPic, 10101, Cmd::TtlShowDialog),
  Item("SwMnOptionsSetting", "SwMn", 10318, "", kNoPic, 10102, Cmd::ShowSweepSettings),

  Holder("SbMn"),
  Item("SbMnHide", "SbMn", 10346, "", kNoPic, 10064, Cmd::MnuToggleStatusBar),

  Holder("TbMn"),
  Item("TbMnHide", "TbMn", 10345, "", kNoPic, 10063, Cmd::MnuToggleToolbar),
};

// The position of a row is the button's index, and the picture table, the layout code and
// constants such as kStopButton all count on it, so rows must not be moved or inserted in the
// middle. The values are command, argument, hint text id, help id and rule. A command can differ
// from the menu's in its argument: the print button passes 1, while MnFilePrint passes 0.
constexpr ToolbarButtonDef kButtons[kToolbarButtons] = {
  {Cmd::ShowConnectDialog, 0, 12255, 10125, ButtonRule::Ready},
  {Cmd::FileCmdOpen, 0, 12238, 10117, ButtonRule::Ready},
  {Cmd::FileCmdSaveAs, 0, 12240, 10118, ButtonRule::HasWin},
  {Cmd::PrnCmdPrint, 1, 12242, 10119, ButtonRule::HasWin},
  {Cmd::ShowPrintPreview, 0, 12244, 10120, ButtonRule::HasWin},
  {Cmd::WinCmdCopyGraphics, 0, 12246, 10121, ButtonRule::HasWin},
  {Cmd::ShowDatasetControl, 0, 12270, 10132, ButtonRule::Connected},
  {Cmd::ShowModelControl, 19, 12272, 10133, ButtonRule::Connected},
  {Cmd::ShowModelControl, 0, 12274, 10134, ButtonRule::Connected},
  {Cmd::ShowModelControl, 1, 12278, 10136, ButtonRule::Connected},
  {Cmd::ShowModelControl, 3, 12282, 10138, ButtonRule::Connected},
  {Cmd::ShowModelControl, 6, 12286, 10140, ButtonRule::Connected},
  {Cmd::ShowModelControl, 7, 12290, 10142, ButtonRule::Connected},
  {Cmd::ShowModelControl, 13, 12306, 10150, ButtonRule::Connected},
  {Cmd::ShowModelControl, 20, 12310, 10152, ButtonRule::Connected},
  {Cmd::None, 0, 12318, 10156, ButtonRule::Connected},
  {Cmd::None, 0, 12322, 10158, ButtonRule::Connected},
  {Cmd::None, 0, 12326, 10160, ButtonRule::Connected},
  {Cmd::OpenModelEditor, 0, 12276, 10135, ButtonRule::Ready},
  {Cmd::OpenModelEditor, 1, 12280, 10137, ButtonRule::Ready},
  {Cmd::OpenModelEditor, 3, 12284, 10139, ButtonRule::Ready},
  {Cmd::OpenModelEditor, 6, 12288, 10141, ButtonRule::Ready},
  {Cmd::OpenModelEditor, 7, 12292, 10143, ButtonRule::Ready},
  {Cmd::OpenModelEditor, 13, 12308, 10151, ButtonRule::Ready},
  {Cmd::OpenModelEditor, 20, 12312, 10153, ButtonRule::Ready},
  {Cmd::None, 0, 12320, 10157, ButtonRule::Ready},
  {Cmd::None, 0, 12324, 10159, ButtonRule::Ready},
  {Cmd::None, 0, 12328, 10161, ButtonRule::Ready},
  {Cmd::ScCmdDisplayScreen, 0, 12248, 10122, ButtonRule::Connected},
  {Cmd::SwCmdDisplaySweep, 0, 12250, 10123, ButtonRule::Connected},
  {Cmd::MsShowDialog, 0, 12252, 10124, ButtonRule::Connected},
  {Cmd::MnuEscape, 0, 0, 10127, ButtonRule::RunState},
  {Cmd::WinCmdZoomIn, 0, 12261, 10128, ButtonRule::ZoomIn},
  {Cmd::WinCmdZoomOut, 0, 12263, 10129, ButtonRule::ZoomOut},
  {Cmd::WinCmdZoomReset, 0, 12265, 10130, ButtonRule::ZoomReset},
  {Cmd::InstrSyncClock, 0, 12267, 10131, ButtonRule::Connected},
  {Cmd::MnuWhatsThisMode, 0, 12258, 10126, ButtonRule::Ready},
  {Cmd::ShowModelControl, 11, 12302, 0, ButtonRule::Connected},
  {Cmd::OpenModelEditor, 11, 12304, 0, ButtonRule::Ready},
  {Cmd::ShowModelControl, 21, 12294, 10144, ButtonRule::Connected},
  {Cmd::EgStartWizardSetEditor, 0, 12296, 10145, ButtonRule::Ready},
  {Cmd::ShowModelControl, 25, 12298, 10146, ButtonRule::Connected},
  {Cmd::EgStartReportGenerator, 0, 12300, 10147, ButtonRule::Ready},
  {Cmd::ShowModelControl, 28, 12330, 10162, ButtonRule::Connected},
};

// The menu picture each toolbar button shows (buttons 0 and 6 change with the program type).
constexpr int16_t kButtonPictures[kToolbarButtons] = {
  0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 43, 16, 17, 18, 19, 20, 21, 22,
  23, 24, 44, 26, 27, 28, 29, 30, 31, kPictureStop, 32, 33, 34, 35, 36, 37, 38, 41, 42, 48,
  49, 18,
};
// clang-format on

}  // namespace

// Must list the rows made with Top, since MnuComputeState walks this array to disable the whole
// menu bar while the program is not ready.
const std::array<const char*, 8> kMenuBarMenus = {"MnFile",  "MnEdit",    "MnView",   "MnInstr",
                                                  "MnTools", "MnOptions", "MnWindow", "MnHelp"};
// The names match the rows made with Holder. These menus are not in kMenuBarMenus, so the ready
// state does not disable them.
const std::array<const char*, 5> kContextHolders = {"ClMn", "ScMn", "SwMn", "SbMn", "TbMn"};

// The span points into a table that lives as long as the program, so callers may keep it or
// pointers to its rows.
std::span<const MenuItemDef> MnuItems() {
  return kItems;
}

// Compares the full name with regard to case and returns the first match, or null when there is
// none. The search is linear over the table.
const MenuItemDef* MnuFindItem(const QString& name) {
  for (const MenuItemDef& item : kItems)
    if (name == QLatin1String(item.name)) return &item;
  return nullptr;
}

QString MnuItemCaption(const Lang& lang, int32_t textId) {
  const QString text = lang.LangGetStr(textId);
  // On Windows NT a blank is put before the text. Callers that want the bare text, as for the menu
  // bar, take it from Lang directly.
  return general::GnlIsWindowsNT() ? ' ' + text : text;
}

QString MnuStripDoubleAmp(QString text) {
  // Menu texts write && to show one ampersand, but a window title would show both. Only the first
  // pair is reduced: "A && B" becomes "A & B", and a text without a pair is returned as it came.
  const qsizetype at = text.indexOf(QLatin1String("&&"));
  if (at >= 0) text.remove(at, 1);
  return text;
}

QString MnuWindowCaption(const Lang& lang, int16_t programType) {
  // The general title, kept when the type is none of the three tested below.
  int32_t id = 10225;
  if (programType == kTypeSpectrum) id = 10226;
  if (programType == kTypeTv) id = 10229;
  if (programType == kTypeCableAntenna) id = 10228;
  return MnuStripDoubleAmp(lang.LangGetStr(id));
}

// Returns nothing for rows whose text does not come from the text table, which lets the caller
// tell "leave it alone" from an empty caption.
std::optional<QString> MnuCaptionOf(const Lang& lang, const MenuItemDef& item,
                                    int16_t programType) {
  if (item.flags & (kItemSeparator | kItemDesign | kItemHolder)) return std::nullopt;
  // The second text id counts only for the cable and antenna type and only when it is not 0.
  // MnFileConvertPLX4 gives 10248 there and 10247 elsewhere; a row with 0 uses its ordinary text
  // for all types.
  const int32_t id =
      (programType == kTypeCableAntenna && item.textIdType4 != 0) ? item.textIdType4 : item.textId;
  // Menu bar entries and the rows marked kItemNoBlank get the text without the leading blank.
  if (item.flags & (kItemTop | kItemNoBlank)) return lang.LangGetStr(id);
  return MnuItemCaption(lang, id);
}

// ---- toolbar ---------------------------------------------------------------------------------

const ToolbarButtonDef& MnuToolbarButton(int index) {
  static const ToolbarButtonDef none{Cmd::None, 0, 0, 0, ButtonRule::Ready};
  return MnuIsToolbarIndex(index) ? kButtons[index] : none;
}

int32_t MnuToolbarHintId(int index, bool connected) {
  // The answer 0 stands for no hint; MnuToolbarHint tests for it before it writes to the status
  // bar.
  if (!MnuIsToolbarIndex(index)) return 0;
  // The connect button is the one whose hint changes with the link. The table holds the text for
  // the unconnected state, 12255.
  if (index == 0) return connected ? 12256 : 12255;
  return kButtons[index].hintId;
}

int16_t MnuToolbarPicture(int index, int16_t programType) {
  if (!MnuIsToolbarIndex(index)) return -1;
  // Button 0 and button 6 are answered before the table is read, so changing their entries in
  // kButtonPictures has no effect on the result.
  if (index == 0) return programType == kTypeCableAntenna ? 46 : programType == kTypeTv ? 0 : 1;
  if (index == 6) return programType == kTypeTv ? 40 : programType == kTypeCableAntenna ? 47 : 7;
  return kButtonPictures[index];
}

ToolbarLayout MnuDesignToolbar(int16_t programType) {
  // Buttons without a position below keep the default values of ButtonPlace until the family
  // set-up places them.
  ToolbarLayout l{};
  // Buttons 0 to 12 in their design groups: connect; open and save; print, preview and copy;
  // the managers.
  const int32_t left[13] = {60,   540,  900,  1380, 1740, 2100, 2580,
                            2940, 3300, 3660, 4020, 4380, 4740};
  // Neighbours in a group are 360 apart and a new group starts 480 after the last button: 540 to
  // 900 is one group, 900 to 1380 opens the next.
  for (int i = 0; i < 13; ++i) l[static_cast<size_t>(i)].left = left[i];
  // Shown by the family set-up of the TV-analyzer program only.
  for (int i : {13, 23, 37, 38}) l[static_cast<size_t>(i)].visible = false;
  // The emission mask and data log buttons exist in the TV-analyzer program's design only.
  if (programType != kTypeTv)
    for (int i : {14, 24, 43}) l[static_cast<size_t>(i)].visible = false;
  return l;
}

namespace {

// Writes straight into the layout it was given, so the layout must outlive it. The short calls
// keep the placement steps below readable as a sequence.
class Placer {
 public:
  explicit Placer(ToolbarLayout& l) : l_(l) {}
  ButtonPlace& operator[](int i) { return l_[static_cast<size_t>(i)]; }
  // Hides the button, moves it to the removed position and sets its width to 0. Its old position
  // is lost, so a removed button must not serve as the neighbour in a later call to after.
  void remove(int i) { (*this)[i] = {false, kRemovedLeftTw, 0}; }
  // Changes the visibility alone; the position has to be set by a separate call.
  void show(int i) { (*this)[i].visible = true; }
  // Reads the neighbour's position at the moment of the call, so the neighbour must already stand
  // in its final place. The step is the standard button width, whatever width the neighbour has,
  // and neither visibility nor width of the moved button changes.
  void after(int i, int before) { (*this)[i].left = (*this)[before].left + kButtonWidthTw; }
  void at(int i, int32_t left) { (*this)[i].left = left; }

 private:
  ToolbarLayout& l_;
};

}  // namespace

ToolbarLayout MnuFamilyToolbar(int16_t type) {
  ToolbarLayout l = MnuDesignToolbar(type);
  // A type outside the known range keeps the plain design layout.
  if (type < kTypeSpectrum || type > kTypeCableAntenna) return l;
  Placer b(l);

  // Managers.
  for (int i : {15, 16, 17}) b.remove(i);
  // Tracks the rightmost manager button, from which the editors are placed. Button 12 at 4740 is
  // right for the type that adds none after it.
  int last = 12;
  if (type == kTypeTv) {
    b.remove(39);
    b.remove(41);
    b.show(13);
    b.show(37);
    // Builds the chain 12, 37, 13, 14, 43. Each call leans on the one before it, so the order of
    // these lines is the order on the screen and cannot be changed freely.
    b.after(37, 12);
    b.after(13, 37);
    b.after(14, 13);
    b.after(43, 14);
    b[43].width = kButtonWidthTw;
    last = 43;
  } else if (type == kTypeCableAntenna) {
    b.remove(10);
    // The chain is 8, 11, 9, 39, 41. Buttons 10 and 12 drop out, and 9 moves behind 11, so its
    // design position of 3660 is replaced. With button 8 at 3300, button 41 ends up four button
    // widths to its right.
    b.after(11, 8);
    b.after(9, 11);
    b.remove(12);
    b.after(39, 9);
    b.after(41, 39);
    b.remove(37);
    b.remove(13);
    last = 41;
  } else {
    // None of the four belongs to this type, so the managers end with button 12 in its design
    // position.
    for (int i : {39, 41, 37, 13}) b.remove(i);
  }
  // This is the left edge of the last button, not its right one, so the distance added later
  // includes the button's own width.
  int32_t end = b[last].left;

  // Editors.
  for (int i : {25, 26, 27}) b.remove(i);
  if (type == kTypeTv) {
    // Only the visibility is set here. Buttons 38 and 23 get their positions further down, once
    // button 22 has been placed.
    b.show(38);
    b.show(23);
    b.remove(40);
    b.remove(42);
  } else if (type == kTypeSpectrum) {
    for (int i : {40, 42, 38, 23}) b.remove(i);
  } else {
    // Buttons 40 and 42 are not removed for this type; they are placed after button 19 below.
    b.remove(38);
    b.remove(23);
  }
  // Opens the editor group. For kTypeSpectrum the managers end at 4740, so button 18 goes to 5220.
  b.at(18, end + 480);
  // Has to run upwards, because each button takes its position from the one placed just before.
  for (int i : {19, 20, 21, 22}) b.after(i, i - 1);
  last = 22;
  if (type == kTypeCableAntenna) {
    // Replaces the row just laid out with 18, 21, 19, 40, 42. Button 21 must be set before 19,
    // since 19 now follows it, the reverse of the loop above.
    b.remove(20);
    b.after(21, 18);
    b.after(19, 21);
    b.remove(22);
    b.after(40, 19);
    b.after(42, 40);
    // Without this the next group would be measured from button 22, which has been removed from
    // its place.
    last = 42;
  }
  end = b[last].left;
  if (type == kTypeTv) {
    // The TV type carries three more editors behind button 22, in the order 38, 23, 24.
    b.at(38, end + 360);
    b.after(23, 38);
    b.after(24, 23);
    b[24].width = kButtonWidthTw;
    // The end moves on to button 24; otherwise the instrument buttons would be laid over these
    // three.
    end = b[24].left;
  }

  // Instrument and view buttons.
  b.at(28, end + 480);
  // Buttons 28 to 31 form one group, the Stop button being its last.
  b.after(29, 28);
  b.after(30, 29);
  b.after(31, 30);
  // Starts the zoom group. Buttons 35 and 36 each stand alone in the same way, 480 after their
  // neighbour.
  b.at(32, b[31].left + 480);
  b.after(33, 32);
  b.after(34, 33);
  b.at(35, b[34].left + 480);
  b.at(36, b[35].left + 480);
  return l;
}

// Gives the button indices from left to right, as a keyboard or a flowing layout would meet them.
std::vector<int> MnuToolbarOrder(const ToolbarLayout& layout) {
  std::vector<int> order;
  // Both tests are needed to leave out a button that is marked visible but has no width.
  for (int i = 0; i < kToolbarButtons; ++i)
    if (layout[static_cast<size_t>(i)].visible && layout[static_cast<size_t>(i)].width > 0)
      order.push_back(i);
  // The sort is stable, so buttons with the same position stay in index order and the result does
  // not vary.
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    return layout[static_cast<size_t>(a)].left < layout[static_cast<size_t>(b)].left;
  });
  return order;
}

// ---- items per family ------------------------------------------------------------------------

std::vector<ItemVisibility> MnuFamilyItems(int16_t type) {
  // The placeholder item is hidden for all types, including unknown ones, for which this is the
  // whole answer.
  std::vector<ItemVisibility> out{{"MnToolsNone", false}};
  if (type < kTypeSpectrum || type > kTypeCableAntenna) return out;
  constexpr bool kCompactBuild = false;
  out.push_back({"MnFileTxConvert", false});
  // With the constant false, only the cable and antenna type hides this submenu.
  if (kCompactBuild || type == kTypeCableAntenna) out.push_back({"MnFileConvertPLX3", false});
  out.push_back({"MnFileConvertDataset", true});

  // One row per group of items: the state for types 2, 3 and 4 ('h' hidden, 's' shown, '-' the
  // design's).
  struct Row {
    std::initializer_list<const char*> items;
    // One character for each type, read by column; a string shorter than three would be read past
    // its end.
    const char* states;
  };
  // Row has to stay a plain aggregate: the lists inside then live as long as this array. With a
  // constructor taking the list, they would end with the initialisation.
  const Row rows[] = {
      {{"MnInstrAntennaListControl", "MnInstrKfactorControl", "MnInstrMemoryListControl",
        "MnInstrSuppressListControl"},
       "hhh"},
      {{"MnInstrWizardControl", "MnInstrResultsControl"}, "hhs"},
      {{"MnInstrLimitControl"}, "--s"},
      {{"MnInstrStdControl", "MnInstrTRDControl"}, "--h"},
      {{"MnInstrProfileControl", "MnInstrLimitTableControl", "MnInstrEmissionMaskControl",
        "MnInstrDataLogControl"},
       "hsh"},
      {{"MnToolsAntennaListEditor", "MnToolsKfactorEditor", "MnToolsMemoryListEditor",
        "MnToolsSuppressListEditor"},
       "hhh"},
      {{"MnToolsProfileEditor", "MnToolsLimitTableEditor", "MnToolsEmissionMaskEditor"}, "hsh"},
      {{"ClMnInstrProfileControl"}, "h-h"},
      {{"MnToolsWizardEditor", "MnToolsReportEditor"}, "hhs"},
      {{"MnToolsLimitEditor"}, "--s"},
      {{"MnToolsStdEditor", "MnToolsTRDEditor"}, "--h"},
      {{"ClMnInstrAntennaListControl", "ClMnInstrKfactorControl", "ClMnInstrMemoryListControl",
        "ClMnInstrSuppressListControl"},
       "hhh"},
      {{"ClMnInstrLimitTableControl"}, "hsh"},
      {{"ClMnInstrLimitControl"}, "--s"},
      {{"ClMnInstrStdControl", "ClMnInstrTRDControl"}, "--h"},
  };
  // The range test at the top keeps this between 0 and 2. Type 4 gives column 2, so "hhs" reads as
  // shown and "--h" as hidden.
  const auto column = static_cast<size_t>(type - kTypeSpectrum);
  for (const Row& row : rows) {
    const char state = row.states[column];
    // Adds no entry at all, so the item keeps the visibility it has. For "--s", types 2 and 3
    // leave the item alone and type 4 shows it.
    if (state == '-') continue;
    // Every item of a group gets the same state; an item that needs a different one has to move to
    // its own row.
    for (const char* item : row.items) out.push_back({item, state == 's'});
  }
  return out;
}

// The last key also serves types that are not known, so a key is returned in every case.
QString MnuFamilyIconKey(int16_t type) {
  if (type == kTypeTv) return QStringLiteral("INSTR_ICON_TA");
  if (type == kTypeCableAntenna) return QStringLiteral("INSTR_ICON_MQR");
  return QStringLiteral("INSTR_ICON_SA");
}

// Chooses by the same tests as MnuFamilyIconKey; a new type has to be added to both, or the window
// icon and the connection picture would not match.
QString MnuFamilyConnectKey(int16_t type) {
  if (type == kTypeTv) return QStringLiteral("INSTR_CONNECT_TA");
  if (type == kTypeCableAntenna) return QStringLiteral("INSTR_CONNECT_MQR");
  return QStringLiteral("INSTR_CONNECT_SA");
}

}  // namespace vdk
