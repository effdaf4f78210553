// The limit-line editor's window: name, description, units, scaling and file type above a grid
// of 1000 points (a table view over the editor's rows), and the commands New, Open, Save, Sort
// and Close. The logic is LimitLineEditor's; the window applies it.
#pragma once

#include <QAbstractTableModel>

#include "forms/editors/TableEditorDialog.h"
#include "modules/editors/limitLineEditor.h"

class QComboBox;
class QTableView;

namespace vdk {

// The grid: one row per point, x and y, the cells showing the editor's display texts.
class LimitLineGridModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit LimitLineGridModel(LimitLineEditor& editor, QObject* parent = nullptr);
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation o, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  // A cell that is left: the editor's check; a refused text is kept for editing again.
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  void refresh();

 Q_SIGNALS:
  void refused(const QModelIndex& index, const QString& text);

 private:
  LimitLineEditor& editor_;
};

class FmEditorLimitLine : public TableEditorDialog {
  Q_OBJECT

 public:
  FmEditorLimitLine(Shell& shell, EditorServices& services, LimitLineFiles& files,
                    QWidget* parent = nullptr);

  LimitLineEditor& editor() { return editor_; }
  LimitLineGridModel& grid() { return grid_; }
  QComboBox* CbXUnit() const { return cbXUnit_; }
  QComboBox* CbYUnit() const { return cbYUnit_; }
  QComboBox* CbXScale() const { return cbXScale_; }
  QTableView* Grid() const { return view_; }

 protected:
  void formLoad() override;
  void fromEditor() override;
  void focusField(int field) override;

 private:
  LimitLineEditor editor_;
  LimitLineGridModel grid_;
  QComboBox* cbXUnit_;
  QComboBox* cbYUnit_;
  QComboBox* cbXScale_;
  QTableView* view_;
};

}  // namespace vdk
