// The conversion commands as the program composes them: File > Convert Files and the six
// commands of File > Convert PLX3 Compatible Files, with their source and destination dialogs.
#pragma once

#include "modules/files/fileConvert.h"
#include "modules/files/plx3Convert.h"
#include "modules/files/plx3Stage.h"

namespace vdk {

class Files;
class ModelTypes;
class Workspace;

class ConvertArea {
 public:
  ConvertArea(Workspace& shell, ModelTypes& model, Files& files);
  ConvertArea(const ConvertArea&) = delete;
  ConvertArea& operator=(const ConvertArea&) = delete;

  // File > Convert Files.
  void FileCmdConvert();

  Workspace& shell;
  Files& files;
  FileConvertState state;
  plx3::MedaxPlx3Library plx3Library;
  plx3::Plx3DatasetConverter datasets;
  Plx3Convert plx3;
  // The destination dialog (FmFileConvert by default); replaceable for tests.
  std::function<bool()> destinationDialog;
};

}  // namespace vdk
