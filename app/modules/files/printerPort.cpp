#include "modules/files/printerPort.h"

#include <platform/files.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryFile>
#include <QtGlobal>
#include <cstdio>

namespace vdk {

namespace {

constexpr int kPrinterDpi = 300;
const QString kPdfPrinterName = QStringLiteral("PDF");

}  // namespace

QtPrinterPort::QtPrinterPort()
    : systemPrinters([] { return QPrinterInfo::availablePrinterNames(); }),
      pdfFile_(qEnvironmentVariable("VDK_PRINT_PDF")) {}

QtPrinterPort::~QtPrinterPort() {
  if (painter_ && painter_->isActive()) abortDocument();
}

bool QtPrinterPort::pdf() const {
  if (!pdf_) pdf_ = !pdfFile_.isEmpty() || !systemPrinters || systemPrinters().isEmpty();
  return *pdf_;
}

QPrinter& QtPrinterPort::printer() const {
  if (!printer_) {
    if (!pdf()) {
      printer_ =
          std::make_unique<QPrinter>(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
    } else {
      printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
      printer_->setOutputFormat(QPrinter::PdfFormat);
      // The paper of the user's region: Letter where the locale measures in US units.
      const bool letter = QLocale::system().measurementSystem() == QLocale::ImperialUSSystem;
      printer_->setPageSize(QPageSize(letter ? QPageSize::Letter : QPageSize::A4));
    }
    printer_->setResolution(kPrinterDpi);
    usePrintableMargins();
  }
  return *printer_;
}

// The drawing origin lies at the printer's minimum margins, as the measures assume.
void QtPrinterPort::usePrintableMargins() const {
  QPrinter& p = *printer_;
  p.setFullPage(false);
  QPageLayout layout = p.pageLayout();
  layout.setMinimumMargins(layout.minimumMargins());
  std::ignore = p.setPageMargins(layout.minimumMargins(), layout.units());
}

QString QtPrinterPort::defaultPrinterName() const {
  return pdf() ? kPdfPrinterName : QPrinterInfo::defaultPrinterName();
}

QStringList QtPrinterPort::installedPrinters() const {
  return pdf() ? QStringList{kPdfPrinterName} : QPrinterInfo::availablePrinterNames();
}

QString QtPrinterPort::deviceName() const {
  return pdf() ? kPdfPrinterName : printer().printerName();
}

QString QtPrinterPort::driverName() const {
  return pdf() ? QStringLiteral("pdf") : QStringLiteral("cups");
}

QString QtPrinterPort::portName() const {
  return pdf() ? (pdfFile_.isEmpty() ? QStringLiteral("FILE:") : pdfFile_)
               : printer().printerName();
}

void QtPrinterPort::makeCurrent(const QString& installedName) {
  if (pdf()) return;  // the PDF printer is the only one
  printer().setPrinterName(installedName);
  usePrintableMargins();
}

PrnDevMode QtPrinterPort::settings() const {
  QPrinter& p = printer();
  PrnDevMode d;
  d.deviceName = deviceName().left(32);
  d.orientation = p.pageLayout().orientation() == QPageLayout::Landscape ? 2 : 1;
  const int windowsId = p.pageLayout().pageSize().windowsId();
  d.paperSize = static_cast<int16_t>(windowsId > 0 ? windowsId : 9);
  d.defaultSource = static_cast<int16_t>(static_cast<int>(p.paperSource()) + 1);
  d.duplex = p.duplex() == QPrinter::DuplexLongSide    ? 2
             : p.duplex() == QPrinter::DuplexShortSide ? 3
                                                       : 1;
  d.color = p.colorMode() == QPrinter::GrayScale ? 1 : 2;
  d.copies = static_cast<int16_t>(p.copyCount());
  d.printQuality = static_cast<int16_t>(p.resolution());
  return d;
}

bool QtPrinterPort::set(uint32_t field, int16_t value) {
  QPrinter& p = printer();
  switch (field) {
    case kDmCopies:
      if (value < 1) return false;
      p.setCopyCount(value);
      return p.copyCount() == value;
    case kDmOrientation:
      if (value != 1 && value != 2) return false;
      return p.setPageOrientation(value == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
    case kDmPaperSize: {
      const QPageSize size(QPageSize::id(value));
      if (!size.isValid() || size.id() == QPageSize::Custom) return false;
      const bool ok = p.setPageSize(size);
      usePrintableMargins();
      return ok;
    }
    case kDmDefaultSource:
      if (value < 1 || value > 11) return false;
      p.setPaperSource(static_cast<QPrinter::PaperSource>(value - 1));
      return true;
    case kDmColor:
      if (value != 1 && value != 2) return false;
      p.setColorMode(value == 1 ? QPrinter::GrayScale : QPrinter::Color);
      return true;
    case kDmDuplex:
      if (value < 1 || value > 3) return false;
      p.setDuplex(value == 2   ? QPrinter::DuplexLongSide
                  : value == 3 ? QPrinter::DuplexShortSide
                               : QPrinter::DuplexNone);
      return true;
    case kDmPrintQuality:
      if (value <= 0) return true;  // a level, not a resolution: the resolution stays
      p.setResolution(value);
      return p.resolution() == value;
    default:
      return false;
  }
}

std::optional<PrinterCaps> QtPrinterPort::caps() const {
  if (defaultPrinterName().isEmpty()) return std::nullopt;
  QPrinter& p = printer();
  if (!p.isValid()) return std::nullopt;
  const QPageLayout layout = p.pageLayout();
  const int dpi = p.resolution();
  const QRect full = layout.fullRectPixels(dpi);
  const QRectF paint = layout.paintRect(QPageLayout::Millimeter);
  PrinterCaps c;
  c.dpiX = c.dpiY = dpi;
  c.physicalWidth = full.width();
  c.physicalHeight = full.height();
  c.printableWidthMm = paint.width();
  c.printableHeightMm = paint.height();
  return c;
}

bool QtPrinterPort::chooseOutput(QWidget* owner) {
  jobFile_ = pdfFile_;
  if (!pdf() || !jobFile_.isEmpty()) return true;
  jobFile_ = choosePdfFile ? choosePdfFile(owner) : QString();
  return !jobFile_.isEmpty();
}

// A PDF job writes a hidden file beside its target and puts it in place when the document is
// complete: a job that fails or is cancelled leaves an earlier file of that name as it was.
QPainter* QtPrinterPort::beginDocument() {
  error_.clear();
  if (pdf()) {
    if (jobFile_.isEmpty()) jobFile_ = pdfFile_;
    const QFileInfo target(jobFile_);
    // The mark of the program's temporary files: the part of a job killed earlier goes with
    // the next job into that file, once it is older than a minute.
    platform::files::RemoveStaleTemporaries(QFile::encodeName(target.absolutePath()).toStdString(),
                                            QFile::encodeName(target.fileName()).toStdString());
    QTemporaryFile part(target.absolutePath() + "/." + target.fileName() + ".vdk-XXXXXX");
    part.setAutoRemove(false);
    if (jobFile_.isEmpty() || !part.open()) {
      error_ = QStringLiteral("The PDF file %1 cannot be written: %2")
                   .arg(QDir::toNativeSeparators(jobFile_), part.errorString());
      return nullptr;
    }
    partFile_ = part.fileName();
    part.close();
    printer().setOutputFileName(partFile_);
  }
  painter_ = std::make_unique<QPainter>();
  if (!painter_->begin(&printer())) {
    painter_.reset();
    dropPartFile();
    return nullptr;
  }
  return painter_.get();
}

bool QtPrinterPort::newPage() {
  return painter_ && printer().newPage();
}

bool QtPrinterPort::endDocument() {
  if (!painter_) return false;
  bool ok = painter_->end();
  painter_.reset();
  if (!partFile_.isEmpty()) {
    ok = ok && std::rename(QFile::encodeName(partFile_).constData(),
                           QFile::encodeName(jobFile_).constData()) == 0;
    if (ok)
      partFile_.clear();
    else
      dropPartFile();
  }
  return ok;
}

void QtPrinterPort::abortDocument() {
  if (!painter_) return;
  std::ignore = printer().abort();
  if (painter_->isActive()) painter_->end();
  painter_.reset();
  dropPartFile();
}

void QtPrinterPort::dropPartFile() {
  if (partFile_.isEmpty()) return;
  QFile::remove(partFile_);
  partFile_.clear();
}

bool QtPrinterPort::runPageSetup(QWidget* owner, PrnPageSetupData& data) {
  QPrinter& p = printer();
  const QPageLayout::Unit unit = data.metric ? QPageLayout::Millimeter : QPageLayout::Inch;
  const double perUnit = data.metric ? 100.0 : 1000.0;
  const QMarginsF margins(data.margin[0] / perUnit, data.margin[1] / perUnit,
                          data.margin[2] / perUnit, data.margin[3] / perUnit);
  std::ignore = p.setPageMargins(margins, unit);
  QPageSetupDialog dialog(&p, owner);
  const bool ok = dialog.exec() == QDialog::Accepted;
  if (ok) {
    const QMarginsF m = p.pageLayout().margins(unit);
    data.margin[0] = PrnRound(m.left() * perUnit);
    data.margin[1] = PrnRound(m.top() * perUnit);
    data.margin[2] = PrnRound(m.right() * perUnit);
    data.margin[3] = PrnRound(m.bottom() * perUnit);
    data.devMode = settings();
  }
  usePrintableMargins();
  return ok;
}

bool QtPrinterPort::runPrintSetup(QWidget* owner, PrnDevMode& devMode) {
  QPrintDialog dialog(&printer(), owner);
  dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
  const bool ok = dialog.exec() == QDialog::Accepted;
  if (ok) devMode = settings();
  usePrintableMargins();
  return ok;
}

}  // namespace vdk
