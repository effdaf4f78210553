/*
 * Turns windows of the program into printed pages and keeps the print settings between sessions.
 * PrnPrint gathers the window numbers, splits them into pages, opens a document on the port and
 * sends the pages one by one through layoutAndPrintPage, printPage and PrnPrintPicture. A picture
 * is a stretched bitmap of the graph, with title, description, status and border then drawn
 * straight onto the printer's painter. The page list in pages is shared state: setup writes its
 * margins, a job rebuilds its pictures, and pictureArea holds the device rectangle of the picture
 * being drawn. Setup chooses the printer before it applies settings, because settings go to
 * whichever printer is current.
 */
#include "modules/files/printing.h"

#include <platform/raster_dc.h>

#include <QFontMetricsF>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

#include "modules/shell/ini.h"
#include "modules/shell/message.h"
#include "modules/shell/statusBar.h"
#include "modules/sweep/pictBox.h"
#include "modules/sweep/qtDc.h"

namespace vdk {

namespace {

const QString kSection = QStringLiteral("Print");

// A failure of the printer itself: the job is aborted and the printer error reported.
struct PrinterFailure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Builds the key of one saved picture's field: PictKey(3, "Title") gives "Pict3Title", and an
// empty field gives "Pict3", the key of the rectangle itself.
QString PictKey(int i, const char* field) {
  return QStringLiteral("Pict") + QString::number(i) + QLatin1String(field);
}

// The printer's font: a name and a size in points that reads back as the device renders it
// (whole pixel heights), with the width and height of texts on the device.
class PrinterFont {
 public:
  // Falls back to 96 dpi when the painter has no device, and never goes below 1, because sizes are
  // divided by dpi_.
  explicit PrinterFont(QPainter& p)
      : p_(p), dpi_(std::max(1, p.device() ? p.device()->logicalDpiY() : 96)) {
    apply();
  }

  // A size of zero or less keeps the previous size, so a band too small to hold text cannot
  // produce an invalid font.
  void set(const QString& name, double size) {
    name_ = name;
    if (size > 0) size_ = size;
    apply();
  }
  // The size as rendered, not as asked for: at 300 dpi, 10 points are 41.67 pixels, rendered as
  // 42, which reads back as 10.08.
  double size() const { return readBack(size_); }
  double pixelsToPoints(double pixels) const { return pixels * 72.0 / dpi_; }

  // One step to the next size the device renders differently, at most 5 points away.
  bool up() { return step(0.1); }
  bool down() { return step(-0.1); }

  double width(const QString& text) const { return metrics_->horizontalAdvance(text); }
  // Lines separated by CR count one line height each.
  double height(const QString& text) const {
    return metrics_->height() * (text.count(QLatin1Char('\r')) + 1);
  }
  double ascent() const { return metrics_->ascent(); }

 private:
  // At least one pixel, since a font's pixel size must be positive.
  int pixels(double pt) const { return std::max(1, PrnRound(pt * dpi_ / 72.0)); }
  double readBack(double pt) const { return pixels(pt) * 72.0 / dpi_; }
  // Starts from the rendered size and moves in tenths of a point until the pixel height changes.
  // At 300 dpi, going up from 10.08 (42 pixels), 10.18 still gives 42 and 10.28 gives 43, so 10.28
  // is taken. On false the font is unchanged, which is what ends the fitting loops of the callers.
  bool step(double delta) {
    const double s0 = size();
    double s = s0;
    for (;;) {
      s += delta;
      // The float conversion absorbs the error that repeated additions of 0.1 build up, so a
      // distance of exactly 5 points still counts as within reach.
      if (std::abs(static_cast<float>(s - s0)) > 5.0f) return false;
      if (delta < 0 && s < 1.0) return false;
      // Exact comparison is sound here: both sides come from the same formula over a whole pixel
      // count.
      if (readBack(s) != s0) {
        size_ = s;
        apply();
        return true;
      }
    }
  }
  // Has to run after any change of name_ or size_: painter and metrics must hold the same font, or
  // measured widths would not match the drawn text. The metrics are taken for the painter's
  // device, so they are in its pixels.
  void apply() {
    font_ = QFont(name_);
    font_.setPixelSize(pixels(size_));
    font_.setBold(false);
    font_.setItalic(false);
    p_.setFont(font_);
    metrics_.emplace(font_, p_.device());
  }

  QPainter& p_;
  int dpi_;
  QString name_ = QStringLiteral("Arial");
  double size_ = 10;
  QFont font_;
  // Optional only because the metrics class has no default constructor; the constructor fills it
  // through apply(), so the accessors may dereference it.
  std::optional<QFontMetricsF> metrics_;
};

// Takes y as the top of the line, while the painter expects the baseline; the ascent makes up the
// difference.
void TextAt(QPainter& p, const PrinterFont& f, double x, double y, const QString& text) {
  p.drawText(QPointF(x, y + f.ascent()), text);
}

}  // namespace

// Rounds to whole dialog units: half an inch is 1270 in metric units and 500 otherwise.
int32_t PrnInchToDlgUnit(float inches, bool metric) {
  return PrnRound(metric ? static_cast<double>(inches) * 25.4 * 100
                         : static_cast<double>(inches) * 1000);
}

// The inverse of PrnInchToDlgUnit, apart from its rounding: metric 1270 gives 0.5 inch.
float PrnDlgUnitToInch(int32_t value, bool metric) {
  return static_cast<float>(metric ? value / 100.0 / 25.4 : value / 1000.0);
}

// Offsets count the 8 bytes of the four 16-bit fields that precede the names. Driver "pdf" and
// device "PDF" give 8, 12 and 16: three letters and a NUL for each name.
PrnDevNames PrnMakeDevNames(const QString& driver, const QString& device, const QString& port) {
  PrnDevNames n;
  n.driverOffset = 8;
  n.deviceOffset = static_cast<int16_t>(8 + driver.size() + 1);
  n.outputOffset = static_cast<int16_t>(n.deviceOffset + device.size() + 1);
  n.defaultFlag = 0;
  QByteArray names = driver.toLatin1() + '\0' + device.toLatin1() + '\0' + port.toLatin1() + '\0';
  // The cut has to come before the padding, whose length would otherwise be negative for long
  // names.
  names = names.left(100);
  names.append(QByteArray(100 - names.size(), ' '));
  n.names = names;
  return n;
}

// The page list gets a function that asks the port for its measures, not a copy of them, so a
// change of printer can reach it. The port is captured by reference and must outlive this object.
Printing::Printing(Ini& ini, Messages& msg, StatusBar& sb, PrinterPort& port,
                   PrnWindowView& windows)
    : pages([&port] { return port.caps(); }, windows),
      ini_(ini),
      msg_(msg),
      sb_(sb),
      port_(port),
      windows_(windows) {}

// ---- settings ----------------------------------------------------------------------------------

void Printing::PrnIniRead(const QString& file) {
  pages.PrnPreviewWidth = ini_.IniReadSingle(file, kSection, "Preview Width", 0);
  pages.PrnPreviewHeight = ini_.IniReadSingle(file, kSection, "Preview Height", 0);
  pages.PrnPreviewMaximized = ini_.IniReadBool(file, kSection, "Preview Maximized", false);
  // Margins and saved pictures belong to the current page; PrnIniWrite saves them from the current
  // page too.
  PrnPage& pg = pages.page(pages.PrnCurPage);
  pg.marginBottom = ini_.IniReadSingle(file, kSection, "Page Bottom", 0);
  pg.marginTop = ini_.IniReadSingle(file, kSection, "Page Top", 0);
  pg.marginRight = ini_.IniReadSingle(file, kSection, "Page Right", 0);
  pg.marginLeft = ini_.IniReadSingle(file, kSection, "Page Left", 0);
  pages.PrnDefBorder = ini_.IniReadBool(file, kSection, "Border", true);
  pages.PrnDefTitle = ini_.IniReadBool(file, kSection, "Title", false);
  for (int i = 0; i < kPrnPicturesPerPage; ++i) {
    PrnSavedPicture& s = pg.savedPictures[i];
    s.title = ini_.IniReadBool(file, kSection, PictKey(i, "Title"), true);
    s.border = ini_.IniReadBool(file, kSection, PictKey(i, "Border"), true);
    const WindowRect r = ini_.IniReadWindowRect(file, kSection, PictKey(i, ""));
    s.rect = {r.left, r.top, r.width, r.height};
    s.kind = static_cast<int16_t>(ini_.IniReadLong(file, kSection, PictKey(i, "Type"), 0));
    s.order = static_cast<int16_t>(ini_.IniReadLong(file, kSection, PictKey(i, "Order"), 0));
  }
  // Fitted to the printer when first read: the settings are read at start-up.
  pages.PrnResetPageOnRead();
}

// Uses the same keys as PrnIniRead; a key renamed in one of the two loses the setting at the next
// start.
void Printing::PrnIniWrite(const QString& file) const {
  ini_.IniWriteSingle(file, kSection, "Preview Width", pages.PrnPreviewWidth);
  ini_.IniWriteSingle(file, kSection, "Preview Height", pages.PrnPreviewHeight);
  ini_.IniWriteBool(file, kSection, "Preview Maximized", pages.PrnPreviewMaximized);
  const PrnPage& pg = pages.page(pages.PrnCurPage);
  ini_.IniWriteSingle(file, kSection, "Page Bottom", pg.marginBottom);
  ini_.IniWriteSingle(file, kSection, "Page Top", pg.marginTop);
  ini_.IniWriteSingle(file, kSection, "Page Right", pg.marginRight);
  ini_.IniWriteSingle(file, kSection, "Page Left", pg.marginLeft);
  ini_.IniWriteBool(file, kSection, "Title", pages.PrnDefTitle);
  ini_.IniWriteBool(file, kSection, "Border", pages.PrnDefBorder);
  for (int i = 0; i < kPrnPicturesPerPage; ++i) {
    const PrnSavedPicture& s = pg.savedPictures[i];
    ini_.IniWriteBool(file, kSection, PictKey(i, "Title"), s.title);
    ini_.IniWriteBool(file, kSection, PictKey(i, "Border"), s.border);
    ini_.IniWriteWindowRect(file, kSection, PictKey(i, ""),
                            WindowRect{s.rect.x, s.rect.y, s.rect.width, s.rect.height});
    ini_.IniWriteLong(file, kSection, PictKey(i, "Type"), s.kind);
    ini_.IniWriteLong(file, kSection, PictKey(i, "Order"), s.order);
  }
}

// ---- printer and setup -------------------------------------------------------------------------

bool Printing::PrnCheckPrinter() {
  // QtPrinterPort never gives an empty name, since its PDF printer stands in, so with that port
  // only the second message can appear.
  if (port_.defaultPrinterName().isEmpty()) {
    // 10364 "No default printer.\n\nChoose a default printer in the system's printer settings."
    msg_.MsgShow(10364);
    return false;
  }
  if (port_.caps()) return true;
  msg_.MsgShow(10365);  // "Error opening default printer."
  return false;
}

PrnDevMode Printing::PrnGetDevMode() const {
  PrnDevMode d = port_.settings();
  d.deviceName = port_.deviceName().left(32);
  // Marks all seven settings as present, so that PrnApplyDevMode passes every one of them on.
  d.fields = kDmFieldsAll;
  return d;
}

PrnDevNames Printing::PrnGetDevNames() const {
  return PrnMakeDevNames(port_.driverName(), port_.deviceName(), port_.portName());
}

// The record's name is cut at a NUL and handed back blank padded to 32 characters, while the
// unpadded name is used for the comparisons. Case is ignored, and a name that no installed printer
// bears leaves the current printer as it is.
void Printing::PrnSelectPrinter(PrnDevMode& devMode) {
  pages.PrnFitPendingMargins();  // to the printer they were read for
  QString name = devMode.deviceName.left(32);
  const qsizetype nul = name.indexOf(QChar(0));
  if (nul >= 0) name.truncate(nul);
  devMode.deviceName = name.leftJustified(32, QLatin1Char(' '));
  if (name.compare(port_.deviceName(), Qt::CaseInsensitive) == 0) return;
  for (const QString& installed : port_.installedPrinters())
    if (installed.toUpper() == name.toUpper()) port_.makeCurrent(installed);
}

// Sends the port only the settings whose bit is set in d.fields. A print quality of zero or less
// is a level, which QtPrinterPort accepts without changing its resolution.
void Printing::PrnApplyDevMode(const PrnDevMode& d) {
  pages.PrnFitPendingMargins();  // to the paper they were read for
  const std::pair<uint32_t, int16_t> order[] = {{kDmCopies, d.copies},
                                                {kDmOrientation, d.orientation},
                                                {kDmPaperSize, d.paperSize},
                                                {kDmDefaultSource, d.defaultSource},
                                                {kDmColor, d.color},
                                                {kDmDuplex, d.duplex},
                                                {kDmPrintQuality, d.printQuality}};
  for (const auto& [field, value] : order)
    if (d.fields & field) std::ignore = port_.set(field, value);  // a refused setting is skipped
}

void Printing::PrnPageSetup(bool fromPreview) {
  PrnPageSetupData d;
  d.devMode = PrnGetDevMode();
  d.devNames = PrnGetDevNames();
  d.metric = isMetric();
  const PrnPage& pg = pages.page(0);
  const float margins[4] = {pg.marginLeft, pg.marginTop, pg.marginRight, pg.marginBottom};
  for (int i = 0; i < 4; ++i) {
    d.margin[i] = PrnInchToDlgUnit(margins[i], d.metric);
    // Even indexes are left and right, odd ones top and bottom, so the parity picks the horizontal
    // or the vertical minimum margin.
    d.minMargin[i] = PrnInchToDlgUnit(pages.PrnGetMinMargin(i % 2 == 0), d.metric);
  }
  QWidget* owner = dialogOwner(fromPreview);
  // A dialog function that has been set replaces the port's own dialog. Cancelling leaves the page
  // margins untouched.
  const bool ok = pageSetupDialog ? pageSetupDialog(owner, d) : port_.runPageSetup(owner, d);
  if (!ok) return;
  // The printer comes first, because the settings below go to the port's current printer.
  PrnSelectPrinter(d.devMode);
  PrnApplyDevMode(d.devMode);
  // The new margins are written only now: both calls above first fit margins still pending, and
  // that must not touch what the user has just entered.
  PrnPage& p0 = pages.page(0);
  p0.marginLeft = PrnDlgUnitToInch(d.margin[0], d.metric);
  p0.marginTop = PrnDlgUnitToInch(d.margin[1], d.metric);
  p0.marginRight = PrnDlgUnitToInch(d.margin[2], d.metric);
  p0.marginBottom = PrnDlgUnitToInch(d.margin[3], d.metric);
  pages.PrnResetPage();
}

void Printing::PrnPrintSetupDialog() {
  pages.PrnFitPendingMargins();  // the dialog may choose another printer
  PrnDevMode d = PrnGetDevMode();
  QWidget* owner = dialogOwner(false);
  const bool ok = printSetupDialog ? printSetupDialog(owner, d) : port_.runPrintSetup(owner, d);
  if (!ok) return;
  PrnSelectPrinter(d);
  PrnApplyDevMode(d);
}

// The page is reset even when the dialog was cancelled; only an exception skips that step, and the
// busy state is cleared in either case.
void Printing::PrnCmdPrintSetup() {
  try {
    PrnPrintSetupDialog();
    pages.PrnResetPage();
  } catch (const std::exception&) {
    // Print Setup ends without a message.
  }
  sb_.SbClearBusy();
}

// ---- the print job -----------------------------------------------------------------------------

void Printing::PrnCmdPrint(int16_t mode) {
  const CommandBracket command(sb_);
  PrnPrint(mode);
}

// Mode 2 prints the pages already laid out, mode 0 the windows the user picks, and any other mode
// the active window. With nothing to print, or when the user cancels the choice of output, it
// returns silently before a document is begun.
void Printing::PrnPrint(int16_t mode) {
  if (!PrnCheckPrinter()) return;
  std::vector<int16_t> list;
  int total = 0;
  if (mode == 2) {
    // The job later takes pages 0 to total - 1, so the pages with pictures must stand at the front
    // without gaps.
    for (int g = 0; g < kPrnPageCount; ++g)
      if (pages.page(g).pictureCount > 0) ++total;
    if (total == 0) return;
  } else {
    if (mode == 0) {
      list = windows_.chooseWindows();
    } else if (const int16_t active = windows_.activeWindow(); active > 0) {
      list = {active};
    }
    if (list.empty()) return;
    // A trial run on a copy, since PrnTakePageWindows consumes its list: the total must be known
    // before the first page can announce itself as one of so many.
    std::vector<int16_t> copy = list;
    std::vector<int16_t> pageList;
    while (!copy.empty()) {
      pages.PrnTakePageWindows(copy, pageList);
      ++total;
    }
  }
  if (!port_.chooseOutput(dialogOwner(mode == 2))) return;
  // The document is named after its (first) window, as the print system lists and files it.
  const int16_t first = mode == 2 ? pages.page(0).pictures[0].windowId : list.front();
  QPainter* painter = port_.beginDocument(windows_.caption(first).trimmed());
  if (!painter) {
    if (const QString why = port_.lastError(); !why.isEmpty())
      msg_.MsgShowText(why, 0);
    else
      msg_.MsgShow(10365);  // "Error opening default printer."
    return;
  }
  try {
    bool firstPage = true;
    std::vector<int16_t> pageList;
    if (mode == 2) {
      for (int p = 0; p < total; ++p) {
        const PrnPage& pg = pages.page(p);
        // The window numbers are copied out first, because layoutAndPrintPage clears and rebuilds
        // the very page they come from.
        std::vector<int16_t> ids;
        for (int k = 0; k < pg.pictureCount; ++k) ids.push_back(pg.pictures[k].windowId);
        pages.PrnTakePageWindows(ids, pageList);
        layoutAndPrintPage(*painter, pageList, p, p + 1, total, firstPage);
      }
    } else {
      // Starts at 1, so page 0 keeps its layout; a direct job therefore holds at most
      // kPrnPageCount - 1 pages. One page more throws, and the whole document is aborted.
      for (int g = 1; !list.empty(); ++g) {
        if (g >= kPrnPageCount) throw std::runtime_error("more pages than the page list holds");
        pages.PrnTakePageWindows(list, pageList);
        layoutAndPrintPage(*painter, pageList, g, g, total, firstPage);
      }
    }
    // QtPrinterPort has already dropped its painter when this fails, so the abort in the handler
    // finds nothing left to do.
    if (!port_.endDocument()) throw PrinterFailure("the document could not be finished");
  } catch (const PrinterFailure&) {
    port_.abortDocument();
    // Needed here because printPage can be left after it has set its status text but before it
    // clears it.
    sb_.SbClearBusy();
    msg_.MsgShow(10365);  // "Error opening default printer."
  } catch (const std::exception& e) {
    port_.abortDocument();
    sb_.SbClearBusy();
    msg_.MsgProgramFailure(QStringLiteral("PrnPrint"), QString::fromUtf8(e.what()));
  }
}

// Rebuilds page g from the window list and prints it. g is the slot in the page list, while number
// and total serve only the status text; in mode 2 slot 0 is page 1.
void Printing::layoutAndPrintPage(QPainter& painter, const std::vector<int16_t>& list, int g,
                                  int number, int total, bool& firstPage) {
  PrnPage& pg = pages.page(g);
  pg.pictureCount = 0;
  pg.selectedPicture = 0;
  // A page holds at most ten pictures: a longer list is a fault of the caller, never cut.
  if (list.size() > kPrnPicturesPerPage)
    throw std::logic_error("a page list of " + std::to_string(list.size()) + " windows");
  for (size_t k = 0; k < list.size(); ++k) {
    // A fresh record, so nothing of the slot's earlier picture survives; the window number has to
    // be in place before PrnAddPicture, which is told only the slot and the page.
    pg.pictures[k] = PrnPicture{};
    pg.pictures[k].windowId = list[k];
    pages.PrnAddPicture(static_cast<int>(k), g);
  }
  pages.PrnSortPictures(g);
  pg.selectedPicture = pages.PrnGetTopPicture(g);
  printPage(painter, g, number, total, firstPage);
}

void Printing::printPage(QPainter& painter, int g, int number, int total, bool& firstPage) {
  if (total == 1)
    msg_.MsgStatus(10017);  // "Printing. Please wait ..."
  else                      // 10018 "Printing page %s of %s. Please wait ..."
    msg_.MsgStatus2Arg(10018, QString::number(number), QString::number(total));
  // The first page exists once the document has begun, so a new one is requested only between
  // pages; firstPage carries that across calls.
  if (!firstPage && !port_.newPage()) throw PrinterFailure("no new page");
  firstPage = false;
  painter.save();
  painter.setPen(QPen(Qt::black, 0));
  const PrnPage& pg = pages.page(g);
  // Paints from the lowest order up, so a later picture covers an earlier one: orders 2, 0, 1
  // print the pictures at indexes 1, 2, 0. The orders must run from 0 to pictureCount - 1 without
  // repeats, as a picture outside that range, or the second of two equal ones, is not printed.
  for (int v = 0; v < pg.pictureCount; ++v) {
    for (int k = 0; k < pg.pictureCount; ++k) {
      if (pg.pictures[k].order != v) continue;
      try {
        PrnPrintPicture(painter, k, g);
      } catch (const std::exception&) {
        // A picture that fails is left out; the page goes on.
      }
      break;
    }
  }
  painter.restore();
  sb_.SbClearBusy();
}

// ---- one picture -------------------------------------------------------------------------------

void Printing::PrnSetPictureArea(const PrnRect& r, int g) {
  const double dpiX = pages.PrnGetDpi(true);
  const double dpiY = pages.PrnGetDpi(false);
  PrnPixelRect& a = pages.page(g).pictureArea;
  a.left = PrnRound((r.x - pages.PrnGetMinMargin(true)) * dpiX);
  a.width = PrnRound(dpiX * r.width - 10);
  a.top = PrnRound((r.y - pages.PrnGetMinMargin(false)) * dpiY);
  a.height = PrnRound(dpiY * r.height - 10);
}

void Printing::PrnDrawWindow(PictureBox& box, int32_t width, int32_t height, int p, int g,
                             int32_t graph[4]) const {
  // A new surface comes in the back colour.
  box.SetBackColor(0x00FFFFFF);
  PbSetPixelSize(box, static_cast<int16_t>(width), static_cast<int16_t>(height));
  box.SetForeColor(0);
  PrnGraphRect(box.ScaleWidth(), box.ScaleHeight(), p, g, graph);
}

// Fills graph with left, top, right and bottom of what the text bands leave free. Shares are of
// the full height: at 1000 pixels, title 0.05, description 0.2 and status 0.1 give a top of 50 and
// a bottom of 700.
void Printing::PrnGraphRect(int32_t width, int32_t height, int p, int g, int32_t graph[4]) const {
  const PrnPicture& pic = pages.page(g).pictures[p];
  const int32_t h = height;
  graph[0] = 0;
  graph[1] = 0;
  graph[2] = width;
  graph[3] = h;
  if (pic.title) graph[1] += PrnRound(h * static_cast<double>(pic.titleShare));
  if (windows_.descriptionVisible(pic.windowId))
    graph[3] -= PrnRound(h * static_cast<double>(pic.descriptionShare));
  if (windows_.kind(pic.windowId) == kPrnKindScreen && windows_.statusVisible(pic.windowId))
    graph[3] -= PrnRound(h * static_cast<double>(pic.statusShare));
  // Keeps the graph at least two pixels high when the bands use up everything; the bottom may then
  // lie past the canvas, which is why PrnWindowImage limits it to the height.
  if (graph[3] <= graph[1]) graph[3] = graph[1] + 2;
}

QImage Printing::PrnWindowImage(int p, int g) {
  // The canvas the preview draws too (the window's picture at its own size, shaped as the
  // picture's rectangle): white, the graph drawn at its own size and put into its rectangle while
  // it is turned into the picture (no canvas surface, no copy).
  int32_t width = 0, height = 0;
  pages.PrnGetCanvasSize(p, g, width, height);
  int32_t graph[4];
  PrnGraphRect(width, height, p, g, graph);
  const int32_t w = graph[2] - graph[0];
  const int32_t h = std::min(graph[3], height) - graph[1];
  // A null image tells PrnPrintPicture to skip the bitmap; the texts are still drawn.
  if (width <= 0 || height <= 0) return {};
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::white);
  if (w > 0 && h > 0) {
    PictureBox graphBox(PbScreenSurfaces(), w, h);
    windows_.paintGraph(pages.page(g).pictures[p].windowId, graphBox, pages.page(g).blackWhite);
    // With any other kind of surface the graph's rectangle simply stays white.
    if (const auto* r = dynamic_cast<const platform::RasterDc*>(&graphBox.dc()))
      ImageOf(*r, image, QPoint(graph[0], graph[1]));
  }
  return image;
}

// The area must be set first, since both the bitmap and the texts are placed by it. The bitmap is
// made at canvas size and stretched, leaving its text bands white; the texts are drawn into them
// at the printer's own resolution.
void Printing::PrnPrintPicture(QPainter& painter, int p, int g) {
  if (!port_.caps()) return;
  PrnSetPictureArea(pages.page(g).pictures[p].rect, g);
  const QImage image = PrnWindowImage(p, g);
  const PrnPixelRect& a = pages.page(g).pictureArea;
  if (!image.isNull()) painter.drawImage(QRect(a.left, a.top, a.width, a.height), image);
  PrnDrawWindowTexts(painter, p, g);
}

void Printing::PrnDrawWindowTexts(QPainter& painter, int p, int g) {
  PrnPage& pg = pages.page(g);
  const PrnPicture& pic = pg.pictures[p];
  // A reference on purpose: the description block changes the height, and the status block and the
  // border use the changed value.
  PrnPixelRect& a = pg.pictureArea;
  const int16_t id = pic.windowId;
  painter.save();
  painter.setPen(QPen(Qt::black, 0));
  PrinterFont font(painter);
  const auto rule = [&painter, &a](int32_t y) {
    painter.drawLine(QPoint(a.left, y), QPoint(a.left + a.width, y));
  };
  // Each block stands alone: one that fails leaves the others.
  const auto guarded = [](auto&& block) {
    try {
      block();
    } catch (const std::exception&) {
    }
  };
  guarded([&] {
    if (!pic.title) return;
    const int32_t band = PrnRound(static_cast<double>(pic.titleShare) * a.height);
    const QString text = windows_.caption(id);
    font.set(QStringLiteral("Arial"), font.pixelsToPoints(band - 2));
    // Shrinks the title until it is narrower than the picture, or until the font can get no
    // smaller.
    while (font.width(text) >= a.width)
      if (!font.down()) break;
    const double y = PrnRound((band - font.height(text)) / 2 + a.top);
    const double x = PrnRound((a.width - font.width(text)) / 2 + a.left);
    TextAt(painter, font, x, y, text);
    rule(a.top + band);
  });
  // Declared outside the block because the status block sits above this band; it stays 0 without a
  // description.
  int32_t descriptionBand = 0;
  guarded([&] {
    if (!windows_.descriptionVisible(id)) return;
    descriptionBand = PrnRound(static_cast<double>(pic.descriptionShare) * a.height);
    const int32_t y0 = a.top + a.height - descriptionBand;
    rule(y0);
    const QStringList lines = windows_.descriptionLines(id);
    const int n = static_cast<int>(lines.size());
    QString fontName = windows_.descriptionFont(id);
    if (fontName.isEmpty()) fontName = QStringLiteral("Arial");
    const int32_t limit = a.width - 4;
    // Stands for a full line of text when fitting the font. At least one blank is needed: an empty
    // string has no width, so the growing loop below would never reach its limit.
    const QString blanks(std::max<int>(windows_.charsPerLine(id), 1), QLatin1Char(' '));
    // A first guess from the height, with n checked against division by zero; the two loops then
    // let the width decide, growing to the limit and stepping back to the largest size that fits.
    font.set(fontName, font.pixelsToPoints(n > 0 ? descriptionBand / n : descriptionBand));
    while (font.width(blanks) < limit)
      if (!font.up()) break;
    while (font.width(blanks) > limit)
      if (!font.down()) break;
    const int32_t step = PrnRound(font.height(QString()));
    int32_t y = y0 + 1;
    for (const QString& line : lines) {
      TextAt(painter, font, a.left + 2, y, line);
      y += step;
    }
    // Ends the picture just below the last line, since a font fitted by width need not fill the
    // band. With top 100, y0 900 and four lines of 45 pixels, y ends at 1081 and the height
    // becomes 983.
    a.height = y - a.top + 2;
  });
  guarded([&] {
    if (windows_.kind(id) != kPrnKindScreen || !windows_.statusVisible(id)) return;
    const int32_t band = PrnRound(static_cast<double>(pic.statusShare) * a.height);
    double y = a.top + a.height - band - descriptionBand + 1;
    const QStringList rows = windows_.statusText(id).split(QStringLiteral("\r\n"));
    const int lines = static_cast<int>(rows.size());
    const QString s(lines, QLatin1Char('\r'));  // lines + 1 lines of text
    // One line more than there are rows, for the headings: three rows in a band of 120 pixels
    // start at 30 pixels each. Here the height decides, by the same growing and stepping back.
    font.set(QStringLiteral("Arial"), font.pixelsToPoints(band / (lines + 1)));
    while (font.height(s) < band)
      if (!font.up()) break;
    while (font.height(s) > band)
      if (!font.down()) break;
    const double step = PrnRound(font.height(QString()));
    // Up to three headings: left, centred and right. The last two are kept from starting left of
    // the picture.
    const QStringList heads = windows_.statusHeads(id);
    if (heads.size() > 0) TextAt(painter, font, a.left + 6, y, heads[0]);
    if (heads.size() > 1)
      TextAt(painter, font,
             std::max<double>(PrnRound((a.width - font.width(heads[1])) / 2 + a.left), a.left), y,
             heads[1]);
    if (heads.size() > 2)
      TextAt(painter, font,
             std::max<double>(PrnRound(a.left + a.width - 6 - font.width(heads[2])), a.left), y,
             heads[2]);
    y = PrnRound(font.height(QString()) + y + 1);
    rule(static_cast<int32_t>(y));
    y += 1;
    for (const QString& row : rows) {
      const QStringList fields = row.split(QLatin1Char('\t'));
      // A row without a tab is skipped and takes up no line.
      if (fields.size() < 2) continue;
      TextAt(painter, font, a.left + 6, y, fields[0]);
      // The second and third columns start at a quarter and three quarters of the width: 300 and
      // 900 pixels into a picture 1200 wide.
      TextAt(painter, font, PrnRound(a.width / 4.0 + a.left), y, fields[1]);
      if (fields.size() > 2)
        TextAt(painter, font, PrnRound(3.0 * a.width / 4 + a.left), y, fields[2]);
      y = PrnRound(step + y);
    }
  });
  if (pic.border) {
    // Two closed outlines, one pixel inside the other, make the border two pixels thick. Drawn
    // last, it lies over the bitmap and the rules.
    for (int i = 0; i < 2; ++i) {
      const QPoint pts[] = {{a.left + i, a.top + i},
                            {a.left - i + a.width, a.top + i},
                            {a.left - i + a.width, a.top + a.height - i},
                            {a.left + i, a.top + a.height - i},
                            {a.left + i, a.top + i}};
      painter.drawPolyline(pts, 5);
    }
  }
  // Gives back the pen and the font that PrinterFont set, so the next picture starts from the
  // page's state.
  painter.restore();
}

}  // namespace vdk
