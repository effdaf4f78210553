// Copying a loaded dataset into the registers and sweeps of a window, trace by trace (shared by
// every loader of a dataset), and fetching the instrument's active dataset into a sweep window.
#pragma once

#include <QString>
#include <cstdint>

namespace vdk {

class Lang;
class Swp;

// What copying a loaded dataset reads of it: the settings and results of one trace into a
// register (the dataset library's status, 0 on success), and which traces it shows.
class DatasetReader {
 public:
  virtual ~DatasetReader() = default;
  virtual int16_t DvGetDatasetSettings(int16_t rgId, int16_t trace) = 0;
  // `complete` receives the library's flag: the trace is complete.
  virtual int16_t DvGetDatasetResults(int16_t rgId, int16_t firstRead, int16_t& complete,
                                      int16_t trace) = 0;
  // 1 when trace 0 to 3 is shown.
  virtual int16_t DatasetIsTraceEnabled(int16_t& status, int16_t trace) = 0;
  // 1 for a network-analyzer dataset that shows two traces.
  virtual int16_t DatasetIsDualTraceEnabled() = 0;
};

// Copies the loaded dataset into the window from the sweep and register given (both advanced as
// sweeps are added); titles the sweeps "Sweep" or "Sweep (Tn)". Stops at the first failing
// status. Sweeps of the window after the last one filled are freed.
void SwCopyDatasetToSweeps(Swp& swp, const Lang& lang, DatasetReader& reader, bool& firstComplete,
                           bool& secondComplete, int16_t& rgId, int16_t& swId, int16_t winId,
                           bool keep, int16_t& status);

}  // namespace vdk
