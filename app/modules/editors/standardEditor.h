// The standards and profile editor as logic without widgets, on the table editors' frame: the
// model value the form shows, opening a file by its extension, saving through the type's family
// (or as CSV), New, Open, Save and Close with the guard against losing changes, the adjacent
// settings and the handlers that mark the standard modified. The form applies `model` after
// every change it is told of, in one layout pass.
#pragma once

#include <QString>
#include <functional>

#include "modules/editors/standardFiles.h"
#include "modules/editors/standardModel.h"
#include "modules/editors/stdCsv.h"
#include "modules/editors/tableEditor.h"

namespace vdk {

// The standard CSV's value of a model, and back. The choice texts become their codes; a code
// whose text the drop-down list lacks makes the way back fail with `m` unchanged.
StdCsvForm StdModelToCsv(const StdModel& m, const EditorGeneral& eg, const Lang& lang);
bool StdModelFromCsv(const StdCsvForm& f, const EditorGeneral& eg, const Lang& lang, StdModel& m);

class StandardEditor : public TableEditorFrame {
 public:
  StandardEditor(EditorServices& s, StandardLibrary& lib, QString decimalSep = ".");

  StdModel model;
  // Standard CSV (the editors area's readers and writers, by model type; the profile face
  // reads and writes as model type 11). Unset, they answer that the command is not available
  // yet.
  std::function<bool(const QString& path, StdCsvForm& form, int16_t modelType)> importCsv;
  std::function<bool(const QString& path, const StdCsvForm& form, int16_t modelType)> exportCsv;
  // The width text of the smallest SEM segment ("100 kHz"), by the value formatter.
  std::function<QString(double hz)> formatWidth;
  // The form puts the focus on a field a check names (-1 name, -2 description, else a StdField).
  void setFocusHandler(std::function<void(int field)> f) { focus = std::move(f); }
  // Shows the adjacent-channel dialog on the record (modally).
  std::function<void(EgAdjacentRecord& rec)> showAdjacent;

  // The type code of the model's type text.
  uint8_t code() const;
  StdContext context() const;

  bool StdOpenFile(const QString& path);
  bool StdSaveFile(const QString& path);
  // A standard file: read-only refused (10401), overwrite asked (10407), then the sequence.
  bool StdSaveStandardFile(const QString& path);
  void BtEditClick();

  // Handlers of the controls: each marks the standard modified.
  void CbStandardTypeClick(const QString& text);
  void CbAutoClick(uint8_t StdModel::*box, uint8_t state);
  void FieldChange(QString StdModel::*field, const QString& text);
  void ChoiceClick(QString StdModel::*field, const QString& text, bool marks);
  // The check of a field as it is left: false keeps the focus there (its message shown).
  bool FieldValidate(StdField field);

  // The SEM grid: the text of a box, the check of a box that is left (false keeps the focus,
  // its message shown), a range box typed into, a mode chosen, a tab chosen.
  QString SemFieldText(int segment, SemField field) const;
  bool SemFieldValidate(int segment, SemField field, const QString& text);
  void SemRangeChange();
  void SemModeValidate(int segment, uint8_t mode);
  void SemTabClick(int tab);
  // View: sorts the table and hands the mask's preview, built from a copy, to the viewer.
  void BtViewClick();
  // The preview of the SEM table (from a copy: the table keeps its empty limits).
  EgPreviewRecord semPreview() const;

 protected:
  int32_t titleTextId() const override;
  bool LoadFile(const QString& path) override;
  bool SaveFile(const QString& path) override;
  bool CheckTable() override;
  void ClearRows() override;

 private:
  StdFileContext files();
  int16_t csvModelType() const;
  StandardLibrary& lib_;
  QString sep_;
};

}  // namespace vdk
