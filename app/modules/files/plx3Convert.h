// File > Convert PLX3 Compatible Files: the six commands that turn files of the older instrument
// generation into current files. Datasets are converted here (plx3Stage.h); table files by the
// table editors in their conversion mode, which load the old file, save it in the destination
// folder and close.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

#include "modules/files/fileConvert.h"

namespace vdk {

class Files;
class Lang;
class Messages;
class ModelTypes;
class StatusBar;

namespace plx3 {
class Plx3DatasetConverter;
}

// The source dialog's filter of a model type: "description|*ext" (empty for other types).
struct Plx3SourceKind {
  int32_t descriptionId;
  int32_t extId;
};
const Plx3SourceKind* Plx3SourceKindOf(int16_t modelType);

class Plx3Convert {
 public:
  Plx3Convert(Messages& msg, const Lang& lang, StatusBar& sb, const ModelTypes& model, Files& files,
              FileConvertState& state, plx3::Plx3DatasetConverter& datasets);

  // The source dialog (title, filter "description|*ext", folder, name): the chosen files, none
  // on cancel.
  std::function<QStringList(const QString& title, const QString& filter, const QString& folder,
                            const QString& name)>
      sourceDialog;
  // The destination dialog over the state; true after Save.
  std::function<bool()> destinationDialog;
  // The table editors' conversion mode: the editor of the type loads `source` and saves it in
  // `folder`; an existing file it would replace is replaced only with `overwrite`. True when it
  // saved. Empty while the editors are not there.
  std::function<bool(int16_t modelType, const QString& source, const QString& folder,
                     bool overwrite)>
      convertTable;

  bool Plx3Converting = false;
  bool Plx3ConvertOk = false;

  void Plx3CmdConvertDataset();
  void Plx3CmdConvertCableModel();
  void Plx3CmdConvertLimitLine();
  void Plx3CmdConvertTransducer();
  void Plx3CmdConvertChannelTable();
  void Plx3CmdConvertStandard();

  // The batch: source files, destination, one file after the other, the summary.
  void Plx3ConvertFiles(int16_t& modelType);
  // The source dialog's selection text ("" on cancel).
  QString Plx3SelectSourceFiles(int16_t modelType);
  // The destination path of one file; refines the model type for the kinds with variants.
  QString Plx3TargetFileName(const QString& path, const QString& folder, int16_t& modelType);
  int16_t Plx3LimitLineKind(const QString& path) const;
  int16_t Plx3TransducerKind(const QString& path) const;
  int16_t Plx3StandardKind(const QString& path) const;

 private:
  void command(int16_t modelType);
  // The second field of the first line whose first field is the label; nothing found: false.
  bool kindValue(const QString& path, int32_t labelId, QString& value) const;

  Messages& msg_;
  const Lang& lang_;
  StatusBar& sb_;
  const ModelTypes& model_;
  Files& files_;
  FileConvertState& state_;
  plx3::Plx3DatasetConverter& datasets_;
};

}  // namespace vdk
