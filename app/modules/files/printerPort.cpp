#include "modules/files/printerPort.h"

#include <platform/files.h>

#include <QDialogButtonBox>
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
#include <QPushButton>
#include <QtGlobal>
#include <cerrno>
#include <cstring>

namespace vdk {

namespace {

constexpr int kPrinterDpi = 300;
const QString kPdfPrinterName = QStringLiteral("PDF");

}  // namespace

QtPrinterPort::QtPrinterPort()
    : systemPrinters([] { return QPrinterInfo::availablePrinterNames(); }),
      systemDefault([] { return QPrinterInfo::defaultPrinterName(); }),
      pdfFile_(qEnvironmentVariable("VDK_PRINT_PDF")) {}

QtPrinterPort::~QtPrinterPort() {
  if (painter_ && painter_->isActive()) abortDocument();
}

const QStringList& QtPrinterPort::queues() const {
  if (!queues_) queues_ = pdfFile_.isEmpty() && systemPrinters ? systemPrinters() : QStringList{};
  return *queues_;
}

// Without a queue chosen in Print Setup: the system's default queue, else the only one. A user
// may have no right to name a system default, so several queues without one are no reason to
// refuse printing: the PDF printer stands in until a queue is chosen.
const QString& QtPrinterPort::current() const {
  if (!current_) {
    const QStringList& q = queues();
    const QString d = systemDefault ? systemDefault() : QString();
    current_ = q.contains(d) ? d : q.size() == 1 ? q.first() : QString();
  }
  return *current_;
}

QPrinter& QtPrinterPort::printer() const {
  if (!printer_) {
    if (!pdf()) {
      printer_ = std::make_unique<QPrinter>(QPrinterInfo::printerInfo(current()),
                                            QPrinter::HighResolution);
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

// The printer the jobs go to: the PDF printer stands whenever no queue does.
QString QtPrinterPort::defaultPrinterName() const {
  return pdf() ? kPdfPrinterName : current();
}

QStringList QtPrinterPort::installedPrinters() const {
  return queues() + QStringList{kPdfPrinterName};
}

QString QtPrinterPort::deviceName() const {
  return pdf() ? kPdfPrinterName : current();
}

QString QtPrinterPort::driverName() const {
  return pdf() ? QStringLiteral("pdf") : QStringLiteral("cups");
}

QString QtPrinterPort::portName() const {
  return pdf() ? (pdfFile_.isEmpty() ? QStringLiteral("FILE:") : pdfFile_)
               : printer().printerName();
}

void QtPrinterPort::makeCurrent(const QString& installedName) {
  if (installedName == kPdfPrinterName)
    usePrinter(QString());
  else if (queues().contains(installedName))
    usePrinter(installedName);
}

void QtPrinterPort::usePrinter(const QString& queue) {
  if (printer_) {
    if (queue.isEmpty()) {
      printer_->setOutputFormat(QPrinter::PdfFormat);
    } else {
      printer_->setOutputFormat(QPrinter::NativeFormat);
      printer_->setPrinterName(queue);
    }
  }
  current_ = queue;
  if (printer_) usePrintableMargins();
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
  // The sheet and its printable part in one unit: a sheet in whole pixels (A4 is 3508 pixels
  // high at 300 dpi, 297.01 mm) would leave margins of a rounding where the printer has none.
  const QRectF full = layout.fullRect(QPageLayout::Millimeter);
  const QRectF paint = layout.paintRect(QPageLayout::Millimeter);
  PrinterCaps c;
  c.dpiX = c.dpiY = dpi;
  c.physicalWidth = full.width() / 25.4 * dpi;
  c.physicalHeight = full.height() / 25.4 * dpi;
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

// A PDF job writes through the safe writer and puts the file in place when the document is
// complete: a job that fails or is cancelled leaves an earlier file of that name as it was and
// nothing beside it. The file gets the mode every saved file gets (an earlier file's own mode).
QPainter* QtPrinterPort::beginDocument(const QString& name) {
  error_.clear();
  printer().setDocName(name);
  if (pdf()) {
    if (jobFile_.isEmpty()) jobFile_ = pdfFile_;
    // The program's marked leftovers of a job killed earlier go with the next job into that
    // file, once they are older than a minute.
    if (!jobFile_.isEmpty()) {
      const QFileInfo target(jobFile_);
      platform::files::RemoveStaleTemporaries(
          QFile::encodeName(target.absolutePath()).toStdString(),
          QFile::encodeName(target.fileName()).toStdString());
    }
    part_ = std::make_unique<platform::files::AtomicFileWriter>();
    const int e =
        jobFile_.isEmpty() ? ENOENT : part_->open(QFile::encodeName(jobFile_).toStdString());
    if (e != 0) {
      part_.reset();
      error_ =
          QStringLiteral("The PDF file %1 cannot be written: %2")
              .arg(QDir::toNativeSeparators(jobFile_), QString::fromLocal8Bit(std::strerror(e)));
      return nullptr;
    }
    printer().setOutputFileName(QFile::decodeName(QByteArray::fromStdString(part_->openPath())));
  }
  painter_ = std::make_unique<QPainter>();
  if (!painter_->begin(&printer())) {
    painter_.reset();
    part_.reset();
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
  // The printer lets go of the file before it is put in place (or dropped).
  if (part_) printer().setOutputFileName(QString());
  if (part_) ok = ok && part_->commit() == 0;
  part_.reset();
  return ok;
}

void QtPrinterPort::abortDocument() {
  if (!painter_) return;
  std::ignore = printer().abort();
  if (painter_->isActive()) painter_->end();
  painter_.reset();
  if (part_) printer().setOutputFileName(QString());
  part_.reset();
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
  // The dialog only chooses the printer: its confirming button says OK, not Print.
  if (const auto* box = dialog.findChild<QDialogButtonBox*>())
    if (QPushButton* confirm = box->button(QDialogButtonBox::Ok))
      confirm->setText(QStringLiteral("OK"));
  const bool ok = dialog.exec() == QDialog::Accepted;
  if (ok) {
    // The queue chosen (or the PDF printer) is current from now on; each job still asks for its
    // PDF file.
    QPrinter& p = printer();
    const QString queue = p.outputFormat() == QPrinter::PdfFormat ? QString() : p.printerName();
    if (queue.isEmpty()) p.setOutputFileName(QString());
    if (pdfFile_.isEmpty()) usePrinter(queues().contains(queue) ? queue : QString());
    devMode = settings();
  }
  usePrintableMargins();
  return ok;
}

}  // namespace vdk
