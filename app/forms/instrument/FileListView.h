// The file managers' list views and folder combos show the plain rows and items of their models;
// the selection and the current row go back to the model before a command reads them.
#pragma once

#include <QComboBox>
#include <QTreeWidget>

#include "modules/instrument/combo.h"
#include "modules/instrument/transfer.h"

namespace vdk {

// A report-style list with the columns name, date, time and the hidden sort key; a name edited
// in place is committed through an ItemCommitDelegate.
void FlvSetUp(QTreeWidget* view);
// Shows the rows; `current` and the selection follow the model.
void FlvShow(QTreeWidget* view, const FileList& list);
// The view's selection and current row into the model.
void FlvRead(const QTreeWidget* view, FileList& list);
// The combo's items, indented, with the selected one current.
void CmbShow(QComboBox* combo, const FolderCombo& c);

}  // namespace vdk
