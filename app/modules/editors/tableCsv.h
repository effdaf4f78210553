// Reading table CSV files (lines of label, separator, value): the file as lines, the separator,
// the name and description header, the unit, scaling and transducer-type lines, and one reader
// per value kind of the standard CSV format. And the one message table of the dataset library's
// status codes.
//
// A reader works on the line array, the separator and the current line index, which it advances
// when it accepts its line. Labels are texts of the user-interface language.
#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>

#include "modules/editors/editorGeneral.h"

namespace vdk {

// Text 10577: "Undefined Error in reading file %s."
inline constexpr int32_t kTextUndefinedError = 10577;

class Lang;
class Messages;
class TableFamilies;
class TableLibrary;
struct SuPair;
struct TableFamily;
struct TableOutcome;

// The status message of a dataset-library call: nothing for 0 or when `show` is false; a code
// with a text of its own shows it (with `line` in its "%s" when line >= 0); every other code
// shows 10592 with the library's last error text.
void ReportTableFileError(Messages& msg, TableLibrary& lib, int16_t code, int32_t line, bool show);
// The same shown for a failed read or write: false, for `return TableFileFailed(...)`.
bool TableFileFailed(Messages& msg, TableLibrary& lib, int16_t code, int32_t line);
// The table-file editors' read of their family's file, in two steps. TableLoadOk loads `path`
// into the family's object: false after 10540 ("File does not exist") when there is no such
// file, or after the library's message (at `line`, -1 for none) when it refuses the file.
// TableReadOk takes the outcome of TableFamilies::Read into the editor's rows: false after 10541
// ("Data file contains more lines then maximum") when the file holds more rows than the editor,
// or after the library's message at the row that failed.
bool TableLoadOk(Messages& msg, TableLibrary& lib, TableFamilies& fam, const TableFamily& f,
                 const QString& path, int32_t line);
bool TableReadOk(Messages& msg, TableLibrary& lib, const TableOutcome& r);
// The text number of a code, 10592 for a code without a text of its own, 0 for 0.
int32_t TableFileErrorText(int16_t code);

// The file's bytes (Windows-1252) split at CR LF. As the files are written, the element after
// the last line break is empty; it is kept, so that the line count test sees it.
QStringList EgCsvSplitLines(const QByteArray& bytes);
// The index past the last data line: a trailing empty element is no data, a last line without
// a line break is.
int EgCsvEnd(const QStringList& lines);
// Fields of a line.
QStringList EgCsvFields(const QString& line, QChar sep);

// The name label of the header under a model type whose table-name text is `kindLabel`: the
// profile editor (model type 11) writes and reads "Standard Name" (12858).
int32_t EgCsvNameLabel(int16_t modelType, int32_t kindLabel);

class TableCsv {
 public:
  TableCsv(Messages& msg, const Lang& lang, const EditorGeneral& eg);

  // The name label of the current table kind, and the table-name check (which shows its own
  // message). Set by the composer from the file manager's model types.
  std::function<int32_t()> nameLabelId;
  std::function<bool(const QString& name)> isValidTableName;

  void EgReportIf(int32_t textId, bool show);
  const EditorGeneral& editorState() const { return eg_; }

  // Fewer than three elements: 10534. The separator is the character after the name label
  // when that is ";" or ","; otherwise the last ";" or "," of the first line (none: 10535).
  bool EgCsvGetSeparator(const QStringList& lines, QChar& sep);
  // The name line (label exact, name through the table-name check) and the optional
  // description line; without a "Description" label the description is empty and the index
  // stays on that line.
  bool EgCsvReadHeader(const QStringList& lines, QString& name, QString& description, QChar sep,
                       bool show, int& index);
  // "Type" line: 0 Primary, 1 Secondary, 2 Isotropic. A line of one field reads nothing.
  bool EgCsvReadTransducerType(const QStringList& lines, int16_t& type, QChar sep, int& index,
                               bool show);
  // A unit line: label exact; the unit text must name a unit (10582 otherwise).
  bool EgCsvReadUnit(const QStringList& lines, uint8_t& unit, QChar sep, int32_t labelId,
                     int& index, bool show);
  // An x-scaling line: the label in any case; "Absolute"/"Relative" in English or the
  // interface language, any case (10583 otherwise); more than two fields 10585.
  bool EgCsvReadXScale(const QStringList& lines, uint8_t& scale, QChar sep, int32_t labelId,
                       int& index, bool show);
  // One number of a transducer row, clamped; a text that is no number shows `textId` with the
  // line number.
  bool EgReadTransducerValue(const QString& text, double& value, double min, double max,
                             int32_t textId, int32_t lineNumber);

  // The standard CSV line readers: exactly two fields, the label equal after trimming and in
  // any case, and the value accepted; else false, the index and the value unchanged.
  bool EgCsvReadInteger(const QStringList& lines, int16_t& value, QChar sep, int32_t label,
                        int& index);
  bool EgCsvReadDouble(const QStringList& lines, double& value, QChar sep, int32_t label,
                       int& index, const QString& labelText = {});
  bool EgCsvReadOnOff(const QStringList& lines, uint8_t& value, QChar sep, int32_t label,
                      int& index, const QString& labelText = {});
  // A type text not in the list is refused.
  bool EgCsvReadStandardType(const QStringList& lines, uint8_t& code, QChar sep, int32_t label,
                             int& index);
  // A text not in the list reads as the first entry (DVB-T/H).
  bool EgCsvReadTvStandard(const QStringList& lines, uint8_t& code, QChar sep, int32_t label,
                           int& index);
  bool EgCsvReadUnitCode(const QStringList& lines, uint8_t& unit, QChar sep, int32_t label,
                         int& index);
  bool EgCsvReadVbw(const QStringList& lines, double& value, QChar sep, int32_t label, int& index);
  bool EgCsvReadRbw(const QStringList& lines, double& value, QChar sep, int32_t label, int& index);
  bool EgCsvReadNonNegative(const QStringList& lines, double& value, QChar sep, int32_t label,
                            int& index);
  // The choice readers refuse a text that names no entry.
  bool EgCsvReadDetector(const QStringList& lines, uint8_t& value, QChar sep, int32_t label,
                         int& index);
  bool EgCsvReadT2Profile(const QStringList& lines, uint8_t& value, QChar sep, int32_t label,
                          int& index);
  bool EgCsvReadBitstream(const QStringList& lines, uint8_t& value, QChar sep, int32_t label,
                          int& index);
  bool EgCsvReadSymbolLoop(const QStringList& lines, uint8_t& value, QChar sep, int32_t label,
                           int& index);
  bool EgCsvReadChannelAdaption(const QStringList& lines, uint8_t& value, QChar sep, int32_t label,
                                int& index);
  bool EgCsvReadSidebandPosition(const QStringList& lines, uint8_t& value, QChar sep, int32_t label,
                                 int& index);
  bool EgCsvReadLockCondition(const QStringList& lines, uint8_t& value, QChar sep, int32_t label,
                              int& index);

 private:
  // The second field of the line at `index` when it has exactly two fields and its first
  // equals `label` after trimming, in any case.
  std::optional<QString> labelled(const QStringList& lines, QChar sep, const QString& label,
                                  int index) const;
  template <class T, class Convert>
  bool readLabelled(const QStringList& lines, T& value, QChar sep, const QString& label, int& index,
                    Convert convert);
  bool readChoice(const QStringList& lines, uint8_t& value, QChar sep, int32_t label, int& index,
                  const SuPair& pair);

  Messages& msg_;
  const Lang& lang_;
  const EditorGeneral& eg_;
};

}  // namespace vdk
