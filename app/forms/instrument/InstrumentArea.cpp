/*
 * Composes the instrument and file services and connects them with the shell and with each other.
 * The constructor passes the members to one another by reference, then fills the shell's hooks,
 * its command table and the services' callbacks with lambdas. The Show methods prepare the shared
 * state, build a dialog as a local object and hand it to the shell.
 */
#include "forms/instrument/InstrumentArea.h"

#include <QCoreApplication>

#include "forms/files/FileDialogs.h"
#include "forms/instrument/FmConnect.h"
#include "forms/instrument/FmConnecting.h"
#include "forms/instrument/FmDatasetControl.h"
#include "forms/instrument/FmDatasetViewer.h"
#include "forms/instrument/FmMultipleSweep.h"
#include "forms/shell/Workspace.h"

namespace vdk {

// Members are built in the order the header declares them, whatever the order of this list, and
// many keep company with ones built earlier: link comes before datasets, files before transfers.
// Moving a declaration can hand a constructor an object that does not exist yet. The exception is
// ms, which activeDataset's lambda names before it is built; that works because the lambda reads
// it when called, so it must not be called during construction.
InstrumentArea::InstrumentArea(Workspace& s)
    : shell(s),
      link(s.libs),
      medax(s.libs),
      viewer(s.swp, s.win, s.msg, s.prj, s.lang, medax),
      datasets(s.ini, s.lang, link, s.libs, s.win, viewer),
      model(s.lang, s.regional, s.ini.settings()),
      tables(model, s.msg, s.lang, link, s.libs, datasets, s.prj.PrjGetProjectType()),
      con(link, s.lang, interval, s.prj.PrjGetProjectType()),
      files(s.msg, s.lang, s.ini, s.win, s.sb, s.prj, link),
      transfers(link, s.msg, s.lang, s.regional, files, model, datasets),
      combos(link, s.msg, datasets),
      activeDataset(link, [this] { return ms.MsIsRunning(); }),
      ms(s.mnu, s.msg, s.sb, s.dlg, s.prj, s.win, s.regional, files, clock,
         [this] { return link.GetConnected(); }),
      displaySweep(s.swp, s.win, s.msg, s.sb, s.lang, s.prj, viewer, activeDataset, ms) {
  // The lambdas stored from here on capture this, so the area has to exist for as long as the
  // shell may call them.
  Neighbours& nb = shell.nb;
  viewer.sweepLibraryPresent = [this] { return shell.libs.LibCheckLoad(kLibKxswp); };
  viewer.familyCode = [this] { return con.conFamily; };
  // The sweep texts of a table preview: no measurement lines, start and stop by the x unit.
  nb.DvPreviewActive = [this] { return viewer.DvViewerOpen; };
  nb.DvPreviewMode = [this] { return viewer.DvTablePreview; };

  // waitBox is declared before link and is therefore destroyed after it, so the pointer stays
  // valid for the whole life of the link.
  link.waitView = &waitBox;
  // The connection icon and the menus follow a link closed by any area.
  link.onClosed = [this] { CallIf(shell.nb.MnuUpdateState); };
  transfers.statusText = [this](const QString& text) { shell.sb.SbSetText(text); };

  // The timed wait and the connections.
  nb.IntervalTick = [this] { interval.IntTimerTick(); };
  // The family code is read at each call, so the shell and the viewer both follow a later change
  // of con.conFamily.
  nb.conFamilyCode = [this] { return con.conFamily; };
  nb.AutoConnect = [this] { con.AutoConnect(con.conWasConnected); };
  nb.LoadConnectionSettings = [this](const QString& file) {
    con.LoadConnectionSettings(shell.ini, file);
  };
  nb.SaveConnectionSettings = [this](const QString& file) {
    con.SaveConnectionSettings(shell.ini, file);
  };
  // The window is local to the lambda and is gone when the callback returns to the connection.
  con.showConnecting = [this] {
    FmConnecting window(shell, con);
    shell.dlg.DlgShowModal(window);
  };
  con.showConnectDialog = [this] { ShowConnectDialog(); };
  con.afterConnect = [this] { transfers.TrFinishOverwrites(); };
  nb.commands.add(Cmd::ShowConnectDialog, [this](int32_t) { ShowConnectDialog(); });

  // Files: opening by extension (also dropped files and the command line), Save As.
  files.openDataset = [this](const QString& path) { return datasets.OpenDatasetFile(path); };
  files.openDialog = [this](const QString& title, const QString& folder, const QString& name) {
    return ShowOpenDialog(title, folder, name, files.FileOpenFilters(), 10027);  // File > Open
  };
  files.saveDialog = [this](const SaveDialogRequest& request) {
    return ShowSaveDialog(shell.libs, request);
  };
  nb.FileIsOpenable = [this](const QString& file) { return files.FileIsOpenable(file, true); };
  // The hook's second argument is ignored; Files gets the path and two fixed flags.
  nb.FileOpen = [this](const QString& file, int16_t) { return files.FileOpen(file, true, true); };
  nb.FileSaveAs = [this](int16_t winId) { return files.FileSaveAs(winId); };
  nb.commands.add(Cmd::FileCmdOpen, [this](int32_t) { files.FileCmdOpen(); });
  nb.commands.add(Cmd::FileCmdSaveAs, [this](int32_t) { files.FileCmdSaveAs(); });

  // The file managers.
  files.setInstrumentFileLock = [this](const QString& name, bool lock) {
    // Transfers is constructed with a reference to Files, so the way back from Files to Transfers
    // goes through this callback.
    transfers.TrSetInstrumentFileLock(name, lock);
  };
  transfers.renameModelFile = [this](const QString& path, const QString& name) {
    tables.RenameModelFile(path, name);
  };
  nb.commands.add(Cmd::ShowDatasetControl, [this](int32_t) { ShowDatasetControl(); });
  nb.commands.add(Cmd::ShowModelControl,
                  [this](int32_t type) { ShowModelControl(static_cast<int16_t>(type)); });

  // Display Sweep.
  displaySweep.sweepLibraryPresent = [this] { return shell.libs.LibCheckLoad(kLibKxswp); };
  // A CheckConnection result of 1 is the one case treated as a lost link: the link is disconnected
  // and the caller is told so. Other results leave it untouched.
  displaySweep.linkLost = [this] {
    if (link.CheckConnection() != 1) return false;
    link.Disconnect();
    return true;
  };
  nb.MsUpdateState = [this] { ms.MsUpdateState(); };
  nb.MsResetRepeatCount = [this] { ms.MsResetUpdateCounter(); };
  nb.commands.add(Cmd::MsShowDialog, [this](int32_t) {
    // The settings are read from the ini before the dialog is built, so it opens on the stored
    // values.
    ms.MsIniRead(shell.ini);
    int16_t result = 1;
    {
      // The inner block destroys the dialog before the acquisition starts; only its result
      // outlives it.
      FmMultipleSweep dialog(shell, ms, files);
      result = shell.dlg.DlgShowModal(dialog);
    }
    // Waiting events, such as repaints of the area the dialog covered, are handled before the
    // sweep command takes over.
    QCoreApplication::processEvents();
    // Result 2 is the request to start; with another result the command ends here.
    if (result != 2) return;
    bool fromDialog = true;
    displaySweep.SwCmdDisplaySweep(fromDialog);
  });
  // The direct command skips the dialog and the ini reading, and passes false so that the sweep
  // can tell the two starts apart.
  nb.commands.add(Cmd::SwCmdDisplaySweep, [this](int32_t) {
    bool fromDialog = false;
    displaySweep.SwCmdDisplaySweep(fromDialog);
  });
}

void InstrumentArea::ShowConnectDialog() {
  // Declared before the dialog, the bracket is destroyed after it and so encloses its whole life.
  CommandBracket command(shell.sb);
  FmConnect dialog(shell, con, datasets, link);
  PrepareConnectDialog(dialog);
  shell.dlg.DlgShow(dialog);
}

void InstrumentArea::PrepareConnectDialog(FmConnect& dialog) {
  dialog.combos = &combos;
  dialog.fillPcList = [this](FileList& list) {
    // The argument is a bit mask of file kinds; one bit is set, so the list asks for datasets
    // alone.
    transfers.TrFillPcList(list, int32_t{1} << kModelDataset);
  };
}

void InstrumentArea::ShowModelControl(int16_t type) {
  CommandBracket command(shell.sb);
  // The model types are shared by the managers and editors and still hold the kind used last, so
  // the kind is set before the dialog is built on them.
  model.ModFileInit(type);
  FmControlGeneral dialog(shell, datasets, transfers, combos, model, link, con, tables);
  // The dialog's own hook stays unset when no viewer is installed. Otherwise the file name it
  // passes is dropped, since the list's current row already tells which picture to show.
  if (showScreenShot)
    dialog.showScreenShot = [this, &dialog](const QString&) { showScreenShot(dialog.pcList); };
  shell.dlg.DlgShowModal(dialog);
}

void InstrumentArea::ShowDatasetControl() {
  CommandBracket command(shell.sb);
  model.ModFileInit(kModelDataset);
  FmDatasetControl dialog(shell, datasets, transfers, combos, model, link, con);
  dialog.viewDataset = [this](FileList& pcList) { DvShowDataset(shell, viewer, datasets, pcList); };
  shell.dlg.DlgShowModal(dialog);
}

}  // namespace vdk
