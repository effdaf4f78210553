/*
 * Runs the conversion commands, one family of files at a time: each command passes its model type
 * to Plx3ConvertFiles inside a status-bar bracket. That method asks for the sources, stores them
 * in the shared FileConvertState, takes the folder the destination dialog leaves there, and
 * converts file by file. The model type travels by reference and is narrowed from the family to
 * the kind read out of each table file. Datasets go to the dataset converter, other types to the
 * convertTable callback. The dialogs and convertTable have to be set before a command that needs
 * them.
 */
#include "modules/files/plx3Convert.h"

#include <platform/text.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "modules/codes/model.h"
#include "modules/files/file.h"
#include "modules/files/plx3Stage.h"
#include "modules/shell/lang.h"
#include "modules/shell/message.h"
#include "modules/shell/statusBar.h"

namespace vdk {

namespace {

const QString kNotAvailable = QStringLiteral("This command is not available yet.");
constexpr int32_t kTextSourceTitle = 10192;  // "File Conversion - Source"
constexpr int32_t kTextExists = 10407;       // "%s Exists\n\nOverwrite?"
constexpr int32_t kTextSummary = 10651;      // "Converted %s of the %s files successfully."

constexpr int16_t kModelPrimaryTransducer = 3;
constexpr int16_t kModelSecondaryTransducer = 4;

bool IsLimitLine(int16_t t) {
  return t == 1 || t == 2;
}
bool IsTransducer(int16_t t) {
  return t >= 3 && t <= 5;
}
bool IsStandard(int16_t t) {
  return t >= 7 && t <= 11;
}

// An existing file of the folder whose name equals `path`'s but for the case of its extension;
// the path itself when there is none.
QString ExistingTarget(const QString& path) {
  // The base name must match in case, the extension need not: with Mic.LIM in the folder, a target
  // of Mic.lim yields the path of Mic.LIM. The overwrite question then names the file that is
  // really there.
  if (QFileInfo::exists(path)) return path;
  const QFileInfo info(path);
  const QString base = info.completeBaseName();
  const QString ext = info.suffix();
  for (const QString& name : QDir(info.absolutePath()).entryList(QDir::Files)) {
    const QFileInfo other(name);
    if (other.completeBaseName() == base && other.suffix().compare(ext, Qt::CaseInsensitive) == 0)
      return info.absolutePath() + '/' + name;
  }
  return path;
}

}  // namespace

const Plx3SourceKind* Plx3SourceKindOf(int16_t t) {
  // Static storage keeps the returned pointers valid. A type of no family gives nullptr, and the
  // source dialog then gets an empty filter.
  static constexpr Plx3SourceKind kCable{12811, 12809}, kLimit{12820, 12815},
      kTransducer{12828, 12824}, kChannel{12834, 12832}, kStandard{12855, 12838},
      kDataset{10180, 10181};
  if (t == kModelCableModel) return &kCable;
  if (IsLimitLine(t)) return &kLimit;
  if (IsTransducer(t)) return &kTransducer;
  if (t == kModelChannelTable) return &kChannel;
  if (IsStandard(t)) return &kStandard;
  if (t == kModelDataset) return &kDataset;
  return nullptr;
}

Plx3Convert::Plx3Convert(Messages& msg, const Lang& lang, StatusBar& sb, const ModelTypes& model,
                         Files& files, FileConvertState& state,
                         plx3::Plx3DatasetConverter& datasets)
    : msg_(msg),
      lang_(lang),
      sb_(sb),
      model_(model),
      files_(files),
      state_(state),
      datasets_(datasets) {}

// The parameter is a copy, so the narrowing Plx3ConvertFiles does through its reference ends here.
// The bracket lives until the return and so spans the dialogs and the whole conversion.
void Plx3Convert::command(int16_t modelType) {
  CommandBracket bracket(sb_);
  Plx3ConvertFiles(modelType);
}

void Plx3Convert::Plx3CmdConvertDataset() {
  command(kModelDataset);
}
void Plx3Convert::Plx3CmdConvertCableModel() {
  command(kModelCableModel);
}
void Plx3Convert::Plx3CmdConvertLimitLine() {
  // This is just the family's starting type; whether a file is absolute or relative is read from
  // the file itself.
  command(kModelAbsLimitLine);
}
void Plx3Convert::Plx3CmdConvertTransducer() {
  command(kModelPrimaryTransducer);
}
void Plx3Convert::Plx3CmdConvertChannelTable() {
  command(kModelChannelTable);
}
void Plx3Convert::Plx3CmdConvertStandard() {
  command(kModelCpStandard);
}

QString Plx3Convert::Plx3SelectSourceFiles(int16_t modelType) {
  if (!sourceDialog) {
    msg_.MsgShowText(kNotAvailable, 0);
    return {};
  }
  QString filter;
  if (const Plx3SourceKind* kind = Plx3SourceKindOf(modelType))
    filter = lang_.LangGetStr(kind->descriptionId) + "|*" + lang_.LangGetStr(kind->extId);
  QString folder = files_.FileLastFolder();
  // Turns /data/ into /data but leaves the root / as it is.
  if (folder.endsWith('/') && folder.size() > 1) folder.chop(1);
  const QStringList chosen =
      sourceDialog(lang_.LangGetStr(kTextSourceTitle), filter, folder, files_.FileLastName());
  // Cancelling leaves the remembered folder and name unchanged.
  if (chosen.isEmpty()) return {};
  files_.FileRememberPath(chosen.front());
  return FileJoinSelection(chosen);
}

void Plx3Convert::Plx3ConvertFiles(int16_t& modelType) {
  // Table files go through the editors' conversion mode.
  if (modelType != kModelDataset && !convertTable) {
    msg_.MsgShowText(kNotAvailable, 0);
    return;
  }
  const QString selection = Plx3SelectSourceFiles(modelType);
  if (selection.isEmpty()) return;
  // Stored before the destination dialog runs, since that dialog reads the sources from the state;
  // the folder is taken from there after it has returned true.
  state_.FileConvertSources = selection;
  if (!destinationDialog || !destinationDialog()) return;
  const QString folder = state_.FileConvertFolder;
  const QStringList paths = FileSplitFileList(selection);
  // Cleared before and after the batch, so that a yes to all or no to all does not answer the
  // questions of another run.
  msg_.setYesToAll(false);
  msg_.setNoToAll(false);
  int count = 0;
  for (const QString& path : paths) {
    // May change modelType to this file's own kind. A transducer becomes 3 or 4 and so stays in
    // its family, which lets the next file be examined afresh.
    QString target = Plx3TargetFileName(path, folder, modelType);
    target = ExistingTarget(target);
    // With yes to all standing, this is true even when no target exists. A no to all skips just
    // the files whose target exists.
    bool overwrite = msg_.MsgYesToAll();
    if (QFileInfo::exists(target) && !msg_.MsgYesToAll()) {
      if (msg_.MsgNoToAll()) continue;
      const int16_t answer =
          msg_.MsgAskYesAllNoAll1Arg(kTextExists, QDir::toNativeSeparators(target));
      // Cancel ends the loop but not the method: with two of five files converted, the summary
      // still reports 2 of 5 and the flags are cleared.
      if (answer == kAnswerCancel) break;
      if (answer != kAnswerYes) continue;
      overwrite = true;
    }
    // An agreed overwrite happens only when the new file was written.
    Plx3ConvertOk = false;
    if (modelType == kModelDataset) {
      Plx3ConvertOk = datasets_.Plx3ConvertDataset(target, path);
    } else {
      // Stands just while the callback runs; datasets are converted without it.
      Plx3Converting = true;
      Plx3ConvertOk = convertTable(modelType, path, folder, overwrite);
      Plx3Converting = false;
    }
    if (Plx3ConvertOk) ++count;
  }
  msg_.MsgShow2Arg(kTextSummary, QString::number(count), QString::number(paths.size()));
  msg_.setYesToAll(false);
  msg_.setNoToAll(false);
}

QString Plx3Convert::Plx3TargetFileName(const QString& path, const QString& folder,
                                        int16_t& modelType) {
  const QFileInfo info(path);
  QString name = info.completeBaseName();
  QString ext = info.suffix().isEmpty() ? QString() : '.' + info.suffix();
  // The kind is settled before the extension, because ModGetExtension is asked for the exact kind
  // and not for the family.
  if (IsLimitLine(modelType)) {
    modelType = Plx3LimitLineKind(path);
  } else if (IsTransducer(modelType)) {
    modelType = Plx3TransducerKind(path);
  } else if (IsStandard(modelType)) {
    modelType = Plx3StandardKind(path);
    const qsizetype paren = name.indexOf('(');
    // The name ends at the first opening bracket: "Speech (old)" becomes "Speech", without the
    // blank before it.
    if (paren >= 0) name = name.left(paren).trimmed();
  }
  if (modelType == kModelCableModel || IsLimitLine(modelType) || IsTransducer(modelType) ||
      modelType == kModelChannelTable || IsStandard(modelType) || modelType == kModelDataset)
    ext = model_.ModGetExtension(modelType);
  QString dir = folder;
  if (!dir.endsWith('/')) dir += '/';
  return dir + name + ext;
}

// Finds the first line whose first field equals the label's text exactly and gives its second
// field; a line with the label alone gives true and an empty value. False covers an unreadable
// file, too few lines, no separator and no such label, and the callers then use their default
// kind.
bool Plx3Convert::kindValue(const QString& path, int32_t labelId, QString& value) const {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  // Old table files are small; a large file is no table.
  const QByteArray bytes = file.read(1 << 20);
  const QString text = QString::fromStdU16String(
      platform::text::Cp1252ToUtf16(std::string_view(bytes.constData(), size_t(bytes.size()))));
  // Splits at CR LF pairs, so text with bare line feeds stays one line and fails the count below.
  const QStringList lines = text.split(QStringLiteral("\r\n"));
  // The separator: the last ";" or "," of the first line.
  if (lines.size() < 3) return false;
  QChar separator;
  for (const QChar c : lines.front())
    if (c == ';' || c == ',') separator = c;
  if (separator.isNull()) return false;
  const QString label = lang_.LangGetStr(labelId);
  for (const QString& line : lines) {
    const QStringList fields = line.split(separator);
    if (fields.front() == label) {
      value = fields.value(1);
      return true;
    }
  }
  return false;
}

int16_t Plx3Convert::Plx3LimitLineKind(const QString& path) const {
  QString value;
  if (!kindValue(path, 12876, value)) return kModelAbsLimitLine;  // "X-scaling"
  return model_.ModStrToAbsRel(value) == 1 ? kModelRelLimitLine : kModelAbsLimitLine;
}

int16_t Plx3Convert::Plx3TransducerKind(const QString& path) const {
  QString value;
  if (!kindValue(path, 12786, value)) return kModelPrimaryTransducer;  // "Unit"
  return value == lang_.LangGetStr(12369) ? kModelSecondaryTransducer : kModelPrimaryTransducer;
}

int16_t Plx3Convert::Plx3StandardKind(const QString& path) const {
  QString value;
  if (!kindValue(path, 12772, value)) return kModelCpStandard;  // "Measurement Type"
  // Pairs the text id of a measurement type with its model type; a value that matches none of them
  // gives kModelCpStandard.
  static constexpr std::pair<int32_t, int16_t> kKinds[] = {
      {12850, 7}, {12849, 8}, {12851, 9}, {12852, 10}};
  for (const auto& [id, type] : kKinds)
    if (value == lang_.LangGetStr(id)) return type;
  return kModelCpStandard;
}

}  // namespace vdk
