/*
 * Turns the texts of the adjacent-channel boxes into fields of the caller's record and the fields
 * back into texts. Validate parses and stores an entry, then lets EgAcpLimit adjust the whole
 * record, except after the absolute and relative limits, which are bounded on the spot. Text reads
 * the record directly, so after an entry the boxes should be refreshed from it to show the
 * adjusted values. The record is held by reference and must outlive the object.
 */
#include "modules/editors/adjacentSettings.h"

#include <cmath>

#include "modules/shell/general.h"
#include "modules/shell/numberText.h"
#include "modules/shell/strings.h"

namespace vdk {

// Also the index bound for Validate and Text, so it must not exceed the length of the arrays they
// access.
int AdjBoxCount(AdjBox box) {
  switch (box) {
    case AdjBox::Count:
    case AdjBox::TxBandwidth:
      return 1;
    case AdjBox::TxSpacing:
      return 11;
    default:
      return 12;
  }
}

// The copy is made in the initialiser list, before the body limits the record, so Cancel brings
// back even values that were out of range.
AdjacentSettings::AdjacentSettings(EgAdjacentRecord& rec) : rec_(rec), copy_(rec) {
  EgAcpLimit(rec_);
}

EgCheck AdjacentSettings::Validate(AdjBox box, int index, const QString& text) {
  if (text.isEmpty()) return {};
  const auto number = EgTextToNumber(text);
  if (!number) return EgCheck::Fail(10454, {}, index);  // "Only numeric input allowed ..."
  if (index < 0 || index >= AdjBoxCount(box)) return {};
  const double v = *number;
  const size_t i = size_t(index);
  using general::GnlLimitDouble;
  switch (box) {
    // Limiting to -1 … 13 first keeps the cast to int16_t within range for a huge entry; 2.5 is
    // stored as 2 and 3.5 as 4.
    case AdjBox::Count:
      // Halves to the even neighbour; the count is then limited to 0 … 12.
      rec_.NofAdjChannels = static_cast<int16_t>(std::nearbyint(GnlLimitDouble(v, -1, 13)));
      break;
    case AdjBox::TxBandwidth:
      rec_.TxChannelBandwidth = v;
      break;
    case AdjBox::AdjBandwidth:
      // Only a changed value spreads. Leaving box 3 untouched must not overwrite channels 4 to 11,
      // which may have values of their own.
      if (v != rec_.AdjChannelBandwidth[i])
        for (size_t j = i; j < 12; ++j) rec_.AdjChannelBandwidth[j] = v;
      break;
    case AdjBox::TxSpacing: {
      const double s = GnlLimitDouble(v, rec_.TxChannelBandwidth, 2E9);
      if (s != rec_.TxChannelSpacing[i])
        for (size_t j = i; j < 11; ++j) rec_.TxChannelSpacing[j] = s;
      break;
    }
    // The minimum spacing depends on the channel, so the value is limited anew for each one and
    // the copies may differ.
    case AdjBox::AdjSpacing:
      if (v != rec_.AdjChannelSpacing[i])
        for (size_t j = i; j < 12; ++j)
          rec_.AdjChannelSpacing[j] = GnlLimitDouble(v, EgAcpMinSpacing(rec_, int(j)), 2E9);
      break;
    case AdjBox::AbsLimit:
      rec_.AdjChannelAbsLimit[i] = GnlLimitDouble(v, -500, 500);
      return {};
    case AdjBox::RelLimit:
      rec_.AdjChannelRelLimit[i] = GnlLimitDouble(v, -500, 500);
      return {};
  }
  EgAcpLimit(rec_);
  return {};
}

void AdjacentSettings::SetAbsEnabled(int index, bool on) {
  if (index >= 0 && index < 12) rec_.AdjChannelAbsLimitEnabled[size_t(index)] = on ? 1 : 0;
}

void AdjacentSettings::SetRelEnabled(int index, bool on) {
  if (index >= 0 && index < 12) rec_.AdjChannelRelLimitEnabled[size_t(index)] = on ? 1 : 0;
}

void AdjacentSettings::Cancel() {
  rec_ = copy_;
}

QString AdjacentSettings::Text(AdjBox box, int index, const QString& decimalSep) const {
  if (index < 0 || index >= AdjBoxCount(box)) return {};
  const size_t i = size_t(index);
  const auto eng = [&](double v) { return EgFormatEngineering(v, 6, decimalSep); };
  const auto limit = [&](double v) {
    return strings::FormatMask(v, QStringLiteral("#0.0"), decimalSep);
  };
  switch (box) {
    case AdjBox::Count:
      return QString::number(rec_.NofAdjChannels);
    case AdjBox::TxBandwidth:
      return eng(rec_.TxChannelBandwidth);
    case AdjBox::AdjBandwidth:
      return eng(rec_.AdjChannelBandwidth[i]);
    case AdjBox::TxSpacing:
      return eng(rec_.TxChannelSpacing[i]);
    case AdjBox::AdjSpacing:
      return eng(rec_.AdjChannelSpacing[i]);
    case AdjBox::AbsLimit:
      return limit(rec_.AdjChannelAbsLimit[i]);
    case AdjBox::RelLimit:
      return limit(rec_.AdjChannelRelLimit[i]);
  }
  return {};
}

}  // namespace vdk
