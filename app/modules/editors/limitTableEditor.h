// The TV limit-table editor's logic (".DVBLIM", ".ISDLIM", ".DVBT2LIM" and CSV): a name, a
// description, a TV standard, the limit boxes of the common frame and of each standard's frame
// and the two unlock flags. The power levels are kept in dBm and shown in the chosen unit. The
// hidden standards' boxes keep their texts.
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

#include "modules/editors/limitTable.h"
#include "modules/editors/tableEditor.h"

namespace vdk {

class Regional;
class TableCsv;
namespace strings {
class Strings;
}
class TableLibrary;
class TvTableLibrary;

class LimitTableEditor : public TableEditorFrame {
 public:
  LimitTableEditor(EditorServices& s, const Regional& regional, const strings::Strings& str,
                   TableCsv& csv, TableLibrary& errors, TvTableLibrary& lib);

  LimitTableContent t;  // name and description are the frame's
  // The box being edited, if any (its field); Save checks it first.
  int editingField = -1;

  // Writes the bytes through a temporary file; false with the reason, the old file untouched.
  std::function<bool(const QString& path, const QByteArray& bytes, QString& reason)> writeFile;

  // FillLists: DVB-T/H, the kind's extension and dBm.
  void FillLists();
  // The standard's frame code (1 DVB-T/H, 2 ISDB-T, 3 DVB-T2).
  uint8_t code() const;
  // The file types: ".DVBLIM", ".ISDLIM", ".DVBT2LIM", ".CSV".
  QStringList extensions() const override;
  // Whether a box is shown (the common frame and the selected standard's).
  bool fieldShown(int field) const;

  // A standard chosen (0 to 2): the table is modified, its frame and extension follow.
  void CbLimitTableTypeClick(int position);
  // A file type chosen: a standard's extension selects it; ".CSV" keeps it.
  void CbExtSelect(int index);
  // The unit chosen: both power boxes show the stored dBm values in it, unmodified.
  void CbPowerLevelUnitClick(int index);
  void CbDemodUnlockClick(uint8_t state);
  void CbFECUnlockClick(uint8_t state);

  // A box's text typed.
  void FieldChange(int field, const QString& text);
  // A box that is left: clamped and formatted, or refused with 10454 (false).
  bool FieldValidate(int field);
  // Both power boxes from the dBm store in the unit shown.
  void ShowPowerLevels();

  // The reading of a file by its extension (CSV or a table file); applied only when it
  // succeeds.
  bool OpenTableFile(const QString& path);

 protected:
  int32_t titleTextId() const override { return 12872; }  // "Limit Table Editor"
  bool LoadFile(const QString& path) override { return OpenTableFile(path); }
  bool SaveFile(const QString& path) override;
  bool CheckTable() override;
  void ClearRows() override;

 private:
  LtCsvContext csvContext();
  bool LoadTableFile(const QString& path, LimitTableContent& c);
  bool ImportCsv(const QString& path, LimitTableContent& c);
  bool SaveTableFile(const QString& path);
  bool ExportCsv(const QString& path);
  bool mayWrite(const QString& path);
  void ArrangeFrames();
  double toDbm(double value, uint8_t unit);
  uint8_t unitNumber() const;
  bool commitEditing();
  // A box's value as it was read, until the box is typed into (not the power boxes).
  std::optional<double> readValue(int field) const;
  // A box's value for writing: as it was read (readValue), else its text's number (empty for an
  // empty box or a text that is no number).
  std::optional<double> valueToWrite(int field) const;
  // A power box's level in the unit shown, as the store holds it while the box shows the text
  // it showed for it (empty when the box was typed into).
  std::optional<double> storedPower(int field) const;
  // The values of a reading: the boxes it filled and their values as read.
  void keepRead(const std::array<bool, kLtFieldCount>& filled,
                const std::array<std::optional<double>, kLtFieldCount>& values);
  // Converting: the checks refuse silently.
  bool quiet() const;

  std::array<QString, 2> shownPower_;  // the power boxes' texts as ShowPowerLevels wrote them
  // The value each box was read with (not the power boxes), and whether it was typed into since.
  std::array<std::optional<double>, kLtFieldCount> read_{};
  std::array<bool, kLtFieldCount> typed_{};
  std::array<std::optional<double>, kLtFieldCount> loaded_{};  // of the table file being read

  const Regional& regional_;
  const strings::Strings& str_;
  TableCsv& csv_;
  TableLibrary& errors_;
  TvTableLibrary& lib_;
};

}  // namespace vdk
