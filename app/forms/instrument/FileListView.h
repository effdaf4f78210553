// The file managers' list views and folder combos show the plain rows and items of their models;
// the selection and the current row go back to the model before a command reads them.
#pragma once

#include <QComboBox>
#include <QImage>
#include <QPushButton>
#include <QTreeWidget>
#include <functional>

#include "modules/instrument/combo.h"
#include "modules/instrument/transfer.h"

namespace vdk {

// A folder combo that completes its items just before its list drops down.
class FolderComboBox : public QComboBox {
 public:
  using QComboBox::QComboBox;
  std::function<void()> beforePopup;
  void showPopup() override;
};

// A report-style list with the columns name, date, time and the hidden sort key; a name edited
// in place is committed through an ItemCommitDelegate.
void FlvSetUp(QTreeWidget* view);
// The other columns as wide as their contents, the first one as wide as its own and at least
// the width that is left over (kept so as the view is resized or refilled).
void FlvFitNameColumn(QTreeWidget* view);
// The picture of a row's or a combo item's image key.
QIcon FlvIcon(const QString& key);
// A button that shows a picture instead of a caption; its tooltip says what it does.
void FlvPictureButton(QPushButton* button, const QImage& picture);
// Shows the rows; `current` and the selection follow the model.
void FlvShow(QTreeWidget* view, const FileList& list);
// The view's selection and current row into the model.
void FlvRead(const QTreeWidget* view, FileList& list);
// The combo's items, indented, with the selected one current.
void CmbShow(QComboBox* combo, const FolderCombo& c);

}  // namespace vdk
