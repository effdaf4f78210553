// The sweep-settings dialog's logic: how the sweeps of the active window are presented (y unit
// and ranges, network-analyzer format, memory trace, trace math, phase unwrap, limit lines,
// which traces show and which sweep is active, and the TV-analyzer, WCDMA and ACLR display
// choices). Every choice writes the register records at once, recomputes what depends on it and
// redraws; Cancel puts back the records copied at opening, Default the registers' memory copies.
// Refresh builds the view the form mirrors and writes nothing.
#pragma once

#include <medax/records.h>

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "modules/sweep/swp.h"

namespace vdk {

class CommandTable;
class Lang;
class Messages;

// What the dialog asks of the dataset library.
class SweepSettingsLibrary {
 public:
  virtual ~SweepSettingsLibrary() = default;
  virtual double DvbSecondsTo(double seconds, int16_t unit) = 0;
  virtual double DvbToSeconds(double value, int16_t unit) = 0;
  // Recomputes the echo-pattern trace of a register from its settings.
  virtual void UpdateEchoPattern(Register& r) = 0;
  // Reads a limit-line file for its x and y units; false when it cannot be read.
  virtual bool LimitLineUnits(const QString& path, uint8_t& xUnit, uint8_t& yUnit) = 0;
  // Attaches a limit-line file as limit line kind - 1 (kind 2 or 3) of a register: its block of
  // the line settings filled, its series sampled into a block the caller then owns. The status.
  virtual int16_t SetLimitLine(SwpSwRg& rg, int16_t kind, const QString& path, int16_t type,
                               SwpSuLineSettings& line) = 0;
  // Frees a sample block nobody holds any more.
  virtual void FreeSamples(GenElems& block) = 0;
};

class Libraries;
class MedaxSweepSettingsLibrary : public SweepSettingsLibrary {
 public:
  explicit MedaxSweepSettingsLibrary(Libraries& libs) : libs_(libs) {}
  double DvbSecondsTo(double seconds, int16_t unit) override;
  double DvbToSeconds(double value, int16_t unit) override;
  void UpdateEchoPattern(Register& r) override;
  bool LimitLineUnits(const QString& path, uint8_t& xUnit, uint8_t& yUnit) override;
  int16_t SetLimitLine(SwpSwRg& rg, int16_t kind, const QString& path, int16_t type,
                       SwpSuLineSettings& line) override;
  void FreeSamples(GenElems& block) override;

 private:
  Libraries& libs_;
};

// The rows of the trace-parameters frame, in their stacking order.
enum class TraceRow {
  Unit,
  Range,
  PhaseRange,
  VswrRange,
  RhoRange,
  MilliRhoRange,
  CableLossRange,
  GroupDelayRange,
  Display,
  MemTrace,
  Format,
  LimitLine1,
  LimitLine2,
  TraceMath,
  PhaseUnwrap,
  WcdmaDisplay,
  WcdmaPower,
};

// The unit the Unit list shows for a register.
uint8_t SwGetSettingsUnit(const Swp& swp, int16_t rgId);
// The rows a register shows.
std::vector<TraceRow> SwTraceRows(const Swp& swp, int16_t rgId);
bool SwIsLimitUnitCompatible(uint8_t limitUnit, uint8_t measurementUnit);

class SweepSettings {
 public:
  struct List {
    QStringList items;
    QString text;
    bool enabled = true;
  };
  struct Limit {
    bool checked = false, enabled = false, optionsEnabled = false;
    int type = 0;
  };
  struct View {
    bool traceParams = false;
    std::vector<TraceRow> rows;
    List unit, range, phaseRange, vswrRange, rhoRange, milliRhoRange, cableLossRange,
        groupDelayRange, display, format, traceMath, wcdmaDisplay, wcdmaPower;
    bool memEnabled = false, memChecked = false, traceMathEnabled = false, phaseUnwrap = false;
    std::array<Limit, 2> limits{};
    bool traceList = false;
    std::array<bool, 5> rowShown{}, visible{};
    int activeRow = 0;
    bool echoFrame = false, echoDiagram = false;
    List echoDisplay, spanUnit;
    QString centreText, spanText;
    bool caFrame = false, caGroupDelay = false;
    List caAmp, caPhase, caGd;
  };

  // `commands`: what an applied change runs after it (the zoom reset of the active window).
  SweepSettings(Swp& swp, const CommandTable& commands, const Lang& lang, const QString& decimalSep,
                SweepSettingsLibrary& lib, std::function<void(int32_t)> message);
  // Without Close or Cancel the changes are kept, as by Close.
  ~SweepSettings();
  SweepSettings(const SweepSettings&) = delete;
  SweepSettings& operator=(const SweepSettings&) = delete;

  // A message with one argument (the limit-line file that cannot be read).
  std::function<void(int32_t, const QString&)> messageArg;
  // The open-file dialog of limit-line files (default file name, folder): the chosen path, ""
  // when the user cancels.
  std::function<QString(const QString& name, const QString& folder)> askLimitLineFile;
  // The folder last chosen for limit-line files; its owner keeps it for the program run.
  QString* limitLineFolder = nullptr;

  const View& view() const { return v_; }
  int16_t WinId() const { return winId_; }

  // Opening: the copies of the window's records, the view; writes and draws nothing.
  void Begin();
  void Refresh();
  void Cancel();
  // The changes are kept: sample blocks replaced since opening are freed.
  void Close();
  void Default();

  // ---- lists ---------------------------------------------------------------------------------
  void Unit(const QString& text);
  void Range(const QString& text);
  void PhaseRange(const QString& text);
  void VswrRange(const QString& text);
  void RhoRange(const QString& text);
  void MilliRhoRange(const QString& text);
  void CableLossRange(const QString& text);
  void GroupDelayRange(const QString& text);
  void Format(const QString& text);

  // ---- traces --------------------------------------------------------------------------------
  // False when the sweep may not be selected (the phase half of a pair).
  bool SelectRow(int position);
  void Visible(int position, bool on);
  void MemTrace(bool on);
  void TraceMath(const QString& text);
  void PhaseUnwrap(bool on);
  void LimitShow(int index, bool on);
  void LimitType(int index, int type);
  // Select...: a limit-line file chosen, checked against the measurement's units and attached as
  // limit line index + 1 of the active sweep.
  void LoadLimitLine(int index);

  // ---- TV analyzer, WCDMA, ACLR ----------------------------------------------------------------
  void EchoDisplay(const QString& text);
  void SpanUnit(const QString& text);
  // False (nothing stored) when the text is no number.
  bool Centre(const QString& text);
  bool Span(const QString& text);
  void CaAmpRange(const QString& text);
  void CaPhaseRange(const QString& text);
  void CaGdRange(const QString& text);
  void WcdmaPower(const QString& text);
  void WcdmaDisplay(const QString& text);
  void AclrDisplay(const QString& text);

 private:
  // What Cancel gives back: the sweep records and every record of their registers, as they were
  // at opening, and the sweep then active.
  struct SweepCopy {
    int16_t swId = 0;
    SwpSwPlot plot{};
    bool hasRegister = false;
    RegisterRecords records{};
  };
  struct Snapshot {
    int16_t activeSweep = 0;
    std::vector<SweepCopy> sweeps;
  };
  Snapshot takeSnapshot() const;
  void restoreSnapshot(const Snapshot& snapshot);

  Register* active();
  int16_t activeRgId() const;
  int16_t fmId() const;
  std::vector<int16_t> chain() const;
  void redraw(bool full = true);
  // Y scales, plot scales, texts, the dialog, zoom and the picture after a stored change.
  void apply();
  void refreshLists(int16_t rgId);
  void fillUnit(const Register& r, int16_t rgId);
  void fillRange(const Register& r);
  void fillFormat(const Register& r, int16_t rgId);
  void fillTraceList();
  void fillEcho(const Register& r);
  void fillChannelAnalysis(const Register& r);
  void updateEchoPatterns();
  void changeEveryFormat(uint8_t f);
  std::array<SwpSuLimitLine*, 2> limits(Register& r);
  const SweepCopy* copyOf(int16_t swId) const;
  // Frees the limit-line blocks that one side no longer holds: those made since opening
  // (`keepOpening`, Cancel) or those of the opening that were replaced (Close).
  void releaseLimitBlocks(bool keepOpening);
  QString number(double v) const;
  template <class F>
  void eachRegister(F f);

  Swp& swp_;
  const CommandTable& commands_;
  const Lang& lang_;
  QString decimalSep_;
  SweepSettingsLibrary& lib_;
  std::function<void(int32_t)> message_;
  View v_;
  int16_t winId_ = 0;
  bool loading_ = false;
  bool finished_ = true;
  Snapshot opening_;
};

}  // namespace vdk
