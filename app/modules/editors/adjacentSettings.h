// The adjacent-channel settings dialog of a channel-power standard, without widgets: it edits the
// shared record in place (every accepted entry is stored at once and the record brought into its
// ranges), shows each field's text, and puts back the record it was opened with on Cancel.
#pragma once

#include <QString>

#include "modules/editors/editorGeneral.h"
#include "modules/editors/tableFiles.h"

namespace vdk {

enum class AdjBox : uint8_t {
  Count,         // TbNofAdjChannels
  TxBandwidth,   // TbBandwidthTx
  AdjBandwidth,  // TbBandwidthAdj(0 … 11)
  TxSpacing,     // TbSpacingTx(0 … 10)
  AdjSpacing,    // TbSpacingAdj(0 … 11)
  AbsLimit,      // TbAbsLimit(0 … 11)
  RelLimit,      // TbRelLimit(0 … 11)
};
// How many boxes of a kind the dialog has.
int AdjBoxCount(AdjBox box);

class AdjacentSettings {
 public:
  // Keeps a copy of the record as it is, then brings the record into its ranges.
  explicit AdjacentSettings(EgAdjacentRecord& rec);

  // A box that is left: an empty text changes nothing; a text that is no number is refused
  // with 10454 (the record unchanged); a number is stored by the box's rule. A new bandwidth or
  // spacing is copied to the channels after it as well.
  EgCheck Validate(AdjBox box, int index, const QString& text);
  void SetAbsEnabled(int index, bool on);
  void SetRelEnabled(int index, bool on);
  // Puts back the record as it was when the dialog opened.
  void Cancel();

  // The text a box shows: the count as a whole number, bandwidths and spacings in engineering
  // form, limits with one decimal.
  QString Text(AdjBox box, int index, const QString& decimalSep) const;
  const EgAdjacentRecord& record() const { return rec_; }

 private:
  EgAdjacentRecord& rec_;
  EgAdjacentRecord copy_;
};

}  // namespace vdk
