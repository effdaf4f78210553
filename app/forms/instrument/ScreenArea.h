// The screen windows as the program composes them: the screen records and the fetch, the forms
// on the document windows' host, the picture files of File > Open and Save As, the palette
// dialog and the screenshot viewer, wired into the shell's hooks and commands.
#pragma once

#include <memory>

#include "forms/instrument/MfScreen.h"
#include "modules/files/pictureFile.h"
#include "modules/instrument/screenShot.h"

namespace vdk {

class InstrumentArea;
struct FileList;
class MdiWindowHost;
class Workspace;

class ScreenArea {
 public:
  ScreenArea(Workspace& shell, MdiWindowHost& host, InstrumentArea& instrument);
  ~ScreenArea();
  ScreenArea(const ScreenArea&) = delete;
  ScreenArea& operator=(const ScreenArea&) = delete;

  // Instrument > Display Screen.
  void ScCmdDisplayScreen();
  // The palette dialog for a screen window.
  void ScSetColor(int16_t winId);
  // The screenshot viewer on a row of a manager's PC list.
  void ShowScreenShot(const FileList& pcList);

  // The print black-and-white flag that the palette dialog sets (the print module's once
  // composed).
  bool* printBlackWhite = &ownBlackWhite_;

  Workspace& shell;
  InstrumentArea& instrument;
  ScreenShots sc;
  ScreenForms forms;
  KximgCodec codec;
  PictureFiles pictures;

 private:
  MdiWindowHost& host_;
  bool ownBlackWhite_ = false;
};

}  // namespace vdk
