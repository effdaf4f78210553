// The file dialogs of File > Open and Save As. The save dialog is the helper library's
// (GenFileSaveDlg), which shows the program's Qt dialog through its hook.
#pragma once

#include <kxgen/kxgen.h>

#include <QString>
#include <QStringList>
#include <cstdint>

namespace vdk {

class Libraries;
struct SaveDialogRequest;

// The helper library's dialog hook: a Qt save dialog for the request.
char* QtFileSaveDialog(const GenSaveDialogRequest* request, int32_t* filterIndex);

// The save dialog for a request; "" on cancel.
QString ShowSaveDialog(Libraries& libs, const SaveDialogRequest& request);

// The open dialog with the file types the program opens; the chosen files, none on cancel.
// `helpId` is the topic F1 shows in it.
QStringList ShowOpenDialog(const QString& title, const QString& folder, const QString& name,
                           const QStringList& filters, int32_t helpId);

}  // namespace vdk
