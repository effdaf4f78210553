/*
 * Builds the status and CSV texts of a sweep by fetching the texts of each item with vlGetItem and
 * laying them out for the output mode. vlCreateScreenStatus asks vlCreateStatusStr for the whole
 * text, which collects two id lists through the ports and has vlScrAddLine append one line per id
 * to a shared string. The status form pairs the value with that of the next sweep, while the other
 * form passes its fields through CsvQuoteField.
 */
#include "modules/items/statusText.h"

#include <vector>

#include "modules/items/itemDispatch.h"
#include "modules/items/itemsCommon.h"
#include "modules/shell/instrumentMode.h"
#include "modules/shell/lang.h"
#include "modules/shell/services.h"
#include "modules/sweep/rgTests.h"

namespace vdk {
namespace {

constexpr int32_t kTextTvAnalyzer = 10871, kTextSpectrum = 10865;
const QString kLineEnd = QStringLiteral("\r\n");

// The label of a status-form line: TV measurements name the standard "Profile" and the
// occupied bandwidth "OFDM BW".
int32_t StatusLabel(const Register& r, int32_t itemId) {
  const InstrumentMode mode = InstrumentModeOf(r.RgAdminSettings.instrumentMode);
  const bool tvSpectrum = mode == InstrumentMode::Spectrum && r.RgMeasurementSettings.measMode == 5;
  // Only the label is exchanged; the value is still fetched under the original id. 13131 lies
  // beyond the item ids, so it serves as a text number alone.
  if (itemId == 11037 && tvSpectrum) return 11137;
  if (itemId == 10898 && (tvSpectrum || mode == InstrumentMode::Tv)) return 13131;
  return itemId;
}

}  // namespace

QString CsvQuoteField(const QString& field, const QString& separator) {
  // QString::contains answers true for an empty string, so without the isEmpty test an empty
  // separator would quote every field.
  const bool quote = (!separator.isEmpty() && field.contains(separator)) || field.contains('"') ||
                     field.contains('\r') || field.contains('\n');
  if (!quote) return field;
  QString out = field;
  // Inner quotes are doubled before the outer pair is added, so a"b becomes "a""b".
  out.replace(QStringLiteral("\""), QStringLiteral("\"\""));
  return '"' + out + '"';
}

void vlScrAddLine(Items& it, QString& text, int16_t swId, uint8_t outputMode, int32_t itemId,
                  bool autoPrefix, const QString& separator) {
  if (swId <= 0) {
    debug::DbgAssert(false, QStringLiteral("vlScrAddLine"));
    return;
  }
  const SwpSwPlot* plot = it.swp.plot(swId);
  const int16_t rgId = plot ? plot->rgId : int16_t{-1};
  const Register* r = it.reg(rgId);
  if (!r) {
    debug::DbgAssert(false, QStringLiteral("vlCreateStatusStr"));
    return;
  }
  QString label, value, unit;
  vlGetItem(it, rgId, itemId, label, value, unit, autoPrefix, outputMode);
  if (outputMode == kOutputStatus) {
    text += it.text(StatusLabel(*r, itemId)) + QStringLiteral("\t: ") + value + ' ' + unit;
    // Only the immediate successor is added, however long the chain is; 0 means there is none.
    const SwpSwPlot* next = plot->nextSwId != 0 ? it.swp.plot(plot->nextSwId) : nullptr;
    if (next) {
      if (!it.reg(next->rgId)) {
        // The line keeps its first value and still gets its line end.
        debug::DbgAssert(false, QStringLiteral("vlCreateStatusStr"));
      } else {
        vlGetItem(it, next->rgId, itemId, label, value, unit, autoPrefix, kOutputPane);
        text += QStringLiteral("\t: ") + value + ' ' + unit;
      }
    }
    text += kLineEnd;
    return;
  }
  const bool tvSpectrum =
      (InstrumentModeOf(r->RgAdminSettings.instrumentMode) == InstrumentMode::Spectrum &&
       r->RgMeasurementSettings.measMode == 5) ||
      SwIsTvEmissionMask(it.swp, rgId);
  // The comparison is with the displayed text, so it must come before quoting.
  if (value == it.text(kTextTvAnalyzer) && tvSpectrum) value = it.text(kTextSpectrum);
  text += CsvQuoteField(it.text(itemId), separator) + separator + CsvQuoteField(value, separator) +
          separator + CsvQuoteField(unit, separator) + kLineEnd;
}

QString vlCreateStatusStr(Items& it, int16_t swId, uint8_t outputMode, const QString& separator) {
  if (swId <= 0) {
    debug::DbgAssert(false, QStringLiteral("vlCreateStatusStr"));
    return {};
  }
  const bool autoPrefix = outputMode != kOutputCsv;
  const int16_t project = it.lang.programType();
  // Checked before the lists are requested, so other program types cause no port calls.
  if (project < 2 || project > 4) return {};
  const ItemsPort& nb = it.swp.ports().items;
  std::vector<int32_t> setup, results;
  CallIf(nb.SwGetStatusItemLists, swId, static_cast<int16_t>(outputMode), &setup, &results);
  QString text;
  for (int32_t id : setup) vlScrAddLine(it, text, swId, outputMode, id, autoPrefix, separator);
  for (int32_t id : results) vlScrAddLine(it, text, swId, outputMode, id, autoPrefix, separator);
  if (outputMode == kOutputCsv) CallIf(nb.CsvAddMarkerLines, &text, swId, separator);
  // Runs after the marker lines so that the end cut off is that of the whole text.
  if (text.size() > 2 && text.endsWith(kLineEnd)) text.chop(2);
  return text;
}

void vlCreateScreenStatus(Items& it, int16_t winId, int16_t swId) {
  if (swId <= 0) {
    debug::DbgAssert(false, QStringLiteral("vlCreateScreenStatus"));
    return;
  }
  // The separator may be empty because the status branch returns before using it.
  CallIf(it.seams.showScreenStatus, winId, vlCreateStatusStr(it, swId, kOutputStatus, QString()));
}

}  // namespace vdk
