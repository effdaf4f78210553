/*
 * Connects the file conversion code to the program's dialogs, settings and command table. The
 * constructor only fills hooks and registers handlers; conversion starts when a command runs. PLX3
 * commands refresh the mapping's services and then call the chosen Plx3Convert method, while
 * FileCmdConvert hands its two dialogs to FileConvertFiles. Both paths share state and ask for the
 * destination through destinationDialog. The hooks and handlers hold a pointer to this object, so
 * it must outlive their use.
 */
#include "forms/files/ConvertArea.h"

#include <platform/text.h>

#include "forms/files/FileDialogs.h"
#include "forms/files/FmFileConvert.h"
#include "forms/shell/Workspace.h"
#include "modules/files/file.h"
#include "modules/shell/regional.h"
#include "modules/shell/statusBar.h"
#include "modules/sweep/libs.h"

namespace vdk {

namespace {

// "Old Dataset Files (*.KXD)|*.kxd" as a Qt name filter that matches the extension in any case.
QString QtFilter(const QString& filter) {
  // A filter without a bar has no pattern part and gives an empty string.
  const qsizetype bar = filter.indexOf('|');
  if (bar < 0) return {};
  QString description = filter.left(bar);
  // The old pattern in parentheses is cut off, since the new one is put in its place at the end;
  // Qt reads the pattern from there.
  const qsizetype paren = description.lastIndexOf('(');
  if (paren > 0) description = description.left(paren).trimmed();
  QString pattern;
  // Each letter becomes a class of both its cases and other characters stay: "*.kxd" gives
  // "*.[kK][xX][dD]".
  for (const QChar c : filter.mid(bar + 1)) {
    if (c.isLetter())
      pattern += QStringLiteral("[%1%2]").arg(c.toLower(), c.toUpper());
    else
      pattern += c;
  }
  return QStringLiteral("%1 (%2)").arg(description, pattern);
}

}  // namespace

// Members are built in the order the header declares them: datasets needs plx3Library, and plx3
// needs state and datasets, so that order must be kept.
ConvertArea::ConvertArea(Workspace& s, ModelTypes& model, Files& files)
    : shell(s),
      files(files),
      plx3Library(s.libs),
      datasets(s.msg, plx3Library, {}),
      plx3(s.msg, s.lang, s.sb, model, files, state, datasets) {
  // Inside the constructor, plain files would name the parameter, which the lambda does not
  // capture; this->files reaches the member.
  destinationDialog = [this] { return FileShowConvertDialog(shell, this->files, state); };
  // Looks up destinationDialog at each call, so a replacement set later takes effect; an empty one
  // counts as a refusal.
  plx3.destinationDialog = [this] { return destinationDialog && destinationDialog(); };
  plx3.sourceDialog = [](const QString& title, const QString& filter, const QString& folder,
                         const QString& name) {
    QStringList filters;
    if (!filter.isEmpty()) filters << QtFilter(filter);
    return ShowOpenDialog(title, folder, name, filters, 10033);  // File > Convert PLX3 files
  };

  // The mapping's services are taken when a batch starts: texts and separators may change.
  auto run = [this](void (Plx3Convert::*command)()) {
    plx3::Plx3MapServices& m = datasets.services;
    m.convertY = [this](double v, int16_t from, int16_t base, double ref, int16_t imp, int16_t to) {
      return ConvertYvalueToUnit(shell.libs, v, from, base, ref, imp, to);
    };
    m.decimalSeparator = shell.regional.decimalSep().toStdString();
    m.timeSeparator = shell.regional.timeSep().toStdString();
    // The mapping takes CP1252 bytes; a text that cannot be converted becomes an empty string.
    auto text8 = [this](int32_t id) {
      return platform::text::Utf16ToCp1252(shell.lang.LangGetStr(id).toStdU16String())
          .value_or(std::string());
    };
    m.userText = text8(11420);  // "User"
    m.noneText = text8(10734);  // the text of no channel table
    // Taken again for each batch, so a hook installed after construction is still picked up.
    plx3.convertTable = shell.nb.EgConvertTable;
    (plx3.*command)();
  };
  Neighbours& nb = shell.nb;
  // Each handler holds its own copy of run, which outlives the constructor because it captures
  // nothing but this.
  nb.commands.add(Cmd::Plx3CmdConvertDataset,
                  [run](int32_t) { run(&Plx3Convert::Plx3CmdConvertDataset); });
  nb.commands.add(Cmd::Plx3CmdConvertCableModel,
                  [run](int32_t) { run(&Plx3Convert::Plx3CmdConvertCableModel); });
  nb.commands.add(Cmd::Plx3CmdConvertLimitLine,
                  [run](int32_t) { run(&Plx3Convert::Plx3CmdConvertLimitLine); });
  nb.commands.add(Cmd::Plx3CmdConvertTransducer,
                  [run](int32_t) { run(&Plx3Convert::Plx3CmdConvertTransducer); });
  nb.commands.add(Cmd::Plx3CmdConvertChannelTable,
                  [run](int32_t) { run(&Plx3Convert::Plx3CmdConvertChannelTable); });
  nb.commands.add(Cmd::Plx3CmdConvertStandard,
                  [run](int32_t) { run(&Plx3Convert::Plx3CmdConvertStandard); });
  nb.commands.add(Cmd::FileCmdConvert, [this](int32_t) { FileCmdConvert(); });
}

void ConvertArea::FileCmdConvert() {
  // Lives until the function returns, so it spans the dialogs and the whole conversion.
  CommandBracket bracket(shell.sb);
  FileConvertFiles(
      files, shell.win, shell.msg, state,
      [this]() -> QStringList {
        // With no open dialog installed, the source list is empty.
        if (!files.openDialog) return {};
        QString folder = files.FileLastFolder();
        // Drops the trailing slash, "/data/" to "/data", but leaves the root "/" whole.
        if (folder.endsWith('/') && folder.size() > 1) folder.chop(1);
        // 10192 "File Conversion - Source"
        return files.openDialog(shell.lang.LangGetStr(10192), folder, files.FileLastName());
      },
      [this] { return destinationDialog && destinationDialog(); });
}

}  // namespace vdk
