/*
 * Shows the Save As and Open dialogs as Qt dialogs. Saving takes a detour: ShowSaveDialog installs
 * QtFileSaveDialog as the helper library's hook, calls the library, and the library's result comes
 * back as a byte string that is turned into a QString. Opening goes straight to Qt. In both
 * directions a cancelled dialog gives an empty result, not an error.
 */
#include "forms/files/FileDialogs.h"

#include <platform/autostr.h>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <string>

#include "modules/files/file.h"
#include "modules/shell/bound.h"
#include "modules/shell/help.h"
#include "modules/shell/lib.h"

namespace vdk {

namespace {

// The texts of the save dialog travel through the helper library as UTF-8: they are PC paths and
// the program's own captions, and the library splits names at ASCII characters only.
QString FromBytes(const char* s) {
  return s ? QString::fromUtf8(s) : QString();
}

std::string ToBytes(const QString& s) {
  return s.toStdString();
}

// F1 in a save dialog: the topic of File > Save As.
constexpr int32_t kSaveAsTopic = 10029;

}  // namespace

char* QtFileSaveDialog(const GenSaveDialogRequest* r, int32_t* filterIndex) {
  if (!r) return nullptr;
  QFileDialog dialog(QApplication::activeWindow(), FromBytes(r->title));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  QStringList filters;
  // Description and pattern are joined into the form Qt reads its patterns from: "Text" and
  // "*.txt" become "Text (*.txt)".
  for (int32_t i = 0; i < r->filterCount; ++i)
    filters << FromBytes(r->filterDescriptions[i]) + " (" + FromBytes(r->filterPatterns[i]) + ")";
  dialog.setNameFilters(filters);
  // Filter numbers count from 1, and the caller's number goes before the one in the request. With
  // three filters, 2 selects filters[1], while 0 or 4 selects nothing and leaves Qt's own choice.
  const int32_t start = filterIndex ? *filterIndex : r->filterIndex;
  if (start >= 1 && start <= filters.size()) dialog.selectNameFilter(filters[start - 1]);
  if (r->initialFolder) dialog.setDirectory(FromBytes(r->initialFolder));
  dialog.selectFile(FromBytes(r->initialName));
  HlpSetId(&dialog, kSaveAsTopic);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return nullptr;
  // Goes back to counting from 1. A filter that is not found has index -1 and so is reported as 0.
  if (filterIndex)
    *filterIndex = static_cast<int32_t>(filters.indexOf(dialog.selectedNameFilter())) + 1;
  const std::string path = ToBytes(dialog.selectedFiles().front());
  return AutoStrAllocBytes(path.data(), static_cast<uint32_t>(path.size()));
}

QString ShowSaveDialog(Libraries& libs, const SaveDialogRequest& request) {
  InstallHelperHooks(libs, &QtFileSaveDialog);
  // The converted texts are kept in named variables because the library gets bare pointers into
  // them, which have to stay valid until the call returns.
  const auto title = ToBytes(request.title);
  const auto filter = ToBytes(request.filterText());
  const auto folder = ToBytes(QDir::toNativeSeparators(request.folder));
  const auto name = ToBytes(request.name);
  constexpr int32_t kFlags = 0x80816;  // explorer style, path must exist, help, overwrite prompt
  const platform::AutoStr chosen(libs.kxgen().api().GenFileSaveDlg(
      0, title.c_str(), filter.c_str(), request.filterIndex, kFlags, "",
      static_cast<int16_t>(request.helpContext), folder.c_str(), name.c_str()));
  return chosen.get() ? QString::fromStdString(chosen.bytes()) : QString();
}

QStringList ShowOpenDialog(const QString& title, const QString& folder, const QString& name,
                           const QStringList& filters, int32_t helpId) {
  QFileDialog dialog(QApplication::activeWindow(), title);
  HlpSetId(&dialog, helpId);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFiles);
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  dialog.setNameFilters(filters);
  // An empty folder or name is not passed on, so Qt's own starting point remains.
  if (!folder.isEmpty()) dialog.setDirectory(folder);
  if (!name.isEmpty()) dialog.selectFile(name);
  if (dialog.exec() != QDialog::Accepted) return {};
  return dialog.selectedFiles();
}

}  // namespace vdk
