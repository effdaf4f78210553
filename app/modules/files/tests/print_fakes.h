// Windows of the printed pages as a table: kind and the heights the shares are made of.
#pragma once

#include <QImage>
#include <QPainter>
#include <QStringList>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "modules/files/printPages.h"
#include "modules/files/printerPort.h"
#include "modules/files/printing.h"
#include "modules/sweep/pictBox.h"

namespace vdk::test {

// Tests fill it as an aggregate, {kind, width, height}, so the order of the fields matters; the
// heights left out stay 0.
struct FakePrnWindow {
  int16_t kind = kPrnKindSweep;
  int32_t graphWidth = 400;
  int32_t graphHeight = 200;
  int32_t descriptionHeight = 0;
  int32_t statusHeight = 0;
};

class FakePrnWindows : public PrnWindowInfo {
 public:
  std::map<int16_t, FakePrnWindow> windows;
  std::optional<double> title = 16.0;

  // An id without a row gets a shared row of zeros instead of an exception or a new map entry, so
  // asking never changes which windows exist.
  const FakePrnWindow& at(int16_t id) const {
    static const FakePrnWindow none{0, 0, 0, 0, 0};
    const auto it = windows.find(id);
    return it == windows.end() ? none : it->second;
  }
  int16_t kind(int16_t id) const override { return at(id).kind; }
  int32_t graphWidth(int16_t id) const override { return at(id).graphWidth; }
  int32_t graphHeight(int16_t id) const override { return at(id).graphHeight; }
  int32_t descriptionHeight(int16_t id) const override { return at(id).descriptionHeight; }
  int32_t statusHeight(int16_t id) const override { return at(id).statusHeight; }
  std::optional<double> titleTextHeight() const override { return title; }
};

// The windows as printing sees them: the table above, descriptions, a screen window's status,
// graphs filled with a colour per window (red by default).
class FakeWindowView : public PrnWindowView {
 public:
  FakePrnWindows table;
  // Both references alias the table's own members: a test that writes view.windows[1] changes what
  // kind() and the heights answer. An implicit copy of the view would still refer to the source's
  // table.
  std::map<int16_t, FakePrnWindow>& windows = table.windows;
  std::optional<double>& title = table.title;
  // The presence of an id makes its description visible, even when its list of lines is empty.
  std::map<int16_t, QStringList> descriptions;
  int16_t chars = 40;
  bool status = false;
  QString statusRows;
  std::map<int16_t, platform::Color> colors;
  // paintGraph appends to this and to paintedBlackWhite together, so equal indexes belong to the
  // same call.
  std::vector<int16_t> painted;
  std::vector<bool> paintedBlackWhite;
  // Runs after the graph is drawn, while the job is still going on; the printing tests read the
  // status text of that moment here.
  std::function<void(int16_t)> onPaint;
  // Draws the graphs instead of the fill of their colour.
  std::function<void(int16_t, PictureBox&)> drawGraph;
  std::vector<int16_t> chosen;
  int16_t active = 0;

  int16_t kind(int16_t id) const override { return table.kind(id); }
  int32_t graphWidth(int16_t id) const override { return table.graphWidth(id); }
  int32_t graphHeight(int16_t id) const override { return table.graphHeight(id); }
  int32_t descriptionHeight(int16_t id) const override { return table.descriptionHeight(id); }
  int32_t statusHeight(int16_t id) const override { return table.statusHeight(id); }
  std::optional<double> titleTextHeight() const override { return table.titleTextHeight(); }
  QString caption(int16_t id) const override { return QString("Window %1").arg(id); }
  bool descriptionVisible(int16_t id) const override { return descriptions.count(id) != 0; }
  // The count comes first because at() throws for a missing key.
  QStringList descriptionLines(int16_t id) const override {
    return descriptions.count(id) ? descriptions.at(id) : QStringList{};
  }
  QString descriptionFont(int16_t) const override { return "Arial"; }
  int16_t charsPerLine(int16_t) const override { return chars; }
  bool statusVisible(int16_t) const override { return status; }
  QStringList statusHeads(int16_t) const override { return {"Left", "Mid", "Right"}; }
  QString statusText(int16_t) const override { return statusRows; }
  void paintGraph(int16_t id, PictureBox& box, bool blackWhite) override {
    painted.push_back(id);
    paintedBlackWhite.push_back(blackWhite);
    // Red is the low byte of the colour, so 0x000000FF reads back from the page image as Qt::red.
    const platform::Color c = colors.count(id) ? colors.at(id) : 0x000000FF;
    if (drawGraph)
      drawGraph(id, box);
    else
      box.dc().fillRect({0, 0, box.ScaleWidth(), box.ScaleHeight()}, c);
    if (onPaint) onPaint(id);
  }
  std::vector<int16_t> chooseWindows() override { return chosen; }
  int16_t activeWindow() const override { return active; }
};

// A printer of 100 dpi, 8.5 x 11 inches, printable 8.0 x 10.0, whose pages are images.
class FakePrinter : public PrinterPort {
 public:
  QString name = "Office";
  bool device = true;
  bool failNewPage = false;
  QStringList installed{"Office", "Lab"};
  QString current = "Office";
  std::vector<QString> madeCurrent;
  std::vector<std::pair<uint32_t, int16_t>> applied;
  // A bit mask of the fields that set() refuses; 0 refuses none.
  uint32_t refuse = 0;
  // Filled by endDocument alone and emptied by beginDocument, so a job that is aborted leaves no
  // pages here.
  std::vector<QImage> pages;  // the finished document
  bool aborted = false;
  QString documentName;
  // The sheet less its printable part gives the minimum margins the tests expect: (8.5 - 8.0) / 2
  // = 0.25 inch left and right, (11 - 10) / 2 = 0.5 inch top and bottom.
  PrinterCaps measures{100, 100, 850, 1100, 8.0 * 25.4, 10.0 * 25.4};
  mutable int capsAsked = 0;      // how often the device was measured
  std::function<void()> changed;  // after another printer or a setting is made current

  QString defaultPrinterName() const override { return name; }
  QStringList installedPrinters() const override { return installed; }
  QString deviceName() const override { return current; }
  QString driverName() const override { return "d"; }
  QString portName() const override { return "usb"; }
  // The new name is in place before the callback runs, so the callback may change the measures of
  // the printer just chosen. The default printer's name stays.
  void makeCurrent(const QString& n) override {
    madeCurrent.push_back(n);
    current = n;
    if (changed) changed();
  }
  PrnDevMode settings() const override { return {}; }
  // The attempt is recorded and the callback run even for a refused field: with orientation
  // refused, orientation and duplex still give two entries in applied.
  bool set(uint32_t field, int16_t value) override {
    applied.emplace_back(field, value);
    if (changed) changed();
    return (field & refuse) == 0;
  }
  // Counts the question also when there is no device; the tests use the count to show that reading
  // settings does not measure the printer.
  std::optional<PrinterCaps> caps() const override {
    ++capsAsked;
    if (!device) return std::nullopt;
    return measures;
  }
  // The caller keeps this one pointer for the whole job: newPage moves the same painter to the
  // next image.
  QPainter* beginDocument(const QString& name) override {
    documentName = name;
    pages.clear();
    open_.clear();
    startPage();
    return &painter_;
  }
  bool newPage() override {
    // Fails before the painter is touched, so the page stays open until abortDocument ends it.
    if (failNewPage) return false;
    // The painter must let go of its image first, since startPage may reallocate the vector and
    // move the images.
    painter_.end();
    startPage();
    return true;
  }
  bool endDocument() override {
    painter_.end();
    pages = open_;
    return true;
  }
  void abortDocument() override {
    // A painter that is not active must not be ended again; Qt warns about it.
    if (painter_.isActive()) painter_.end();
    open_.clear();
    aborted = true;
  }
  // False means the dialog was cancelled. Tests that need an answer set the dialog functions of
  // Printing instead.
  bool runPageSetup(QWidget*, PrnPageSetupData&) override { return false; }
  bool runPrintSetup(QWidget*, PrnDevMode&) override { return false; }

 private:
  void startPage() {
    // The image covers only the printable part, 8.0 x 10.0 inches at 100 dpi, not the 850 x 1100
    // sheet.
    open_.emplace_back(800, 1000, QImage::Format_RGB32);
    QImage& img = open_.back();
    // 100 dots per inch x 39.37 inches per metre = 3937.
    img.setDotsPerMeterX(3937);
    img.setDotsPerMeterY(3937);
    // A new QImage has undefined pixels, and the tests compare margins with white.
    img.fill(Qt::white);
    painter_.begin(&img);
  }
  std::vector<QImage> open_;
  // Declared after the images so that it is destroyed before them, as a painter must not outlive
  // its device.
  QPainter painter_;
};

}  // namespace vdk::test
