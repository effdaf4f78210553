// The cable-model editor's logic: up to 20 points (frequency in MHz, attenuation in dB/m) whose
// cell texts are the table, and one propagation velocity shown in three views (m/s, percent of
// the speed of light, relative permittivity); read and written as ".CBLMOD" files through the
// dataset library and as CSV text (also the older ".KXC" files, which have its layout):
//   <name label>,<name>     Description,<description>      (optional when read)
//   Propagation Velocity,<m/s>                              (optional when read)
//   <n>,<frequency MHz>,<attenuation dB/m>                  one line per point, n from 1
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

using CableRow = std::array<QString, 2>;  // frequency (MHz), attenuation (dB/m)
using CableRows = std::vector<CableRow>;

enum CableView { kCableAbsolute, kCableRelative, kCableDielectric };
// The focus of the velocity views in a check (cells are row * 2 + column).
inline constexpr int kFocusVelocity = -3;  // -3 absolute, -4 relative, -5 dielectric

// The velocity a view's text gives, kept within [c/10, c]: absolute m/s, percent of c, or
// relative permittivity (v = c / sqrt(x), x above 0, else 10462 with `dielectricCaption`). The
// text of a preset (after its first "(") is ignored; no number: 10454.
EgCheck CableVelocityFromView(int view, const QString& text, double c,
                              const QString& dielectricCaption, double& v);
// The three views of v: whole m/s, percent of c with one decimal, permittivity with two
// (halves to even).
std::array<QString, 3> CableVelocityViews(double v, double c);
// The check of a cell as it is left (focus: the cell): a number (10454); a frequency is kept
// within 0..200000 MHz and may not equal another frequency cell (10467 "Value at %s MHz ..."),
// an attenuation within 0..100 dB/m. On success `text` is what the cell then shows.
EgCheck CableCellCheck(const CableRows& rows, int row, int column, QString& text);
// The check of the points before a save: row 1 needs a frequency (10463); every cell passes its
// check (accepted cells are rewritten); no gap and no half-filled row (10465).
EgCheck CableCheckRows(CableRows& rows);
// Points by ascending frequency, equal ones in their order, rows without a frequency last.
void CableSortRows(CableRows& rows);

class CableModelEditor : public CsvTableEditor {
 public:
  CableModelEditor(EditorServices& s, TableCsv& csv, TableLibrary& lib, TableFamilies& fam);

  CableRows rows;  // EgMaxRows rows of two cell texts
  int filledRows = 0;
  double speedOfLight = 299792458;
  double velocity = 0;  // m/s
  std::array<QString, 3> viewText;
  std::array<bool, 3> viewEdited{};
  struct CellRef {
    int row;
    int column;
  };
  std::optional<CellRef> editing;

  void CellChange(int row, int column, const QString& text);
  bool CellValidate(int row, int column);
  // A view's text as typed; it applies when the view is left.
  void ViewChange(int view, const QString& text);
  // The view is left: applied only when its text was edited (empty: 10454).
  bool ViewLeave(int view);
  // A preset picked from a view's list: applied at once.
  void ViewPick(int view, const QString& itemText);
  // The four presets of a view, each value with the cable type.
  QStringList presets(int view) const;

  bool ReadCableModelFile(const QString& path);
  bool WriteCableModelFile(const QString& path);
  bool ImportCsvBytes(const QString& path, const QByteArray& bytes) override;
  QByteArray CsvBytes(QString& refused) const override;

 protected:
  int32_t titleTextId() const override { return 12813; }  // "Cable Model Editor"
  bool LoadFile(const QString& path) override;
  bool SaveFile(const QString& path) override;
  bool CheckTable() override;
  void ClearRows() override;
  void SortRows() override;

 private:
  bool apply(int view, bool report);
  void showVelocity(double v);
  bool readPoints(const QStringList& lines, QChar sep, int start, CableRows& out, int& filled);

  TableLibrary& lib_;
  TableFamilies& fam_;
};

}  // namespace vdk
