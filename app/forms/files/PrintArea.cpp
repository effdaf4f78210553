/*
 * Joins printing and the print preview to the program. ShellPrintWindows answers the printing
 * module's questions about a window, such as sizes, texts and visibility, from the live shell.
 * PrintArea registers the print commands, supplies the callbacks of printing, preview and drawing,
 * and opens the preview dialog. Its open_ pointer tells whether a preview is on the screen, so
 * that dialogs started from there get the right owner.
 */
#include "forms/files/PrintArea.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPlainTextEdit>

#include "forms/files/FmPreview.h"
#include "forms/shell/Workspace.h"
#include "modules/shell/general.h"
#include "modules/shell/help.h"
#include "modules/shell/numberText.h"
#include "modules/shell/regional.h"
#include "modules/sweep/description.h"
#include "modules/sweep/pictBox.h"
#include "modules/sweep/swp.h"
#include "modules/sweep/windowCommands.h"

namespace vdk {

// ---- the windows as printing sees them ---------------------------------------------------------

int16_t ShellPrintWindows::kind(int16_t winId) const {
  return shell_.win.WinGetKind(winId);
}

int32_t ShellPrintWindows::graphWidth(int16_t winId) const {
  return shell_.win.WinGetGraphWidth(winId);
}

int32_t ShellPrintWindows::graphHeight(int16_t winId) const {
  return shell_.win.WinGetGraphHeight(winId);
}

// A hidden description counts as height 0, so that no room is set aside for it; statusHeight does
// the same for the status.
int32_t ShellPrintWindows::descriptionHeight(int16_t winId) const {
  return descriptionVisible(winId) ? shell_.descr.DescrGetHeight(winId) : 0;
}

int32_t ShellPrintWindows::statusHeight(int16_t winId) const {
  return statusVisible(winId) ? CallOr(shell_.nb.StsGetPaneHeight, int16_t{0}, winId) : 0;
}

// Measures one character of the System font in a small scratch picture box. A height of 0 or less
// is reported as no value, so the caller can tell a failed measurement from a real one.
std::optional<double> ShellPrintWindows::titleTextHeight() const {
  PictureBox box(PbScreenSurfaces(), 8, 8);
  box.SetFontName(QStringLiteral("System"));
  const double h = box.TextHeight(QStringLiteral("|"));
  if (h <= 0) return std::nullopt;
  return h;
}

QString ShellPrintWindows::caption(int16_t winId) const {
  return shell_.win.WinGetCaptionText(winId);
}

bool ShellPrintWindows::descriptionVisible(int16_t winId) const {
  return WinGetDescriptionVisible(shell_.win, shell_.swp, winId);
}

// The text box of the window comes first, as it holds what the user sees; without one, the stored
// record is split at line breaks. An empty record gives one empty line, not an empty list.
QStringList ShellPrintWindows::descriptionLines(int16_t winId) const {
  if (const QPlainTextEdit* box = DescrTextBox(shell_.win.WinGetForm(winId)))
    return DescrGetLines(box);
  return DescrRecordText(shell_.swp, winId).split(QLatin1Char('\n'));
}

// Takes the font from the same text box as descriptionLines, with Arial when the window has none.
QString ShellPrintWindows::descriptionFont(int16_t winId) const {
  if (const QPlainTextEdit* box = DescrTextBox(shell_.win.WinGetForm(winId)))
    return box->font().family();
  return QStringLiteral("Arial");
}

// A window without a sweep record gives 0.
int16_t ShellPrintWindows::charsPerLine(int16_t winId) const {
  const SwpWin* w = shell_.swp.win(winId);
  return w ? static_cast<int16_t>(w->windowWord) : int16_t{0};
}

// Only windows of the screen kind can have a status; for other kinds the visibility setting is not
// even asked.
bool ShellPrintWindows::statusVisible(int16_t winId) const {
  return kind(winId) == kPrnKindScreen && WinGetStatusVisible(shell_.swp, winId);
}

// The status texts come as one list: the first three entries are the heads and the fourth is the
// text that statusText returns. A shorter list gives fewer heads and an empty text.
QStringList ShellPrintWindows::statusHeads(int16_t winId) const {
  return CallOr(shell_.nb.ScGetStatusTexts, QStringList{}, winId).mid(0, 3);
}

QString ShellPrintWindows::statusText(int16_t winId) const {
  const QStringList texts = CallOr(shell_.nb.ScGetStatusTexts, QStringList{}, winId);
  return texts.size() > 3 ? texts[3] : QString();
}

void ShellPrintWindows::paintGraph(int16_t winId, PictureBox& box, bool blackWhite) {
  shell_.win.WinPaintTo(winId, box, blackWhite);
}

// The selection leaves its result in the shared WinPrintList. It is copied and then cleared, so
// that a later use does not find the windows of this one.
std::vector<int16_t> ShellPrintWindows::chooseWindows() {
  Windows& win = shell_.win;
  win.WinSelectPrintWindows(3, 0, win.WinGetActiveId());
  std::vector<int16_t> chosen = win.WinPrintList;
  win.WinPrintList.clear();
  return chosen;
}

int16_t ShellPrintWindows::activeWindow() const {
  return shell_.win.WinGetActiveId();
}

// ---- composition -------------------------------------------------------------------------------

PrintArea::PrintArea(Workspace& s, QWidget* main)
    : shell(s), mainWindow(main), printing(s.ini, s.msg, s.sb, port, windows) {
  Neighbours& nb = shell.nb;
  printing.isMetric = [this] { return general::GnlIsMetric(shell.regional); };
  nb.PrnIniRead = [this](const QString& file) { printing.PrnIniRead(file); };
  nb.PrnIniWrite = [this](const QString& file) { printing.PrnIniWrite(file); };
  nb.commands.add(Cmd::PrnCmdPrint,
                  [this](int32_t mode) { printing.PrnCmdPrint(static_cast<int16_t>(mode)); });
  // The bracket is a local object and so spans the whole page setup, until the lambda returns.
  nb.commands.add(Cmd::PrnPageSetup, [this](int32_t fromPreview) {
    const CommandBracket command(shell.sb);
    printing.PrnPageSetup(fromPreview != 0);
  });
  nb.commands.add(Cmd::PrnCmdPrintSetup, [this](int32_t) { printing.PrnCmdPrintSetup(); });
  nb.commands.add(Cmd::ShowPrintPreview, [this](int32_t) { ShowPrintPreview(); });

  // The preview.
  pv.printList = [this](int16_t mask) { return shell.win.WinBuildPrintList(mask, true); };
  pv.tooManyPages = [this] {
    shell.msg.MsgShow1Arg(10366, QStringLiteral("500"));  // "Maximum number of pages (%s) reached."
  };
  // Insert offers the preview's own list (viewer previews too), with the first window not yet on
  // the page preselected, or none; Insert in the dialog confirms (purpose 2).
  preview.selectWindows = [this](std::vector<int16_t>& list, int preselect) {
    Windows& win = shell.win;
    // A preset that matches no window (ids are positive; 0 and -1 have meanings of their own).
    constexpr int16_t kPresetNone = -2;
    // The position in the list is turned into a window id: with the list 5, 8, 9 a preselect of 1
    // gives 8, while -1 or 3 gives kPresetNone.
    const int16_t preset = preselect >= 0 && preselect < static_cast<int>(list.size())
                               ? list[static_cast<size_t>(preselect)]
                               : kPresetNone;
    // The result arrives in WinPrintList and replaces the caller's list; the shared list is then
    // cleared as in chooseWindows. An empty choice returns false.
    win.WinSelectWindows(list, 2, preset);
    list = win.WinPrintList;
    win.WinPrintList.clear();
    return !list.empty();
  };
  // The regional settings are read at each call, so a change of unit or decimal separator shows in
  // the next text.
  preview.formatLength = [this](float inches) {
    return PvFormatLength(inches, general::GnlIsMetric(shell.regional), shell.regional.decimalSep(),
                          shell.lang.LangGetStr(12383), shell.lang.LangGetStr(12384));
  };
  draw.busy = [this](bool on) {
    if (on)
      shell.sb.SbShowBusyTextId(10019);  // "Drawing picture."
    else
      shell.sb.SbClearBusy();
  };
  // A dialog started from the preview must belong to it, since the preview is modal and would
  // otherwise block its own child. When no preview is open, the main window is the owner.
  printing.dialogOwner = [this](bool fromPreview) {
    return fromPreview && open_ ? open_ : mainWindow;
  };
  port.choosePdfFile = [this](QWidget* owner) { return ChoosePdfFile(owner); };
}

// Without a printer a job is printed to a PDF file, named here; the folder is kept for the next
// job. The proposed name is the active window's caption.
QString PrintArea::ChoosePdfFile(QWidget* owner) {
  QString name = shell.win.WinGetCaptionText(shell.win.WinGetActiveId()).trimmed();
  // Drops a leading path and the last extension, so "Sweep 1.abc" is proposed as "Sweep 1" and
  // "a.b.c" as "a.b". If nothing is left, the name is "print".
  name = QFileInfo(name).completeBaseName();
  name.replace(QLatin1Char('/'), QLatin1Char('_'));
  if (name.isEmpty()) name = QStringLiteral("print");
  // The first job starts in the home folder; later ones start where the last file was placed,
  // because the folder is stored only after a file has been accepted.
  if (pdfFolder_.isEmpty()) pdfFolder_ = QDir::homePath();
  QFileDialog dialog(owner, QStringLiteral("Print to PDF File"), pdfFolder_,
                     QStringLiteral("PDF Files (*.pdf)"));
  dialog.setObjectName("PrintToPdf");
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  HlpSetId(&dialog, 10043);  // F1: the topic of File > Print
  // Qt adds this suffix when the typed name has none.
  dialog.setDefaultSuffix(QStringLiteral("pdf"));
  dialog.selectFile(name + ".pdf");
  // An empty string tells the caller that no file was chosen.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  const QString file = dialog.selectedFiles().first();
  pdfFolder_ = QFileInfo(file).absolutePath();
  return file;
}

// Does nothing more when the printer check fails. Otherwise the dialog lives on the stack for the
// length of the modal call, and its destructor takes its callbacks out of the preview again.
void PrintArea::ShowPrintPreview() {
  const CommandBracket command(shell.sb);
  try {
    if (!printing.PrnCheckPrinter()) return;
    FmPreview dialog(shell, printing, pv, draw, preview, mainWindow);
    // The pointer refers to a local object, so it is reset on the normal path and after an
    // exception; left set, dialogOwner would return a dialog that no longer exists.
    open_ = &dialog;
    std::ignore = shell.dlg.DlgShowModal(dialog);
    open_ = nullptr;
  } catch (const std::exception& e) {
    // The dialog has already been destroyed when this runs. The failure is reported to the user
    // here and does not reach the command's caller.
    open_ = nullptr;
    shell.msg.MsgProgramFailure(QStringLiteral("ShowPrintPreview"), QString::fromUtf8(e.what()));
  }
}

}  // namespace vdk
