// The transducer editor's window: name, type, unit, file type and description above a grid of
// 1000 points (a table view over the editor's rows, two or four columns by kind), and the
// commands New, Open, Save, Sort, View, Delete and Close. The logic is TransducerEditor's.
#pragma once

#include <QAbstractTableModel>

#include "forms/editors/GridKeys.h"
#include "forms/editors/TableEditorDialog.h"
#include "modules/editors/transducerEditor.h"

class QComboBox;
class QPushButton;
class QTableView;

namespace vdk {

// The grid: one row per point, the cells showing the editor's display texts.
class TransducerGridModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit TransducerGridModel(TransducerEditor& editor, QObject* parent = nullptr);
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation o, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  // A cell that is left: the editor's check; a refused text is kept for editing again.
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  void refresh();

 Q_SIGNALS:
  void refused(const QModelIndex& index);

 private:
  TransducerEditor& editor_;
};

class FmEditorTransducer : public TableEditorDialog {
  Q_OBJECT

 public:
  FmEditorTransducer(Shell& shell, EditorServices& services, TableCsv& csv, TableLibrary& lib,
                     TableFamilies& fam, QWidget* parent = nullptr);

  TransducerEditor& editor() { return editor_; }
  TransducerGridModel& grid() { return grid_; }
  QTableView* Grid() const { return view_; }
  QComboBox* CbType() const { return cbType_; }
  QComboBox* CbUnit() const { return cbUnit_; }

 protected:
  void fromEditor() override;
  void focusField(int field) override;

 private:
  TransducerEditor editor_;
  TransducerGridModel grid_;
  QTableView* view_;
  QComboBox* cbType_;
  QComboBox* cbUnit_;
};

}  // namespace vdk
