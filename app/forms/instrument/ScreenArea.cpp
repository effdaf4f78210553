/*
 * Joins the screen records, their forms, the picture files and the dialogs by handing each the
 * callbacks it needs from the others. A fetched or opened picture gets its window from the
 * records, is drawn by the forms and is painted back into an image for saving. The constructor
 * fills hooks in the shell and in the instrument area, and the destructor empties hooks that would
 * otherwise still point here. The command, the palette dialog and the viewer are thin entry points
 * on top of these parts.
 */
#include "forms/instrument/ScreenArea.h"

#include <QFileInfo>

#include "forms/instrument/FmPalette.h"
#include "forms/instrument/FmScreenShotViewer.h"
#include "forms/instrument/InstrumentArea.h"
#include "forms/shell/Workspace.h"
#include "forms/sweep/MdiWindowHost.h"
#include "modules/items/statusText.h"
#include "modules/sweep/window.h"

namespace vdk {
namespace {

// Uses the file's local modification time. A file without a valid time gets the program's present
// time, or 0 when no clock is set.
double FileDateNumber(const Windows& win, const QString& path) {
  const QDateTime when = QFileInfo(path).lastModified();
  if (!when.isValid()) return win.now ? win.now() : 0.0;
  const QDate d = when.date();
  const QTime t = when.time();
  return win::WinDateNumber(d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second());
}

}  // namespace

// Members are built in the order the header declares them: the forms take the finished records,
// and the picture files the finished codec. Reordering the declarations would hand over objects
// not yet built.
ScreenArea::ScreenArea(Workspace& s, MdiWindowHost& host, InstrumentArea& inst)
    : shell(s),
      instrument(inst),
      sc(s.win, s.msg, s.sb, s.lang, s.prj, s.regional, s.ini, s.swp),
      forms(s, host, sc),
      codec(s.libs),
      pictures(codec, s.msg),
      host_(host) {
  sc.setFetch(inst.link, inst.viewer, inst.interval);
  sc.imageLibraryPresent = [this] { return codec.present(); };
  sc.readPng = [this](const QString& path, QImage& out) { return codec.readPng(path, out); };
  sc.createStatus = [this](int16_t winId, int16_t swId) {
    vlCreateScreenStatus(shell.items, winId, swId);
  };
  sc.ddeStatusText = [this](int16_t swId) { CallIf(shell.nb.DdeSetStatusText, swId); };
  sc.ddeBusy = [this] { return shell.prj.PrjDdeBusy; };
  // With no hook installed the answer is colour.
  sc.ddeColor = [this] { return CallOr<bool>(shell.nb.DdeGetColor, true); };
  sc.setYScales = [this](int16_t rgId) { CallIf(shell.nb.SwRgSetYScales, rgId); };
  sc.stopAcquisition = [this] { instrument.ms.MsStop(); };

  Neighbours& nb = shell.nb;
  nb.ScIniRead = [this](const QString& file) { sc.ScIniRead(file); };
  nb.ScIniWrite = [this](const QString& file) { std::ignore = sc.ScIniWrite(file); };
  nb.ScDisplayScreen = [this] {
    // Callers of the hook see a window id or 0; a negative result of the fetch is turned into 0.
    const int16_t id = sc.ScFetchScreen();
    return id > 0 ? id : int16_t{0};
  };
  nb.ScSetColor = [this](int16_t winId) { ScSetColor(winId); };
  nb.commands.add(Cmd::ScCmdDisplayScreen, [this](int32_t) { ScCmdDisplayScreen(); });
  instrument.showScreenShot = [this](const FileList& pcList) { ShowScreenShot(pcList); };

  // Picture files.
  PictureWindows& windows = pictures.windows;
  windows.allocate = [this](int16_t source, const QImage& picture) {
    return sc.ScWinGet(source, picture);
  };
  // The date and the caption are set before the picture is shown, so the window first appears with
  // both.
  windows.show = [this](int16_t winId, double date, const QString& caption, bool reused) {
    sc.ScSetDate(winId, date);
    shell.sb.SbShowBusyText1Arg(10020, shell.win.WinBuildCaption(winId));  // "Loading %s."
    host_.setCaption(winId, caption);
    return sc.ScShowPicture(winId, reused);
  };
  windows.paint = [this](int16_t winId) { return forms.ScPaintImage(winId); };
  windows.count = [this] { return shell.win.WinCountByKind(swp::kKindScreen); };
  pictures.fileDate = [this](const QString& path) { return FileDateNumber(shell.win, path); };

  Files& files = instrument.files;
  files.openPicture = [this](const QString& path, const QString& ext) {
    // An extension that names no picture kind ends here with false, before the file is touched.
    const auto kind = PictureFiles::ImKindOfExt(ext);
    return kind && pictures.ImOpenPicture(path, *kind, win::kSourcePreview);
  };
  files.savePicture = [this](const QString& path, int16_t winId, const QString& ext,
                             QString& reason) {
    const auto kind = PictureFiles::ImKindOfExt(ext);
    // The reason stays as the caller passed it, since no save was tried.
    if (!kind) return false;
    shell.sb.SbShowBusyText1Arg(10021, shell.win.WinBuildCaption(winId));  // "Saving %s."
    return pictures.ImSave(path, winId, *kind, reason);
  };
  files.pictureSaved = [this](const QString& path, int16_t winId) {
    Windows& win = shell.win;
    // Only a preview takes the name of the saved file as its caption; a screen window from another
    // source keeps its own. The modified mark is cleared for both.
    if (win.WinGetKind(winId) == swp::kKindScreen &&
        win.WinGetSource(winId) == win::kSourcePreview) {
      win.WinSelectForm(winId);
      host_.setCaption(winId, QFileInfo(path).fileName());
    }
    win.WinSetModified(false, winId);
  };
}

// The viewer is built from the rows and starts at the current one. It reads files through this
// object's codec.
void ScreenArea::ShowScreenShot(const FileList& pcList) {
  ScreenShotViewer viewer(pcList.rows, instrument.datasets.FcPcFolder, pcList.current);
  viewer.libraryPresent = [this] { return codec.present(); };
  viewer.readPng = [this](const QString& path, QImage& out) { return codec.readPng(path, out); };
  FmScreenShotViewer form(shell, viewer);
  shell.dlg.DlgShow(form);
}

ScreenArea::~ScreenArea() {
  // These hooks captured this object, and their owners live outside it, so a call after this point
  // must find them empty.
  instrument.showScreenShot = nullptr;
  Neighbours& nb = shell.nb;
  nb.ScIniRead = nullptr;
  nb.ScIniWrite = nullptr;
  nb.ScDisplayScreen = nullptr;
  nb.ScSetColor = nullptr;
  Files& files = instrument.files;
  files.openPicture = nullptr;
  files.savePicture = nullptr;
  files.pictureSaved = nullptr;
}

void ScreenArea::ScCmdDisplayScreen() {
  const CommandBracket command(shell.sb);
  shell.sb.SbSetBusy(true);
  // Called after each change of the busy state, so the pointer follows the state just set.
  shell.sb.MouseSetPointer();
  std::ignore = sc.ScFetchScreen();  // the fetch reports its own failures
  shell.sb.SbSetBusy(false);
  shell.sb.MouseSetPointer();
}

void ScreenArea::ScSetColor(int16_t winId) {
  // Other kinds of window have no screen palette, so the call does nothing for them.
  if (shell.win.WinGetKind(winId) != swp::kKindScreen) return;
  // The flag is passed by dereferencing the pointer at this moment, so whoever redirects
  // printBlackWhite must keep its target alive while the dialog is open.
  FmPalette dialog(shell, sc, winId, *printBlackWhite);
  shell.dlg.DlgShowModal(dialog);
}

}  // namespace vdk
