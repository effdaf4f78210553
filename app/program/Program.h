// The program as main() composes it: the shell over the shared libraries, the program's message
// box and the main window. Tests compose the same to check what is wired.
#pragma once

#include "forms/editors/EditorsArea.h"
#include "forms/files/ConvertArea.h"
#include "forms/files/ExportArea.h"
#include "forms/files/PrintArea.h"
#include "forms/instrument/InstrumentArea.h"
#include "forms/instrument/ScreenArea.h"
#include "forms/present/PresentArea.h"
#include "forms/shell/FmMessage.h"
#include "forms/shell/Workspace.h"
#include "forms/sweep/SweepArea.h"
#include "program/MfMain.h"
#include "program/RemoteControl.h"

namespace vdk {

struct Program {
  // With `unattended`, every message box is answered at once with its default button.
  Program(const ShellConfig& config, bool unattended);
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  Workspace shell;
  QtMessagePresenter presenter;
  MfMain main;
  // The instrument connection and the file commands.
  InstrumentArea instrument;
  // The screen windows, the screen fetch and the picture files.
  ScreenArea screens;
  // The sweep exports.
  ExportArea exports;
  // Sweep-window files.
  SweepArea sweeps;
  // File > Convert Files and the older-generation conversion.
  ConvertArea convert;
  // Printing and the print preview.
  PrintArea print;
  // The table editors.
  EditorsArea editors;
  // The marker and sweep-settings dialogs.
  PresentArea presentDialogs;
  // The remote-control commands and their socket (main() makes it listen).
  RemoteControl remote;
};

}  // namespace vdk
