// The TV emission-mask editor's logic (".TVSEM" and CSV, also the older ".KXU" text): a name, a
// description, the TV standard (ISDB-T only, every RBW 10000 Hz) and the segment table.
//
// The CSV text of a mask (lines end with CR LF, numbers in the point form, an empty value as
// the number of the empty marker):
//   Emission Mask Name,<name>   Description,<description>   TV Standard,ISDB-T
//   Range Start [Hz],<s1>,<s2>...   Range Stop [Hz],...   RBW [Hz],...   Limit check mode,...
//   Limit Start Abs,...   Limit Stop Abs,...   Limit Start Rel,...   Limit Stop Rel,...
// The eight segment lines may come in any order.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

#include "modules/editors/semSegments.h"
#include "modules/editors/tableEditor.h"
#include "modules/editors/transducerEditor.h"

namespace vdk {

class Lang;
class Messages;
class TableCsv;
class TableLibrary;
class TvTableLibrary;

// The labels of the segment lines of a CSV file: the standard line's, and one per segment
// field in the order of the fields, then the mode's.
struct SemCsvLabels {
  int32_t standard;
  std::array<int32_t, 7> fields;  // in the order of kSemFields
  int32_t mode;
};
// The emission mask editor's labels.
const SemCsvLabels& SemMaskCsvLabels();

struct SemCsvContext {
  Messages& msg;
  const Lang& lang;
  TableCsv& csv;
  const EgList& standards;  // the standard type list
  const SemCsvLabels& labels;
};

// The standard line and the eight segment lines from `index`: a standard that the list does not
// hold is refused (10489); more than 20 values on a line are refused (10541); a missing line or
// a value that is no number fails without a message (`reported` false). `code` gets the
// standard's code.
bool ReadSegmentCsvLines(const SemCsvContext& ctx, const QStringList& lines, QChar sep, int index,
                         uint8_t& code, Segments& segments, bool& reported);
// A whole mask CSV text: header, standard and segments into the given (cleared) places.
bool SemReadCsvBytes(const SemCsvContext& ctx, const QString& fileName, const QByteArray& bytes,
                     QString& name, QString& description, uint8_t& code, Segments& segments);
// The CSV text of a mask's leading valid run; `refused` names a character the code page
// cannot hold.
QByteArray SemCsvBytes(const SemCsvContext& ctx, const QString& name, const QString& description,
                       const QString& standardText, const Segments& segments, QString& refused);

class EmissionMaskEditor : public TableEditorFrame {
 public:
  EmissionMaskEditor(EditorServices& s, const QString& decimalSep, TableCsv& csv,
                     TableLibrary& errors, TvTableLibrary& lib);

  Segments segments{};
  int tab = 1;           // 1 to 4
  int16_t standard = 0;  // position in the standard type list
  // The width text of the smallest segment ("30 kHz"), by the value formatter.
  std::function<QString(double hz)> formatWidth;
  // Writes the bytes through a temporary file; false with the reason, the old file untouched.
  std::function<bool(const QString& path, const QByteArray& bytes, QString& reason)> writeFile;

  // A grid box that is left: stored, or refused with 10454 (false, the segment unchanged).
  bool FieldValidate(int segment, SemField field, const QString& text);
  // A range box typed into.
  void RangeChange();
  void ModeValidate(int segment, uint8_t mode);
  void TabClick(int newTab);
  // Sort: the segments in ascending start (ties by stop); Save leaves the sorting to its check.
  void BtSortClick();
  // View: sorts, completes the limits and hands three points per segment to the viewer.
  void BtViewClick();
  // The text a grid box shows.
  QString fieldText(int segment, SemField field) const;
  // The standard's code (6 ISDB-T).
  uint8_t code() const;

 protected:
  int32_t titleTextId() const override { return 12864; }  // "Emission Mask Editor"
  bool LoadFile(const QString& path) override;
  bool SaveFile(const QString& path) override;
  bool CheckTable() override;
  void ClearRows() override;
  void SortRows() override;

 private:
  SemCsvContext csvContext();
  void ApplyStandardLayout();
  bool ReadSemFile(const QString& path, QString& n, QString& d, Segments& s);
  bool ImportCsvFile(const QString& path, QString& n, QString& d, Segments& s);
  bool WriteStandardSAFile(const QString& path);
  bool WriteStandardCSVFile(const QString& path);
  bool mayWrite(const QString& path);

  QString decimalSep_;
  TableCsv& csv_;
  TableLibrary& errors_;
  TvTableLibrary& lib_;
};

}  // namespace vdk
