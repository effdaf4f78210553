// The current printer: its names, its settings, its measures, the installed printers one can be
// made current from, a print document to paint on, and the system's page-setup and print-setup
// dialogs over it. The program's port is a QPrinter. The current printer is the queue chosen in
// Print Setup, else the system's default queue, else the only queue; else (no queue, or several
// and none the default) a PDF printer stands in and each job asks for its file. With
// VDK_PRINT_PDF=FILE the PDF printer always stands and writes FILE without asking. Tests use
// their own port.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "modules/files/printPages.h"

namespace platform::files {
class AtomicFileWriter;
}

class QPainter;
class QPrinter;
class QWidget;

namespace vdk {

// Fields of a device-mode record, with the bits of its field mask.
inline constexpr uint32_t kDmOrientation = 0x1;
inline constexpr uint32_t kDmPaperSize = 0x2;
inline constexpr uint32_t kDmCopies = 0x100;
inline constexpr uint32_t kDmDefaultSource = 0x200;
inline constexpr uint32_t kDmPrintQuality = 0x400;
inline constexpr uint32_t kDmColor = 0x800;
inline constexpr uint32_t kDmDuplex = 0x1000;
inline constexpr uint32_t kDmFieldsAll = 0x1F03;

// The printer's settings as the device-mode record holds them: orientation 1 portrait,
// 2 landscape; paper size and paper source as the system's paper and bin numbers; colour 1
// monochrome, 2 colour; duplex 1 simplex, 2 long side, 3 short side; print quality dots per inch
// (or a negative draft to high level).
struct PrnDevMode {
  QString deviceName;  // at most 32 characters
  uint32_t fields = kDmFieldsAll;
  int16_t orientation = 1;
  int16_t paperSize = 9;
  int16_t defaultSource = 7;
  int16_t duplex = 1;
  int16_t color = 2;
  int16_t copies = 1;
  int16_t printQuality = -4;
};

// Driver, device and port names with their offsets (in characters from the record's start) and
// the 100-character name field as the device-names record holds them.
struct PrnDevNames {
  int16_t driverOffset = 8;
  int16_t deviceOffset = 0;
  int16_t outputOffset = 0;
  int16_t defaultFlag = 0;
  QByteArray names;  // driver NUL device NUL port NUL, blank padded to 100
};

// What the page-setup dialog shows and hands back: margins and minimum margins in dialog units
// (left, top, right, bottom).
struct PrnPageSetupData {
  PrnDevMode devMode;
  PrnDevNames devNames;
  int32_t margin[4] = {0, 0, 0, 0};
  int32_t minMargin[4] = {0, 0, 0, 0};
  bool metric = true;  // dialog units: hundredths of a millimetre, else thousandths of an inch
};

class PrinterPort {
 public:
  virtual ~PrinterPort() = default;

  // "" when the system names no default printer.
  virtual QString defaultPrinterName() const = 0;
  virtual QStringList installedPrinters() const = 0;
  virtual QString deviceName() const = 0;
  virtual QString driverName() const = 0;
  virtual QString portName() const = 0;
  virtual void makeCurrent(const QString& installedName) = 0;

  virtual PrnDevMode settings() const = 0;
  // One setting (a field bit of the device-mode record); false when the printer refuses it.
  virtual bool set(uint32_t field, int16_t value) = 0;

  // The device's measures; nothing while the current printer has no device.
  virtual std::optional<PrinterCaps> caps() const = 0;

  // Asks where a job's document goes when the printer writes a file the user names; false when
  // the user cancels (nothing is printed, nothing is said).
  virtual bool chooseOutput(QWidget* /*owner*/) { return true; }
  // A print document named `name` (the title the print system shows and gives its output): its
  // painter (nullptr when the device cannot be opened, with the reason in lastError() when there
  // is one to tell), the next page, the end (false when the document could not be finished) and an
  // abort that leaves nothing.
  virtual QPainter* beginDocument(const QString& name) = 0;
  virtual QString lastError() const { return {}; }
  virtual bool newPage() = 0;
  virtual bool endDocument() = 0;
  virtual void abortDocument() = 0;

  // The system dialogs; true when confirmed.
  virtual bool runPageSetup(QWidget* owner, PrnPageSetupData& data) = 0;
  virtual bool runPrintSetup(QWidget* owner, PrnDevMode& devMode) = 0;
};

// The program's port over QPrinter.
class QtPrinterPort : public PrinterPort {
 public:
  QtPrinterPort();
  ~QtPrinterPort() override;

  QString defaultPrinterName() const override;
  QStringList installedPrinters() const override;
  QString deviceName() const override;
  QString driverName() const override;
  QString portName() const override;
  void makeCurrent(const QString& installedName) override;
  PrnDevMode settings() const override;
  bool set(uint32_t field, int16_t value) override;
  std::optional<PrinterCaps> caps() const override;
  bool chooseOutput(QWidget* owner) override;
  QPainter* beginDocument(const QString& name) override;
  QString lastError() const override { return error_; }
  bool newPage() override;
  bool endDocument() override;
  void abortDocument() override;
  bool runPageSetup(QWidget* owner, PrnPageSetupData& data) override;
  bool runPrintSetup(QWidget* owner, PrnDevMode& devMode) override;

  // The system's queues and its default queue ("" when it names none); read once, at the first
  // use.
  std::function<QStringList()> systemPrinters;
  std::function<QString()> systemDefault;
  // The PDF file of a job when no file is fixed: "" when the user cancels.
  std::function<QString(QWidget* owner)> choosePdfFile;

 private:
  QPrinter& printer() const;
  // The current queue; "" for the PDF printer.
  const QString& current() const;
  const QStringList& queues() const;
  bool pdf() const { return current().isEmpty(); }
  void usePrintableMargins() const;
  // Makes `queue` ("" the PDF printer) current on the printer object.
  void usePrinter(const QString& queue);

  QString pdfFile_;  // VDK_PRINT_PDF
  QString jobFile_;  // the PDF file of the job being printed
  // The job's unnamed file until it is complete and put in place.
  std::unique_ptr<platform::files::AtomicFileWriter> part_;
  QString error_;
  mutable std::optional<QStringList> queues_;
  mutable std::optional<QString> current_;
  mutable std::unique_ptr<QPrinter> printer_;
  std::unique_ptr<QPainter> painter_;
};

}  // namespace vdk
