// Status texts: the setting and result items of one sweep as text, one line per item, for the
// remote-control settings text and a screen window's status box (status form: label, TAB, ": ",
// value, blank, unit, and the same for the next sweep of the window) and for the settings header
// of the CSV export (CSV form: label, value and unit joined by the separator, a field holding the
// separator, a quote or a line break quoted). Lines end in CR LF, the last one excepted.
//
// The item lists of a sweep come from the presentation (Neighbours::SwGetStatusItemLists), built
// for the output mode into lists of their own, so the window's lists and panes stay as they were;
// the CSV form ends with the marker lines of the export (Neighbours::CsvAddMarkerLines).
#pragma once

#include <QString>
#include <cstdint>

namespace vdk {

class Items;

inline constexpr uint8_t kOutputPane = 0;
inline constexpr uint8_t kOutputStatus = 1;
inline constexpr uint8_t kOutputCsv = 2;

// Appends the line of one item of sweep `swId` (nothing for a sweep without a register).
void vlScrAddLine(Items& it, QString& text, int16_t swId, uint8_t outputMode, int32_t itemId,
                  bool autoPrefix, const QString& separator);
// The status text of a sweep; empty for a sweep id below 1, empty item lists or a project type
// outside 2 to 4.
QString vlCreateStatusStr(Items& it, int16_t swId, uint8_t outputMode, const QString& separator);
// Puts the status-form text of `swId` into the status box of screen window `winId`.
void vlCreateScreenStatus(Items& it, int16_t winId, int16_t swId);

// A CSV field: quoted, its quotes doubled, when it holds the separator, a quote, CR or LF.
QString CsvQuoteField(const QString& field, const QString& separator);

}  // namespace vdk
