// The transducer editor's window: name, type, unit, file type and description above a grid of
// 1000 points (a table view over the editor's rows, two or four columns by kind), and the
// commands New, Open, Save, Sort, View, Delete and Close. The logic is TransducerEditor's.
#pragma once

#include <QAbstractTableModel>
#include <QStyledItemDelegate>
#include <functional>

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

// The cells' editors: the moving keys go to the window instead of the text box.
class GridKeyDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // Answers true when it handled the key (editor, key).
  std::function<bool(QWidget*, int)> onKey;
  void commit(QWidget* editor) { Q_EMIT commitData(editor); }
  void close(QWidget* editor) { Q_EMIT closeEditor(editor, NoHint); }

 protected:
  bool eventFilter(QObject* object, QEvent* event) override;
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
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  // Enter, Right and Left go on across rows; Up and Down by a row; Page Up and Page Down to the
  // first or last line shown, and from there by a page. The cell left is checked first and a
  // refused entry keeps the focus. False for other keys.
  bool moveFrom(QWidget* editor, int key);

  TransducerEditor editor_;
  TransducerGridModel grid_;
  QTableView* view_;
  GridKeyDelegate keys_;
  QComboBox* cbType_;
  QComboBox* cbUnit_;
};

}  // namespace vdk
