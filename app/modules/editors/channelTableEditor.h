// The channel-table editor's logic: up to 15 bands of consecutively numbered channels (band
// name, first channel, frequency of the first channel in MHz, number of channels, spacing in
// MHz) whose cell texts are the table; read and written as ".CHNTAB" files through the dataset
// library and as CSV text (also the older ".KXF" files, which have its layout):
//   <name label>,<name>     Description,<description>   (optional when read)
//   <row>,<band name>,<first channel>,<frequency Hz>,<channels>,<spacing Hz>
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "modules/editors/tableEditor.h"
#include "modules/editors/tableFiles.h"

namespace vdk {

class TableLibrary;

inline constexpr int kChannelColumns = 5;  // band name, first, frequency, count, spacing
using ChannelRow = std::array<QString, kChannelColumns>;
using ChannelRows = std::vector<ChannelRow>;

// The check of a cell as it is left: an empty text passes; a band name must hold no single
// quote, comma or double quote (10461); the numbers must be numbers (10454); channel numbers are
// rounded down and must lie in 0..99999 (first) or 1..99999 (count) (10468); frequency and
// spacing are limited to 0..200000 and -200000..200000 MHz. On success `text` is what the cell
// then shows.
EgCheck ChCellCheck(int column, QString& text);
// The whole-table check before a save (focus: row * 5 + column): row 1 needs a first channel
// (10463); no filled row below an empty one (10465); every number of a filled row (10470 to
// 10473); channel numbers in range, also those a file placed (10468); no channel in two bands
// (10474); no band reaching below 0 Hz (10475).
EgCheck ChCheckBands(const ChannelRows& rows);
// Bands by ascending first channel, equal ones in their order, rows without a first channel
// last.
void ChSortBands(ChannelRows& rows);

class ChannelTableEditor : public CsvTableEditor {
 public:
  ChannelTableEditor(EditorServices& s, TableCsv& csv, TableLibrary& lib, TableFamilies& fam);

  ChannelRows rows;  // EgMaxRows rows of five cell texts
  int filledRows = 0;
  // The cell being edited, if any; Save and Sort check it first.
  struct CellRef {
    int row;
    int column;
  };
  std::optional<CellRef> editing;

  // A cell's text as typed: the content is modified, the cell is being edited.
  void CellChange(int row, int column, const QString& text);
  // The cell is left: its check; a refused text stays with 10454, 10461 or 10468.
  bool CellValidate(int row, int column);

  bool ReadChannelTableFile(const QString& path);
  bool WriteChannelTableFile(const QString& path);
  bool ImportCsvBytes(const QString& path, const QByteArray& bytes) override;
  QByteArray CsvBytes(QString& refused) const override;

 protected:
  int32_t titleTextId() const override { return 12836; }  // "Channel Table Editor"
  bool LoadFile(const QString& path) override;
  bool SaveFile(const QString& path) override;
  bool CheckTable() override;
  void ClearRows() override;
  void SortRows() override;

 private:
  bool readCsvBands(const QString& path, const QStringList& lines, QChar sep, int start,
                    ChannelRows& out, int& filled);

  TableLibrary& lib_;
  TableFamilies& fam_;
};

}  // namespace vdk
