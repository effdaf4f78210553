/*
 * Redraws a sweep window into its form's picture and keeps going when a step fails. Drawing,
 * scroll bars and description run in one guarded sequence, after which the picture is shown even
 * if incomplete. A map of last failures per window keeps repeated redraws from repeating the same
 * message.
 */
#include "modules/sweep/swpWindow.h"

#include <exception>

#include "modules/shell/message.h"
#include "modules/shell/services.h"
#include "modules/sweep/description.h"
#include "modules/sweep/layout.h"
#include "modules/sweep/pictBox.h"
#include "modules/sweep/swp.h"
#include "modules/sweep/window.h"

namespace vdk {

bool SweepScreen::DrawSweepWindow(int16_t winId, bool relayout) {
  Swp& swp = d_.swp;
  if (winId <= 0 || !win_.WinIsDrawEnabled(winId)) return false;
  const int16_t fmId = win_.WinGetFmId(winId);
  SwpSwWin* w = fmId > 0 ? swp.swWin(fmId) : nullptr;
  if (!w) return false;
  PictureBox* box = view_.graphPicture(winId);
  if (!box) return false;
  QString error;
  try {
    PbGetPixelSize(*box, SwPictureRect(*w));
    // The graph's own first fill covers the whole picture: the back colour alone is set here.
    box->SetBackColor(SwWinColor(*w, kColBg));
    win_.WinShowCaption(winId);
    error = SwDrawGraph(*box, d_, fmId, relayout);
    CallIf(win_.ports().view.SwSetYScrollBar, winId);
    CallIf(win_.ports().view.SwSetXScrollBar, winId);
    descr_.DescrUpdate(winId);
  } catch (const std::exception& e) {
    // An error text returned by SwDrawGraph takes precedence over a later exception.
    if (error.isEmpty()) error = QString::fromUtf8(e.what());
  }
  // The window may have gone while it was drawn (a hook closed it).
  if (win_.WinExists(winId)) view_.showGraph(winId);
  if (error.isEmpty()) {
    reported_.erase(winId);
    return true;
  }
  // The same text again stays silent, a different one is reported. The erase on success makes a
  // returning failure count as new.
  auto [it, fresh] = reported_.try_emplace(winId, error);
  if (fresh || it->second != error) {
    it->second = error;
    msg_.MsgProgramFailure(QStringLiteral("DrawSweepWindow"), error);
  }
  return false;
}

void SweepScreen::SwPaintTo(int16_t winId, PictureBox& box, bool blackWhite) {
  SwpSwRect rect{};
  PbGetPixelSize(box, rect);
  QString error;
  // A failure without a text is passed over silently.
  if (!WvGraphToPb(box, d_, winId, rect, blackWhite, &error) && !error.isEmpty())
    msg_.MsgProgramFailure(QStringLiteral("WvGraphToPbError"), error);
}

}  // namespace vdk
