// The print module: the pages, the settings section "Print", page setup and print setup, and the
// print job that lays windows out on pages and prints each picture (the window's graph drawn
// off-screen and stretched into its area, its title, description and status texts printed at
// the printer's resolution, fonts fitted to their bands, an optional frame).
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "modules/files/printPages.h"
#include "modules/files/printerPort.h"

class QImage;
class QPainter;
class QWidget;

namespace vdk {

class Ini;
class Messages;
class StatusBar;
class PictureBox;

// What printing asks of a window besides its shape: its caption, its description and a screen
// window's status block, and its graph drawn into a box of the box's size.
class PrnWindowView : public PrnWindowInfo {
 public:
  virtual QString caption(int16_t winId) const = 0;
  virtual bool descriptionVisible(int16_t winId) const = 0;
  virtual QStringList descriptionLines(int16_t winId) const = 0;
  virtual QString descriptionFont(int16_t winId) const = 0;
  virtual int16_t charsPerLine(int16_t winId) const = 0;
  virtual bool statusVisible(int16_t winId) const = 0;
  // The three head labels and the status text (rows by CR LF, fields by TAB).
  virtual QStringList statusHeads(int16_t winId) const = 0;
  virtual QString statusText(int16_t winId) const = 0;
  // Draws the window's graph; `blackWhite`: in the fixed black-and-white colours.
  virtual void paintGraph(int16_t winId, PictureBox& box, bool blackWhite) = 0;
  // The windows a print job takes: chosen by the user (mode 0) or the active one (mode 1).
  virtual std::vector<int16_t> chooseWindows() = 0;
  virtual int16_t activeWindow() const = 0;
};

// Settings file section and inch <-> dialog unit conversions.
int32_t PrnInchToDlgUnit(float inches, bool metric);
float PrnDlgUnitToInch(int32_t value, bool metric);
PrnDevNames PrnMakeDevNames(const QString& driver, const QString& device, const QString& port);

class Printing {
 public:
  Printing(Ini& ini, Messages& msg, StatusBar& sb, PrinterPort& port, PrnWindowView& windows);

  PrintPages pages;

  // Whether the locale measures in metric units (the page-setup dialog's units).
  std::function<bool()> isMetric = [] { return true; };
  // The owners of the dialogs: the main window, and the preview.
  std::function<QWidget*(bool fromPreview)> dialogOwner = [](bool) { return nullptr; };
  // The page-setup and print-setup dialogs; the port's by default.
  std::function<bool(QWidget*, PrnPageSetupData&)> pageSetupDialog;
  std::function<bool(QWidget*, PrnDevMode&)> printSetupDialog;
  // The print preview (the File > Print Preview command).
  std::function<void()> showPreview;

  // ---- settings ----------------------------------------------------------------------------
  void PrnIniRead(const QString& file);
  void PrnIniWrite(const QString& file) const;

  // ---- printer and setup -------------------------------------------------------------------
  bool PrnCheckPrinter();
  void PrnPageSetup(bool fromPreview);
  void PrnCmdPrintSetup();
  void PrnPrintSetupDialog();
  PrnDevMode PrnGetDevMode() const;
  PrnDevNames PrnGetDevNames() const;
  void PrnSelectPrinter(PrnDevMode& devMode);
  void PrnApplyDevMode(const PrnDevMode& devMode);

  // ---- the print job -----------------------------------------------------------------------
  // Mode 0 the windows the user chooses, 1 the active window, 2 the preview's pages.
  void PrnCmdPrint(int16_t mode);
  void PrnPrint(int16_t mode);

  // ---- one picture ---------------------------------------------------------------------------
  void PrnSetPictureArea(const PrnRect& r, int g);
  // Sizes the box, answers the part the graph may use (left, top, right, bottom).
  void PrnDrawWindow(PictureBox& box, int32_t width, int32_t height, int p, int g,
                     int32_t graph[4]) const;
  // The part of a canvas of that size the graph of picture p may use (left, top, right, bottom).
  void PrnGraphRect(int32_t width, int32_t height, int p, int g, int32_t graph[4]) const;
  // The window of picture p at its canvas size: the graph, the text bands white.
  QImage PrnWindowImage(int p, int g);
  void PrnPrintPicture(QPainter& painter, int p, int g);
  void PrnDrawWindowTexts(QPainter& painter, int p, int g);

 private:
  void layoutAndPrintPage(QPainter& painter, const std::vector<int16_t>& list, int g, int number,
                          int total, bool& firstPage);
  void printPage(QPainter& painter, int g, int number, int total, bool& firstPage);

  Ini& ini_;
  Messages& msg_;
  StatusBar& sb_;
  PrinterPort& port_;
  PrnWindowView& windows_;
};

}  // namespace vdk
