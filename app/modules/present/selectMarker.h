// The marker dialog's logic ("Select Markers"): the six marker slots of the active window, the
// sweep the searches run on, the searches (peak, next peak, minimum, all markers to peak), the
// limited search range and the marker modes (noise marker, n dB down, network-analyzer readout
// with its reference impedance, TV marker mode). Every action writes the window's first register
// at once and redraws; Refresh rebuilds the view the form mirrors, applying the slot rules that
// keep markers and delta markers consistent. Cancel puts back the marker record of the opening.
#pragma once

#include <medax/records.h>

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>

namespace vdk {

class Lang;
class MarkerDialogLibrary;
class Present;
class Regional;
class Register;
class Swp;
namespace strings {
class Strings;
}

class SelectMarker {
 public:
  // What the form shows; arrays are indexed by slot or trace box number (index 0 unused).
  struct View {
    bool traceFrame = false;
    std::array<bool, 5> traceShown{}, traceEnabled{};
    int highlighted = 0;
    std::array<bool, 7> marker{}, delta{}, deltaEnabled{}, option{};
    int selected = 0;
    bool searches = false;  // Peak, Next Peak, Minimum, All Markers To Peak
    bool minShown = true, allDeltaOffShown = true, limitFrameShown = true;
    bool limitEnabled = false, limitChecked = false, rangeEnabled = false;
    QStringList unitItems;
    QString startText, startUnit, stopText, stopUnit;
    bool noiseFrame = false;
    QStringList noiseItems;
    QString noiseText;
    bool ndbFrame = false, ndbChecked = false;
    QString ndbText;
    bool markerModeFrame = false;
    QStringList markerModeItems;
    QString markerModeText;
    bool dvbFrame = false;
    QStringList dvbItems;
    QString dvbText;
    QStringList impedanceUnits;
    QString impedanceText, impedanceUnit;
  };

  SelectMarker(Swp& swp, Present& present, const Lang& lang, const strings::Strings& str,
               const Regional& regional, MarkerDialogLibrary& lib);

  const View& view() const { return v_; }
  int16_t WinId() const;

  void Load();
  // Activation and every action's end.
  void Refresh();

  // ---- slots ---------------------------------------------------------------------------------
  void MarkerBox(int slot, bool checked);
  void DeltaBox(int slot, bool checked);
  void AllMarkersOff();
  void AllDeltasOff();
  void SelectTrace(int box);
  void SelectOption(int slot);
  void Restore();
  void Cancel();
  void Close();
  // Help: a pending search-range edit is dropped first.
  void Help();

  // ---- searches and search range --------------------------------------------------------------
  void Search(int16_t kind);
  void AllToPeak();
  void LimitSearch(bool checked);
  void StartEdited(const QString& text);
  void StopEdited(const QString& text);
  // The typed text taken over in the unit item shown (focus leaving the box or a unit chosen).
  void TakeStart(const QString& unitItem);
  void TakeStop(const QString& unitItem);
  void StepStart(int16_t steps);
  void StepStop(int16_t steps);
  // A number text read in a unit item made of a prefix and the base unit; 0 for no number.
  double ParseXValue(const QString& number, const QString& baseUnit, const QString& unitItem) const;

  // ---- marker modes ----------------------------------------------------------------------------
  void NoiseMarker(const QString& text);
  void NdbBox(bool checked);
  void NdbText(const QString& text);
  void NdbStep(int16_t step);
  void MarkerMode(const QString& text);
  void DvbMarkerMode(const QString& text);
  // The impedance as typed (the number and the unit item shown).
  void ImpedanceText(const QString& text) { v_.impedanceText = text; }
  void ImpedanceStep(int16_t step);
  void ImpedanceValidate();
  void ImpedanceUnit(const QString& unitItem);
  // Limits and rounds Z (Ohm) and shows it; a changed value is stored.
  void SetImpedance(double& z);

 private:
  Register* first();
  Register* active();
  int16_t fmId() const;
  void redraw(bool full);
  void initDialog();
  void showTraceBoxes();
  bool applySlotRules();
  void markerRule(int slot, bool checked);
  void deltaRule(int slot, bool checked);
  double traceSearch(int slot, int16_t kind);
  double echoSearch(int slot, int16_t kind);
  bool searchStart();
  void take(bool start, const QString& unitItem);
  void step(bool start, int16_t steps);
  void checkSearchRange();
  void showXValue(double value, QString& text, QString& unit) const;
  void fillUnitLists();
  void showMarkerModes();
  void showDvbMarkerMode(uint8_t mode);
  bool dvbMarkerModeApplies();
  std::optional<double> typedImpedance(const QString& unitItem) const;

  Swp& swp_;
  Present& present_;
  const Lang& lang_;
  const strings::Strings& str_;
  const Regional& regional_;
  MarkerDialogLibrary& lib_;
  View v_;
  SwpSuMarkerSettings saved_{};
  bool refreshing_ = false;
  bool initializing_ = false;
  bool startEdited_ = false;
  bool stopEdited_ = false;
  bool merKSeen_ = false;
};

}  // namespace vdk
