// File > Open of a separated text file the program wrote: a table exported by one of the table
// editors goes to that editor; a sweep export becomes a new sweep window with one sweep per
// column group, each sweep's settings restored line by line and its samples read back into its
// register. A failed import shows why and leaves no window.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

#include "modules/files/csvImport.h"
#include "modules/files/csvItems.h"
#include "modules/files/exportCsv.h"

namespace vdk {

class Items;
class Lang;
class Messages;
class Swp;

// The model type of a sweep CSV once it is read (a dataset).
inline constexpr int16_t kCsvModelDataset = 18;
// The content source of the windows the import opens.
inline constexpr int16_t kCsvWindowSource = 2;

class CsvSweepImport {
 public:
  CsvSweepImport(Swp& swp, Items& items, const Lang& lang, Messages& msg, CsvSweepLibrary& lib);

  // The program's services; an empty one does nothing (or answers false / 0).
  std::function<bool()> checkLibrary;                   // the sweep library loads
  std::function<void(int16_t modelType)> setModelType;  // the current model type
  std::function<void(int16_t modelType, const QString& file)> openEditor;  // a table CSV
  std::function<int16_t()> newWindow;  // an empty sweep window with its first sweep; 0 none
  std::function<void(int16_t winId)> closeWindow;
  // Title, show and draw, normal state, to the front, not modified; false when the window is
  // gone afterwards.
  std::function<bool(int16_t winId, const QString& title)> showWindow;
  std::function<void(int16_t rgId)> setYScales;
  std::function<void(int16_t winId)> initPlotScales;
  std::function<void(int16_t fmId, int16_t rgId, int16_t swId)> initWindowTexts;
  // Recomputes an echo pattern's trace from its levels.
  std::function<void(int16_t rgId)> updateEchoPattern;

  // True only when a sweep CSV was read and its window shown.
  bool ImportCsvFile(const QString& fileName, bool openTables);
  bool ImportTxtFile(const QString& fileName) { return ImportCsvFile(fileName, false); }
  // The same over bytes already read (`name`: the file's name for messages and the title).
  bool ImportCsvBytes(const QByteArray& bytes, const QString& name, const QString& path,
                      bool openTables);

  // The sample readers: (columns, register) -> true when the block was read.
  bool CsvReadTraceSamples(const CsvSweepColumns& c, int16_t rgId);
  bool CsvReadDvbTraces(const CsvSweepColumns& c, int16_t rgId);
  bool CsvReadConstellation(const CsvSweepColumns& c, int16_t rgId);
  bool CsvReadEchoPattern(const CsvSweepColumns& c, int16_t rgId);
  // The cdma2000 code-domain power and channel tables into the register's code entries; a code
  // number outside the 128 entries is bad sample data.
  bool CsvReadCdpTable(const CsvSweepColumns& c, int16_t rgId);
  bool CsvReadCdmaChannelTable(const CsvSweepColumns& c, int16_t rgId);
  // The x unit from the column header's bracketed unit ("Hz", "s", "m", "F").
  void CsvSetSamplesXUnit(int16_t rgId, const QString& header);

 private:
  bool CsvCreateSweeps(int count, int16_t winId);
  bool CsvReadSweeps(const QByteArray& bytes, char separator, int16_t winId, const QString& name);
  bool CsvReadSweepSettings(const CsvSweepColumns& c, int16_t rgId, const QString& name,
                            class CsvItemReader& reader);
  bool CsvReadSamples(const CsvSweepColumns& c, int16_t rgId);
  void CsvFinishSweep(int sweepNumber, int16_t swId, int16_t winId);
  // A new block of 1201 doubles: the values, then missing values.
  GenElems TraceBlock(const std::vector<double>& values);
  // Puts a new block into a series, freeing the one it held.
  void Install(SwpYserie& series, GenElems block, int32_t count);

  Swp& swp_;
  Items& items_;
  const Lang& lang_;
  Messages& msg_;
  CsvSweepLibrary& lib_;
  // The sweep being read took its samples as trace rows, whose x column is checked.
  bool traceRowsRead_ = false;
  // The item rows' label texts, kept from one import to the next.
  CsvItemLabels labels_;
};

}  // namespace vdk
