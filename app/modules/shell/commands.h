// The user commands that menu items and toolbar buttons run, by the name of their procedure.
// Each area registers the commands it owns in Neighbours::commands; a command that nobody has
// registered yet tells the user so instead of doing nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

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

// The one owner of each command.
class CommandTable {
 public:
  using Handler = std::function<void(int32_t arg)>;

  // Registers the owner of a command. A second owner, an empty handler or Cmd::None is a fault
  // of the program's composition: throws std::logic_error naming the command.
  void add(Cmd c, Handler handler);
  bool owned(Cmd c) const { return handlers_.count(c) != 0; }
  // Runs the owner's handler; false when nobody owns the command.
  bool run(Cmd c, int32_t arg) const;
  // The commands nobody owns, in list order.
  std::vector<std::string> unowned() const;

 private:
  std::map<Cmd, Handler> handlers_;
};

}  // namespace vdk
