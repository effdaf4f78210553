// What the marker dialogs ask of the dataset library: the marker searches on a register's trace
// and echo pattern, and the TV marker conversions of MER(k) measurements.
#pragma once

#include <medax/records.h>

#include <cstdint>

namespace vdk {

class Libraries;
class Register;

// The TV figures a MER(k) marker conversion needs, taken from a register.
struct MerKFigures {
  int16_t bins = 0;  // the carrier figure, rounded
  int16_t points = 631;
  int16_t fftMode = 0;
  double span = 0, centre = 0, offset = 0;
};
MerKFigures SwMerKFigures(const Register& r);

// Search kinds.
inline constexpr int16_t kSearchPeak = 0;
inline constexpr int16_t kSearchNextPeak = 1;
inline constexpr int16_t kSearchMinimum = 2;

class MarkerDialogLibrary {
 public:
  virtual ~MarkerDialogLibrary() = default;
  // Slot 0 to 5 of `settings` searched on `rg`; a slot that is off keeps its position.
  virtual double MarkerGetPosition(const SwpSwRg& rg, int16_t slot,
                                   const SwpSuMarkerSettings& settings, int16_t kind,
                                   double threshold) = 0;
  virtual double MarkerGetDvbMerKPosition(double x, const SwpSwRg& rg, int16_t kind) = 0;
  // Microseconds in and out.
  virtual double MarkerGetDvbPosition(double x, const SwpMtDvbEchoPattern& echo,
                                      const SwpSuDvbSettings& settings, int16_t kind) = 0;
  virtual double DvbSecondsTo(double seconds, int16_t unit) = 0;
  virtual double MarkerTypeToAbsoluteFreq(int16_t type, double value, const MerKFigures& f) = 0;
  virtual double AbsoluteFreqToMarkerType(int16_t type, double frequency, const MerKFigures& f) = 0;
};

// The dataset library bound at run time; an unbound library answers the missing value.
class MedaxMarkerDialogLibrary : public MarkerDialogLibrary {
 public:
  explicit MedaxMarkerDialogLibrary(Libraries& libs) : libs_(libs) {}
  double MarkerGetPosition(const SwpSwRg& rg, int16_t slot, const SwpSuMarkerSettings& settings,
                           int16_t kind, double threshold) override;
  double MarkerGetDvbMerKPosition(double x, const SwpSwRg& rg, int16_t kind) override;
  double MarkerGetDvbPosition(double x, const SwpMtDvbEchoPattern& echo,
                              const SwpSuDvbSettings& settings, int16_t kind) override;
  double DvbSecondsTo(double seconds, int16_t unit) override;
  double MarkerTypeToAbsoluteFreq(int16_t type, double value, const MerKFigures& f) override;
  double AbsoluteFreqToMarkerType(int16_t type, double frequency, const MerKFigures& f) override;

 private:
  Libraries& libs_;
};

}  // namespace vdk
