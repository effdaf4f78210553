// The sweep exports as the program composes them: CSV and text files of File > Save As, Copy
// Data's clipboard text, the marker lines of the CSV status text and the Touchstone file; and
// the way back, File > Open of a CSV or text file.
#pragma once

#include "modules/files/csvSweepImport.h"
#include "modules/files/exportCsv.h"
#include "modules/files/exportLibs.h"
#include "modules/files/touchstone.h"

namespace vdk {

class Files;
class Workspace;

class ExportArea {
 public:
  ExportArea(Workspace& shell, Files& files);
  ExportArea(const ExportArea&) = delete;
  ExportArea& operator=(const ExportArea&) = delete;

  KxswpCsvLibrary lib;
  CsvExport csv;
  Touchstone touchstone;
  CsvSweepImport sweepImport;

 private:
  void WireImport(Workspace& s, Files& files);
};

}  // namespace vdk
