// The user commands that menu items and toolbar buttons run, by the name of their procedure.
// Each subsystem registers the commands it owns in Neighbours::commands; a command that nobody
// has registered yet tells the user so instead of doing nothing.
#pragma once

#include <cstdint>

namespace vdk {

#define VDK_COMMANDS(X)         \
  X(FileCmdOpen)                \
  X(FileCmdSaveAs)              \
  X(FileCmdConvert)             \
  X(Plx3CmdConvertDataset)      \
  X(Plx3CmdConvertCableModel)   \
  X(Plx3CmdConvertLimitLine)    \
  X(Plx3CmdConvertTransducer)   \
  X(Plx3CmdConvertChannelTable) \
  X(Plx3CmdConvertStandard)     \
  X(PrnPageSetup)               \
  X(PrnCmdPrintSetup)           \
  X(ShowPrintPreview)           \
  X(PrnCmdPrint)                \
  X(MnuExit)                    \
  X(WinCmdClose)                \
  X(WinCmdCopyGraphics)         \
  X(ClipCopyActive)             \
  X(SwCmdCopySweep)             \
  X(SwCmdDeleteSweep)           \
  X(WinCmdViewMarker)           \
  X(WinCmdViewMarkerEditor)     \
  X(WinCmdViewDisplayLine)      \
  X(WinCmdViewMeasSetup)        \
  X(WinCmdViewMeasResults)      \
  X(WinCmdViewDescription)      \
  X(WinCmdViewResult)           \
  X(WinCmdViewGrid)             \
  X(SwCmdSelectActiveTrace)     \
  X(SwCmdAllYscales)            \
  X(WinCmdZoomIn)               \
  X(WinCmdZoomOut)              \
  X(WinCmdZoomReset)            \
  X(MnuToggleToolbar)           \
  X(MnuToggleStatusBar)         \
  X(ScCmdDisplayScreen)         \
  X(SwCmdDisplaySweep)          \
  X(MsShowDialog)               \
  X(ShowDatasetControl)         \
  X(ShowModelControl)           \
  X(ShowConnectDialog)          \
  X(OpenModelEditor)            \
  X(EgStartWizardSetEditor)     \
  X(EgStartReportGenerator)     \
  X(DescrShowOptions)           \
  X(MpShowDialog)               \
  X(InstrSyncClock)             \
  X(ShowSweepColor)             \
  X(TtlShowDialog)              \
  X(ShowSweepSettings)          \
  X(IniLoadDefaults)            \
  X(WinCmdArrange)              \
  X(WinCmdAutoTile)             \
  X(WinCmdDefaultSize)          \
  X(WinCmdCloseAll)             \
  X(HlpMenuCommand)             \
  X(MnuWhatsThisMode)           \
  X(MnuEscape)

enum class Cmd : int16_t {
  None,
#define VDK_COMMAND_ENUM(name) name,
  VDK_COMMANDS(VDK_COMMAND_ENUM)
#undef VDK_COMMAND_ENUM
};

// The procedure name of a command ("" for None).
const char* CmdName(Cmd c);

}  // namespace vdk
