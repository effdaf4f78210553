// Printing as the program composes it: the QPrinter port, the windows as printing sees them,
// the print module with its settings section and commands, and the print preview.
#pragma once

#include <QString>
#include <memory>

#include "modules/files/preview.h"
#include "modules/files/previewDraw.h"
#include "modules/files/previewPages.h"
#include "modules/files/printerPort.h"
#include "modules/files/printing.h"

class QWidget;

namespace vdk {

class Workspace;

// The document windows as printing sees them, over the shell's window registry, description
// areas and the windows' drawing.
class ShellPrintWindows : public PrnWindowView {
 public:
  explicit ShellPrintWindows(Workspace& shell) : shell_(shell) {}
  int16_t kind(int16_t winId) const override;
  int32_t graphWidth(int16_t winId) const override;
  int32_t graphHeight(int16_t winId) const override;
  int32_t descriptionHeight(int16_t winId) const override;
  int32_t statusHeight(int16_t winId) const override;
  std::optional<double> titleTextHeight() const override;
  QString caption(int16_t winId) const override;
  bool descriptionVisible(int16_t winId) const override;
  QStringList descriptionLines(int16_t winId) const override;
  QString descriptionFont(int16_t winId) const override;
  int16_t charsPerLine(int16_t winId) const override;
  bool statusVisible(int16_t winId) const override;
  QStringList statusHeads(int16_t winId) const override;
  QString statusText(int16_t winId) const override;
  void paintGraph(int16_t winId, PictureBox& box, bool blackWhite) override;
  std::vector<int16_t> chooseWindows() override;
  int16_t activeWindow() const override;

 private:
  Workspace& shell_;
};

class PrintArea {
 public:
  PrintArea(Workspace& shell, QWidget* mainWindow);
  PrintArea(const PrintArea&) = delete;
  PrintArea& operator=(const PrintArea&) = delete;

  // File > Print Preview and the windows' Print.
  void ShowPrintPreview();
  // The save dialog of a job printed to a PDF file; "" on cancel.
  QString ChoosePdfFile(QWidget* owner);

  Workspace& shell;
  QWidget* mainWindow;
  QtPrinterPort port;
  ShellPrintWindows windows{shell};
  Printing printing;
  PreviewPages pv{printing.pages};
  PreviewDrawing draw{pv, windows};
  // The preview's behaviour and the dialog's values that outlast it.
  Preview preview{printing, pv, draw};

 private:
  QWidget* open_ = nullptr;  // the preview while it is shown
  QString pdfFolder_;        // where the last PDF file went
};

}  // namespace vdk
