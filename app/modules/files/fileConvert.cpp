/*
 * Converts files by opening each one in a window and saving that window under another extension
 * through Files. The chosen sources go into FileConvertState as one text, from which the allowed
 * destination types are worked out; FileConvertSave then stores the folder and extension that the
 * loop in FileConvertFiles reads. The type groups and the bit masks of the source extensions
 * belong together and must be changed together.
 */
#include "modules/files/fileConvert.h"

#include <QFileInfo>
#include <tuple>

#include "modules/files/file.h"
#include "modules/shell/lang.h"
#include "modules/shell/message.h"
#include "modules/sweep/window.h"

namespace vdk {

namespace {

// The destination type groups in the order they fill the list, with the type each selects.
struct Group {
  std::vector<int32_t> entries;
  int32_t selected;
};
const std::vector<Group>& Groups() {
  // The position of a group is its bit in kKeep, so a new group goes at the end; one put in
  // between would shift the meaning of the masks.
  static const std::vector<Group> kGroups = {{{10210, 10209, 10214}, 10209},  // sweep and text
                                             {{10208, 10213, 10212, 10211}, 10208},  // pictures
                                             {{10215}, 10215},                       // dataset
                                             {{12812}, 12812},                       // cable model
                                             {{12821}, 12821},                       // limit line
                                             {{12829}, 12829},                       // transducer
                                             {{12835}, 12835},   // channel table
                                             {{12856}, 12856}};  // standard
  return kGroups;
}

// The groups a source extension keeps, as bits of Groups().
struct Keep {
  int32_t extTextId;
  uint32_t groups;
};
constexpr Keep kKeep[] = {
    {10175, 0b11},    {10177, 0b11},     {10191, 0b11},      {10179, 0b11},      {10173, 0b10},
    {10189, 0b10},    {10185, 0b10},     {10183, 0b10},      {10181, 0b100},     {12809, 0b1000},
    {12815, 0b10000}, {12824, 0b100000}, {12832, 0b1000000}, {12838, 0b10000000}};

struct SaveExt {
  int32_t typeTextId;
  int32_t extTextId;
};
constexpr SaveExt kSaveExt[] = {{10210, 10177}, {10209, 10175}, {10214, 10191}, {10208, 10173},
                                {10213, 10189}, {10212, 10185}, {10211, 10183}};

}  // namespace

// Takes a folder and names separated by null characters: "/d", "a.swp" and "b.swp" give "/d/a.swp"
// and "/d/b.swp". A text without a separator is one full path and comes back as it is.
QStringList FileSplitFileList(const QString& selection) {
  const QStringList parts = selection.split(QChar(0));
  if (parts.size() < 2) return {selection};
  QString folder = parts.front();
  if (!folder.endsWith('/')) folder += '/';
  QStringList out;
  for (qsizetype k = 1; k < parts.size(); ++k)
    if (!parts[k].isEmpty()) out << folder + parts[k];
  return out;
}

// The reverse of FileSplitFileList. The folder is taken from the first path alone, so the paths
// must share one folder.
QString FileJoinSelection(const QStringList& paths) {
  if (paths.size() < 2) return paths.value(0);
  QString out = QFileInfo(paths.front()).absolutePath();
  for (const QString& p : paths) out += QChar(0) + QFileInfo(p).fileName();
  return out;
}

FileConvertChoice FileConvertAllowedTypes(const Lang& lang, const QString& sources) {
  FileConvertChoice out;
  // Starts with a bit set for each of the eight groups, 255, and each source then takes away what
  // it cannot become. A .csv with a .bmp leaves 0b11 & 0b10 = 0b10, pictures; an unknown extension
  // leaves nothing.
  uint32_t groups = (1u << Groups().size()) - 1;
  for (const QString& path : FileSplitFileList(sources)) {
    const QFileInfo info(path);
    const QString ext = info.suffix().isEmpty() ? QString() : '.' + info.suffix().toLower();
    uint32_t keep = 0;
    for (const Keep& k : kKeep)
      if (!ext.isEmpty() && ext == lang.LangGetStr(k.extTextId).toLower()) keep = k.groups;
    groups &= keep;
    out.folder = info.absolutePath();
  }
  for (size_t g = 0; g < Groups().size(); ++g) {
    if ((groups & (1u << g)) == 0) continue;
    for (int32_t id : Groups()[g].entries) out.types.push_back({id, lang.LangGetStr(id)});
    // Overwritten by each group that is kept, so the last one decides: for a single .csv the
    // picture type 10208 is preselected.
    out.shownTextId = Groups()[g].selected;
  }
  return out;
}

QString FileConvertExtOf(const Lang& lang, int32_t typeTextId) {
  for (const SaveExt& s : kSaveExt)
    if (s.typeTextId == typeTextId) return lang.LangGetStr(s.extTextId);
  return {};
}

bool FileConvertSave(Files& files, const Lang& lang, FileConvertState& state,
                     const QString& folderText, int32_t typeTextId) {
  const QString folder = folderText.trimmed();
  // The state is written after this check, so a folder that cannot be made leaves the earlier
  // choice as it was.
  if (!FileFolderExists(folder) && !files.FileCreateFolder(folder, true)) return false;
  state.FileConvertFolder = folder;
  state.FileConvertExt = FileConvertExtOf(lang, typeTextId);
  return true;
}

void FileConvertFiles(Files& files, Windows& win, Messages& msg, FileConvertState& state,
                      const std::function<QStringList()>& openDialog,
                      const std::function<bool()>& destination) {
  constexpr int32_t kTextExists = 10407;  // "%s Exists\n\nOverwrite?"
  const QStringList chosen = openDialog ? openDialog() : QStringList();
  if (chosen.isEmpty()) return;
  files.FileRememberPath(chosen.front());
  state.FileConvertSources = FileJoinSelection(chosen);
  // The loop below relies on this callback to have set the folder and extension, as
  // FileConvertSave does.
  if (!destination || !destination()) return;
  const bool several = chosen.size() > 1;
  msg.setYesToAll(false);
  msg.setNoToAll(false);
  for (qsizetype i = 0; i < chosen.size(); ++i) {
    // A file that did not open has no window to save or close.
    if (!files.FileOpen(chosen[i], i == 0, true)) continue;
    const QString target =
        FileMakeTargetPath(chosen[i], state.FileConvertFolder, state.FileConvertExt);
    bool save = true;
    bool stop = false;
    if (QFileInfo::exists(target)) {
      // A single file gets a plain yes or no; with several, an earlier "to all" answer settles the
      // later files unasked.
      if (!several) {
        save = msg.MsgAskYesNoDefNo1Arg(kTextExists, target) == kAnswerYes;
      } else if (msg.MsgNoToAll()) {
        save = false;
      } else if (!msg.MsgYesToAll()) {
        const int16_t answer = msg.MsgAskYesAllNoAll1Arg(kTextExists, target);
        stop = answer == kAnswerCancel;
        save = answer == kAnswerYes;
      }
    }
    // Taken right after opening, on the understanding that the opened file's window is the active
    // one.
    const int16_t active = win.WinGetActiveId();
    if (save && !stop) std::ignore = files.FileSave(target, active, true, true, false);
    // Closed whether or not it was saved, and before a cancel ends the batch, so that no converted
    // file's window is left over.
    win.WinClose(active);
    if (stop) break;
  }
  msg.setYesToAll(false);
  msg.setNoToAll(false);
}

}  // namespace vdk
