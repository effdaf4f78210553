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
#include "modules/editors/tableEditor.h"

namespace vdk {

class StandardEditor : public TableEditorFrame {
 public:
  StandardEditor(EditorServices& s, StandardLibrary& lib, QString decimalSep = ".");

  StdModel model;
  // Standard CSV: reading into and writing from the model. Unset, they answer that the command
  // is not available yet.
  std::function<bool(const QString& path, StdModel& m)> importCsv;
  std::function<bool(const QString& path, const StdModel& m)> exportCsv;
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

 protected:
  int32_t titleTextId() const override;
  bool LoadFile(const QString& path) override;
  bool SaveFile(const QString& path) override;
  bool CheckTable() override;
  void ClearRows() override;

 private:
  StdFileContext files();
  StandardLibrary& lib_;
  QString sep_;
};

}  // namespace vdk
