// Reading a dataset file into a sweep window's model: a window slot without a form, its sweeps
// and registers filled trace by trace from the dataset library, the library's dataset unloaded on
// every path; and the copy of one trace's settings and results into a register.
#pragma once

#include <medax/records.h>

#include <QString>
#include <cstdint>
#include <functional>

#include "modules/instrument/previewData.h"
#include "modules/sweep/displaySweep.h"
#include "modules/sweep/swp.h"

namespace vdk {

class Lang;
class Libraries;
class Messages;
class Project;
class Swp;
class Windows;

// The record getters of the dataset library in the order the copy calls them:
// X(getter, register record, takes the trace index).
#define VDK_DV_SETTINGS_GETTERS(X)                                                 \
  X(DatasetGetAdminSettings, RgAdminSettings, false)                               \
  X(DatasetGetFrequencySettings, RgFrequencySettings, false)                       \
  X(DatasetGetAmplitudeSettings, RgAmplitudeSettings, true)                        \
  X(DatasetGetBandwidthSettings, RgBandwidthSettings, false)                       \
  X(DatasetGetSweepSettings, RgSweepSettings, false)                               \
  X(DatasetGetTraceSettings, RgTraceSettings, true)                                \
  X(DatasetGetLineSettings, RgLineSettings, true)                                  \
  X(DatasetGetMeasurementSettings, RgMeasurementSettings, true)                    \
  X(DatasetGetMarkerSettings, RgMarkerSettings, false)                             \
  X(DatasetGetPowerMeterSettings, RgPowerMeterSettings, false)                     \
  X(DatasetGetDvbSettings, RgDvbSettings, false)                                   \
  X(DatasetGetDvbSpectrumSettings, RgDvbSettings, false)                           \
  X(DatasetGetChannelAnalysisTraceSettings, RgChannelAnalysisTraceSettings, false) \
  X(DatasetGetDvbMpegDecoderSettings, RgDvbMpegDecoderSettings, false)             \
  X(DatasetGetGPSSettings, RgGPSSettings, false)                                   \
  X(DatasetGetACPACLRSettings, RgAcpAclrSettings, false)                           \
  X(DatasetGetSEMSettings, RgSEMSettings, false)                                   \
  X(DatasetGetWCDMASettings, RgWCDMASettings, false)                               \
  X(DatasetGetCDMA2000Settings, RgCDMA2000Settings, false)
#define VDK_DV_RESULT_GETTERS(X)                                          \
  X(DatasetGetChannelPowerDob, RgChannelPowerDob, true)                   \
  X(DatasetGetOccupiedBwDob, RgOccupiedBwDob, true)                       \
  X(DatasetGetTdmaPowerDob, RgTdmaPowerDob, true)                         \
  X(DatasetGetACPACLRDob, RgAcpAclrDob, true)                             \
  X(DatasetGetShoulderAttenuationDob, RgShoulderAttenuationDob, true)     \
  X(DatasetGetCarrierNoiseDob, RgCarrierNoiseDob, true)                   \
  X(DatasetGetCableLossDob, RgCableLossDob, true)                         \
  X(DatasetGetMarkerDob, RgMarkerDob, true)                               \
  X(DatasetGetLimitLineDob, RgLimitLineDob, true)                         \
  X(DatasetGetElectricalCableLengthDob, RgElectricalCableLengthDob, true) \
  X(DatasetGetPowerMeterDob, RgPowerMeterDob, true)                       \
  X(DatasetGetVectorVoltMeterDob, RgVectorVoltMeterDob, true)             \
  X(DatasetGetDvbDob, RgDvbDob, true)                                     \
  X(DatasetGetDvbMpegDecoderDob, RgMpegDob, true)                         \
  X(DatasetGetSEMDob, RgSEMDob, false)                                    \
  X(DatasetGetHarmonicDistortionDob, RgHarmonicDistortionDob, false)      \
  X(DatasetGetAMModulationDepthDob, RgAMModulationDepthDob, false)        \
  X(DatasetGetWCDMADob, RgWCDMADob, false)                                \
  X(DatasetGetCDMA2000Dob, RgCDMA2000Dob, false)

enum class DvGetter : int {
#define VDK_DV_ENUM(getter, record, trace) getter,
  VDK_DV_SETTINGS_GETTERS(VDK_DV_ENUM) VDK_DV_RESULT_GETTERS(VDK_DV_ENUM)
#undef VDK_DV_ENUM
};
const char* DvGetterName(DvGetter g);

// The dataset library as the reading calls it (the program binds medax).
class DatasetLibrary {
 public:
  virtual ~DatasetLibrary() = default;
  virtual void LoadFile(int16_t& status, const QString& path) = 0;
  virtual void UnloadFile() = 0;
  virtual int16_t IsTraceEnabled(int16_t& status, int16_t trace) = 0;
  virtual int16_t IsDualTraceEnabled() = 0;
  // One record of the register from the loaded dataset (the trace index where the getter takes
  // one); the status as the library leaves it.
  virtual void Get(DvGetter getter, int16_t& status, int16_t trace, Register& r) = 0;
  virtual void GetTraces(int16_t& status, int16_t firstRead, int16_t& traces, uint8_t mode,
                         int16_t expected, int16_t trace, SwpSwRg& rg) = 0;
  virtual void GetDvbEchoPattern(int16_t& status, SwpMtDvbEchoPattern& first,
                                 SwpMtDvbEchoPattern& second) = 0;
  virtual void UpdateDvbEchoPattern(int16_t& status, SwpMtDvbEchoPattern& echo,
                                    SwpSuDvbSettings& dvb, SwpSwRg& rg, int16_t mode) = 0;
  virtual void GetPhaseGD(int16_t& status, SwpSwRg& rg) = 0;
  virtual void GetPhaseGDPeakToPeak(SwpSwRg& rg, double& amplitude, double& phaseGd) = 0;
};

// The dataset library medax.
class MedaxDatasetLibrary : public DatasetLibrary {
 public:
  explicit MedaxDatasetLibrary(Libraries& libs) : libs_(libs) {}
  void LoadFile(int16_t& status, const QString& path) override;
  void UnloadFile() override;
  int16_t IsTraceEnabled(int16_t& status, int16_t trace) override;
  int16_t IsDualTraceEnabled() override;
  void Get(DvGetter getter, int16_t& status, int16_t trace, Register& r) override;
  void GetTraces(int16_t& status, int16_t firstRead, int16_t& traces, uint8_t mode,
                 int16_t expected, int16_t trace, SwpSwRg& rg) override;
  void GetDvbEchoPattern(int16_t& status, SwpMtDvbEchoPattern& first,
                         SwpMtDvbEchoPattern& second) override;
  void UpdateDvbEchoPattern(int16_t& status, SwpMtDvbEchoPattern& echo, SwpSuDvbSettings& dvb,
                            SwpSwRg& rg, int16_t mode) override;
  void GetPhaseGD(int16_t& status, SwpSwRg& rg) override;
  void GetPhaseGDPeakToPeak(SwpSwRg& rg, double& amplitude, double& phaseGd) override;

 private:
  Libraries& libs_;
};

class DatasetViewer : public DatasetReader {
 public:
  DatasetViewer(Swp& swp, Windows& win, Messages& msg, const Project& prj, const Lang& lang,
                DatasetLibrary& lib);

  // Whether the sweep drawing library can be loaded (the check reports a missing one).
  std::function<bool()> sweepLibraryPresent;
  // The family code of the instrument identified last (0 before any connection).
  std::function<int16_t()> familyCode;

  // Reads the file into a new window slot (-1) or into the slot of `winId` after releasing it.
  // On success DvWinId names the slot; on failure the slot is closed and 10398 names the file.
  bool DvReadDataset(const QString& file, int16_t winId);
  int16_t DvGetPreviewWinId();
  int16_t DvGetDatasetSettings(int16_t rgId, int16_t trace) override;
  int16_t DvGetDatasetResults(int16_t rgId, int16_t firstRead, int16_t& complete,
                              int16_t trace) override;
  void DatasetLoadFile(int16_t& status, const QString& path) override;
  void DatasetUnloadFile() override;
  int16_t DatasetIsTraceEnabled(int16_t& status, int16_t trace) override;
  int16_t DatasetIsDualTraceEnabled() override;
  // The y and plot scales of DvWinId's sweeps, their memory copies and the window's family.
  void DvAdaptToDataset();
  // A table preview: each curve resampled onto 1200 points between the first and last x (the
  // record's interpolation), the first as the trace, the second and third as the limit lines of
  // the first register of `winId`, or of a new preview slot for -1 (its id is written back).
  // False, and no slot kept, when the table has no point, the sweep drawing library is missing
  // (its check has said so) or no slot could be had.
  bool DvConvertMultiTraceData(Libraries& libs, const DvPreviewData& data, int16_t& winId);

  int16_t DvWinId = 0;
  int16_t DvPrevActiveWinId = 0;
  // The preview: open from its Load to its Unload; the row of the manager's PC list shown
  // (0-based); 1 while a table preview is prepared or shown.
  bool DvViewerOpen = false;
  int DvListIndex = -1;
  int16_t DvTablePreview = 0;
  QString DvPreviewTitle;  // the table preview's caption
  SwpMtDvbEchoPattern DvEchoPattern{};

 private:
  Swp& swp_;
  Windows& win_;
  Messages& msg_;
  const Project& prj_;
  const Lang& lang_;
  DatasetLibrary& lib_;
};

// The records a memory copy of a read dataset leaves out.
RegisterRecordSet DvRecordsNotInMemory();

}  // namespace vdk
