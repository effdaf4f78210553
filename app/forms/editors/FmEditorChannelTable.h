// The channel-table editor's window: name, description and file type above a grid of 15 bands
// by five columns whose cells are the table, and the commands New, Open, Save, Sort and Close.
// The logic is ChannelTableEditor's; the window applies it.
#pragma once

#include "forms/editors/TableEditorDialog.h"
#include "modules/editors/channelTableEditor.h"

class QTableWidget;

namespace vdk {

class FmEditorChannelTable : public TableEditorDialog {
  Q_OBJECT

 public:
  FmEditorChannelTable(Shell& shell, EditorServices& services, TableCsv& csv, TableLibrary& lib,
                       TableFamilies& fam, QWidget* parent = nullptr);

  ChannelTableEditor& editor() { return editor_; }
  QTableWidget* Grid() const { return grid_; }

 protected:
  void fromEditor() override;
  void focusField(int field) override;

 private:
  // A cell's text typed or committed: the editor's check, the cell shown as the editor keeps it;
  // false when refused.
  bool takeCell(int row, int column, const QString& text);
  ChannelTableEditor editor_;
  QTableWidget* grid_;
};

}  // namespace vdk
