// The transducer editor's logic: primary, secondary and isotropic transducers (ModelTypes 3, 4,
// 5) with up to 1000 points of a frequency in Hz and a factor for one direction (x) or three
// (x, y, z) in the table's unit; read and written as ".PRITRD", ".SECTRD" and ".ISOTRD" files
// through the dataset library, which also sorts them, and as CSV text (also the older ".KXT"
// files, which have its layout):
//   <name label>,<name>     Description,<description>   (optional when read)
//   Unit,<unit>             Type,Primary|Secondary|Isotropic   (type optional when read)
//   <n>,<frequency Hz>,<x>[,<y>,<z>]                     one line per point, n from 1
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "modules/editors/editorGeneral.h"
#include "modules/editors/tableEditor.h"
#include "modules/editors/tableFiles.h"

namespace vdk {

class TableCsv;
class TableLibrary;

inline constexpr int kTransducerRows = 1000;

struct TransducerRow {
  bool has[4] = {false, false, false, false};  // frequency, x, y, z hold a value
  double value[4] = {0, 0, 0, 0};
  // In use when a shown cell holds a value (y and z are shown for isotropic tables only).
  bool inUse(int kind) const { return has[0] || has[1] || (kind == 2 && (has[2] || has[3])); }
};

// The check of the rows before a save, sort or view (focus: row * 4 + column): at least two
// rows in use (10464), every row in use with a frequency and each factor of its kind (10465 with
// the row number), no two with the same frequency (10457).
EgCheck TrdCheckRows(const std::vector<TransducerRow>& rows, int kind);

class TransducerEditor : public CsvTableEditor {
 public:
  TransducerEditor(EditorServices& s, TableCsv& csv, TableLibrary& lib, TableFamilies& fam);

  std::vector<TransducerRow> rows;
  int kind = 0;  // 0 primary, 1 secondary, 2 isotropic
  EgList units;  // the kind's factor units
  int unit = 0;
  int filledRows = 0;
  struct Cell {
    int row;
    int column;
    QString text;
  };
  std::optional<Cell> editing;

  int columns() const { return kind == 2 ? 4 : 2; }
  // What a cell shows: the frequency with up to three decimals, factors with two; "" when empty.
  QString cellText(int row, int column) const;
  // A cell that is left: "" empties it, a number is clamped (0 to 2E11 Hz, the unit's factor
  // range) and stored, other text is refused with 10454. A text equal to what the cell shows
  // changes nothing, so a shown 1.23 never replaces 1.234.
  bool CellValidate(int row, int column, const QString& text);
  // Delete: the row's values are cleared; the rows below stay where they are.
  void BtDeleteClick(int row);
  // The type: the kind, its extension and its units (the first one selected); the values stay.
  void CbTypeClick(int index);
  void CbUnitClick(int index);
  QString header(int column) const;
  // Check, store, sort in the library, read back; false when the check or a call failed.
  bool SortTable();
  void BtViewClick();
  EgPreviewRecord previewRecord() const;

  bool ReadTransducerSAFile(const QString& path);
  bool WriteTransducerSAFile(const QString& path);
  // The CSV file's reader and writer (the frame's), under the editor's names.
  bool ReadTransducerCSVFile(const QString& path) { return ImportCsv(path); }
  bool WriteTransducerCSVFile(const QString& path) { return ExportCsv(path); }
  // A refused step shows its own message only; the form keeps what it held.
  bool ImportCsvBytes(const QString& path, const QByteArray& bytes) override;
  QByteArray CsvBytes(QString& refused) const override;

 protected:
  int32_t titleTextId() const override { return 12830; }  // "Transducer Editor"
  bool LoadFile(const QString& path) override;
  bool SaveFile(const QString& path) override;
  bool CheckTable() override;
  void ClearRows() override;
  void SortRows() override { SortTable(); }
  bool sortBeforeCheck() const override { return false; }

 private:
  void applyKind(int k);
  bool commitEditing();
  // The form into the library's current transducer.
  bool writeDll();
  // The library's current transducer; the kind follows its directions and unit.
  bool readDll(std::vector<TransducerRow>& out, QString& n, QString& d, int& k, uint8_t& code,
               int& filled);
  // The rows, kind and unit read (the name and description are taken by the reader).
  void take(std::vector<TransducerRow>&& r, int k, uint8_t code, int filled);
  bool readPoints(const QString& path, const QStringList& lines, QChar sep, int start, int k,
                  std::vector<TransducerRow>& out, int& filled);

  TableLibrary& lib_;
  TableFamilies& fam_;
};

}  // namespace vdk
