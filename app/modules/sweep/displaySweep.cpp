#include "modules/sweep/displaySweep.h"

#include <platform/text.h>

#include <algorithm>
#include <cstring>

#include "modules/shell/lang.h"
#include "modules/sweep/rgTests.h"
#include "modules/sweep/swp.h"
#include "modules/sweep/swpReg.h"

namespace vdk {
namespace {

void SetTitle(Register& r, const QString& title) {
  char(&field)[61] = r.SwRgTab.title;
  std::memset(field, ' ', sizeof field);
  if (const auto bytes = platform::text::Utf16ToCp1252(title.toStdU16String()))
    std::memcpy(field, bytes->data(), std::min(bytes->size(), sizeof field));
}

}  // namespace

void SwCopyDatasetToSweeps(Swp& swp, const Lang& lang, DatasetReader& reader, bool& firstComplete,
                           bool& secondComplete, int16_t& rgId, int16_t& swId, int16_t winId,
                           bool keep, int16_t& status) {
  bool full = swp.SwGetNrOfSweeps(winId) >= swp::kSweepsPerWindow;
  const bool dual = reader.DatasetIsDualTraceEnabled() == 1;
  const uint8_t split = dual ? swp::kSplitPlot : 0;
  int16_t t = 0;
  while (status == 0 && t < 4) {
    status = reader.DvGetDatasetSettings(rgId, t);
    if (status != 0) return;
    int16_t complete = 0;
    status = reader.DvGetDatasetResults(rgId, 1, complete, t);
    if (status != 0) return;
    SwpSwPlot* p = swp.plot(swId);
    if (!p) return;
    if (dual) {
      p->plotByteB = t < 2 ? 1 : 2;
    } else {
      p->plotByteB = static_cast<uint8_t>(t + 1);
      if (t == 1 && SwIsSmithChart(swp, SwGetSameDatasetRgId(swp, rgId))) p->plotByteB = 1;
    }
    if (t == 0) firstComplete = complete != 0;
    if (t > 0 && dual) secondComplete = complete != 0;

    int16_t nextStatus = 0;
    bool further = reader.DatasetIsTraceEnabled(nextStatus, static_cast<int16_t>(t + 1)) == 1;
    if (t == 1 && dual) further = true;
    if (Register* r = swp.reg(rgId)) {
      const QString sweep = lang.LangGetStr(10999);
      SetTitle(*r, t == 0 && !further ? sweep
                                      : sweep + QStringLiteral(" (") + lang.LangGetStr(10740) +
                                            QString::number(t + 1) + QStringLiteral(")"));
    }
    ++t;
    if (!further || (!dual && t == 2)) break;
    p->plotByteA = split;
    if (!full) {
      const int16_t added = swp.SwAddSweep(winId, swId, keep);
      if (added == 0) return;
      swId = added;
      rgId = swp.SwRgInit(swId);
      swp.plot(swId)->rgId = rgId;
      if (Register* r = swp.reg(rgId)) SwRgInitAdmin(r->SwRgTab, swId, rgId, 0, QString());
      swp.plot(swId)->plotByteA = split;
      if (dual) {
        secondComplete = false;
        if (t == 3) full = true;
      } else {
        full = true;
      }
    } else {
      const int16_t next = p->nextSwId;
      if (next <= 0 || !swp.regOfSweep(next)) return;
      swId = next;
      swp.plot(swId)->plotByteA = split;
      rgId = swp.SwGetRgId(swId);
      if (dual) secondComplete = false;
    }
  }
  // The sweeps after the last one filled held an earlier dataset of this window.
  if (t < 4 && swp.plot(swId)) {
    for (int i = 0; i < swp::kSweepsPerWindow; ++i) {
      const int16_t after = swp.plot(swId)->nextSwId;
      if (after <= 0) break;
      swp.SwPdFree(after);
    }
  }
}

}  // namespace vdk
