// Sweep-window files (.swp): a sweep window with every sweep and both register sets of each
// (the shown records and the memory copy) written through the dataset library's one sweep-window
// document, and read back into a new sweep window. The per-sweep copies are shared with the drag
// and drop of sweeps.
//
// The library keeps four slots (0 to 3), each with a plot record and two copies of the register
// records: copy 0 the register's own records, copy 1 its memory copy (Register::mem). The
// records are the library's own, so they are handed over as they are.
#pragma once

#include <QString>
#include <array>
#include <bitset>
#include <cstdint>
#include <functional>

#include "modules/sweep/swp.h"

namespace vdk {

class Libraries;
class Messages;
class Project;
class Windows;

// The settings records of a register exchanged with the document, in the order of their
// exchange: X(name of the library's call, register record).
#define VDK_SWEEP_FILE_SETTINGS(X)                \
  X(SuAdminSettings, RgAdminSettings)             \
  X(SuFrequencySettings, RgFrequencySettings)     \
  X(SuAmplitudeSettings, RgAmplitudeSettings)     \
  X(SuBandwidthSettings, RgBandwidthSettings)     \
  X(SuSweepSettings, RgSweepSettings)             \
  X(SuTraceSettings, RgTraceSettings)             \
  X(SuLineSettings, RgLineSettings)               \
  X(SuMeasurementSettings, RgMeasurementSettings) \
  X(SuMarkerSettings, RgMarkerSettings)           \
  X(SuPowerMeterSettings, RgPowerMeterSettings)   \
  X(SuDvbSettings, RgDvbSettings)                 \
  X(SuGPSSettings, RgGPSSettings)                 \
  X(SuWCDMASettings, RgWCDMASettings)             \
  X(SuACPACLRSettings, RgAcpAclrSettings)         \
  X(SuSEMSettings, RgSEMSettings)                 \
  X(SuChannelAnalysisTraceSettings, RgChannelAnalysisTraceSettings)
// The result records, in the order of their exchange.
#define VDK_SWEEP_FILE_RESULTS(X)                           \
  X(MtChannelPowerDob, RgChannelPowerDob)                   \
  X(MtOccupiedBwDob, RgOccupiedBwDob)                       \
  X(MtTdmaPowerDob, RgTdmaPowerDob)                         \
  X(MtACPACLRDob, RgAcpAclrDob)                             \
  X(MtShoulderAttenuationDob, RgShoulderAttenuationDob)     \
  X(MtCarrierNoiseDob, RgCarrierNoiseDob)                   \
  X(MtCableLossDob, RgCableLossDob)                         \
  X(MtMarkerDob, RgMarkerDob)                               \
  X(MtLimitLineDob, RgLimitLineDob)                         \
  X(MtElectricalCableLengthDob, RgElectricalCableLengthDob) \
  X(MtPowerMeterDob, RgPowerMeterDob)                       \
  X(MtVectorVoltMeterDob, RgVectorVoltMeterDob)             \
  X(MtDvbDob, RgDvbDob)                                     \
  X(MtDvbEchoPattern, RgDvbEchoPattern)                     \
  X(MtWCDMADob, RgWCDMADob)                                 \
  X(MtSEMDob, RgSEMDob)                                     \
  X(MtHarmonicDistortionDob, RgHarmonicDistortionDob)       \
  X(MtAMModulationDepthDob, RgAMModulationDepthDob)         \
  X(MtMpegDob, RgMpegDob)
// Every exchanged record: the settings, the register header, the results. The CDMA2000 records
// and the MPEG decoder settings are not exchanged.
#define VDK_SWEEP_FILE_RECORDS(X) \
  VDK_SWEEP_FILE_SETTINGS(X)      \
  X(SwRg, SwRgTab)                \
  VDK_SWEEP_FILE_RESULTS(X)

enum class SwfRecord : int16_t {
#define VDK_SWF_ENUM(call, field) call,
  VDK_SWEEP_FILE_RECORDS(VDK_SWF_ENUM)
#undef VDK_SWF_ENUM
      Count
};

// The library's sweep-window document. Every call writes 0 or a failure code into `status`;
// the callers run a call only while the status is 0.
class SweepFileLibrary {
 public:
  virtual ~SweepFileLibrary() = default;
  // Empties the document (block handles in it are dropped, not freed).
  virtual void Init() = 0;
  virtual void SaveFile(int16_t& status, const QString& path) = 0;
  virtual void LoadFile(int16_t& status, const QString& path) = 0;
  virtual void SetWin(int16_t& status, const SwpWin& record) = 0;
  virtual void GetWin(int16_t& status, SwpWin& record) = 0;
  virtual void SetSwWin(int16_t& status, const SwpSwWin& record) = 0;
  virtual void GetSwWin(int16_t& status, SwpSwWin& record) = 0;
  virtual void SetSwPlot(int16_t& status, int16_t slot, const SwpSwPlot& record) = 0;
  virtual void GetSwPlot(int16_t& status, int16_t slot, SwpSwPlot& record) = 0;
  // One record of a register set into or out of a slot's copy.
  virtual void Set(int16_t& status, SwfRecord record, int16_t slot, int16_t copy,
                   const RegisterRecords& from) = 0;
  virtual void Get(int16_t& status, SwfRecord record, int16_t slot, int16_t copy,
                   RegisterRecords& into) = 0;
  // The drag block of slot 0 (mode 1) or slots 0 and 1 (mode 2): its length, then its bytes.
  virtual void CreateDragDropData(int16_t& status, int32_t& length, int16_t mode) = 0;
  virtual void GetDragDropData(int16_t& status, uint8_t* block, int32_t length, int16_t mode) = 0;
  // Reads a dropped block into the slots; `mode` receives its first byte.
  virtual void SetDragDropData(int16_t& status, const uint8_t* block, int32_t length,
                               int16_t& mode) = 0;
  // The system's reason (an errno value) why the last SaveFile failed; 0 when none is known.
  virtual int saveError() const { return 0; }
};

// The dataset library medax; a library that cannot be bound fails every call with status 1.
class MedaxSweepFile : public SweepFileLibrary {
 public:
  explicit MedaxSweepFile(Libraries& libs) : libs_(libs) {}
  void Init() override;
  void SaveFile(int16_t& status, const QString& path) override;
  int saveError() const override { return saveError_; }
  void LoadFile(int16_t& status, const QString& path) override;
  void SetWin(int16_t& status, const SwpWin& record) override;
  void GetWin(int16_t& status, SwpWin& record) override;
  void SetSwWin(int16_t& status, const SwpSwWin& record) override;
  void GetSwWin(int16_t& status, SwpSwWin& record) override;
  void SetSwPlot(int16_t& status, int16_t slot, const SwpSwPlot& record) override;
  void GetSwPlot(int16_t& status, int16_t slot, SwpSwPlot& record) override;
  void Set(int16_t& status, SwfRecord record, int16_t slot, int16_t copy,
           const RegisterRecords& from) override;
  void Get(int16_t& status, SwfRecord record, int16_t slot, int16_t copy,
           RegisterRecords& into) override;
  void CreateDragDropData(int16_t& status, int32_t& length, int16_t mode) override;
  void GetDragDropData(int16_t& status, uint8_t* block, int32_t length, int16_t mode) override;
  void SetDragDropData(int16_t& status, const uint8_t* block, int32_t length,
                       int16_t& mode) override;

 private:
  Libraries& libs_;
  int saveError_ = 0;
};

// Which sample-block carrying records (the register header, the emission-mask results) of each
// slot and copy have been read out of the document: those blocks belong to a register.
struct SwfTaken {
  // [slot][copy]: bit 0 the register header, bit 1 the emission-mask results.
  std::array<std::array<std::bitset<2>, 2>, 4> taken{};
};

// Puts both copies of a register into a slot of the document; the first failing status, 0 when
// every call succeeded.
int16_t CopyWindowToSweepFile(SweepFileLibrary& lib, const Register& reg, int16_t slot);
// Takes both copies of a slot into the register (whose blocks are freed first) and ties it to
// the sweep; the first failing status. A 32-bit channel number of -1 takes the 16-bit one in
// both copies.
int16_t CopySweepFileToWindow(SweepFileLibrary& lib, Register& reg, int16_t slot, int16_t rgId,
                              int16_t swId, SwfTaken& taken);
// Frees the blocks of the document's records that were not taken (after a load or a drop,
// also a failed one).
void SwfFreeUntaken(SweepFileLibrary& lib, SampleBlocks& blocks, const SwfTaken& taken);

class SweepFiles {
 public:
  SweepFiles(Swp& swp, Windows& win, Messages& msg, Project& prj, SweepFileLibrary& lib,
             SampleBlocks& blocks);

  // Whether the sweep drawing library can be loaded (the check reports a missing one).
  std::function<bool()> sweepLibraryPresent;
  // The stored description into the window's description box.
  std::function<void(int16_t winId)> loadDescription;

  // Writes the window into `path`; on a failure 10444 with `shownName` (by default the path's
  // file name) and false. The window is then marked not modified. With `refused`, a failure
  // the system gave a reason for (a full disk) shows nothing: its errno value goes there.
  bool SweepFileSave(const QString& path, int16_t winId, const QString& shownName = {},
                     int* refused = nullptr);
  // Reads a sweep-window file into a new sweep window and shows it; on a failure 10443 with the
  // file's name, no window left behind, and false. While a remote command runs, the window's
  // picture goes to the clipboard and the window is closed.
  bool SweepFileLoad(const QString& path);

 private:
  int16_t load(const QString& path, int16_t& winId);

  Swp& swp_;
  Windows& win_;
  Messages& msg_;
  Project& prj_;
  SweepFileLibrary& lib_;
  SampleBlocks& blocks_;
};

}  // namespace vdk
