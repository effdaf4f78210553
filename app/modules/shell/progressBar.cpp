/*
 * Keeps a position and a total, turns them into a whole percentage and lets the status view draw
 * it. PgbStart comes first: it sets the scale and the running flag without which steps and updates
 * do nothing. PgbStep and direct writes to the position meet in PgbUpdate, which redraws just when
 * the percentage has changed.
 */
#include "modules/shell/progressBar.h"

#include <cmath>

#include "modules/shell/general.h"
#include "modules/shell/ports.h"
#include "modules/shell/shell.h"

namespace vdk {

void Progress::PgbStart(int32_t total) {
  running_ = 1;
  position_ = 0;
  total_ = total;
  scale_ = total < 1 ? 0.0f : 100.0f / static_cast<float>(total);
  // No percentage equals -1, so the first update draws even 0 %.
  lastPercent_ = -1;
  PgbUpdate();
  if (shell_.statusView) shell_.statusView->setProgressTimer(true, 200);
}

void Progress::PgbStep(int32_t n) {
  if (running_ != 1) return;
  position_ += n;
  PgbUpdate();
}

void Progress::PgbUpdate() {
  if (running_ == 0) return;
  const int32_t p = PgbGetPercent(position_, total_);
  if (p != lastPercent_) PgbDraw(p);
}

void Progress::PgbStop() {
  if (running_ == 0) return;
  if (shell_.statusView) shell_.statusView->setProgressTimer(false, 0);
  // The last draw must come before running_ is cleared, since PgbUpdate returns at once when it is
  // 0.
  PgbUpdate();
  running_ = 0;
  if (shell_.statusView) shell_.statusView->clearProgress();
}

int32_t Progress::PgbGetPercent(int32_t position, int32_t total) const {
  if (total < 1) return 0;
  // The scale is the one PgbStart stored; with a total of 200 it is 0.5, so position 3 gives 1.5
  // and shows 2.
  const double p =
      general::RoundHalfEven(static_cast<double>(scale_ * static_cast<float>(position)));
  return static_cast<int32_t>(std::clamp(p, 0.0, 100.0));
}

void Progress::PgbDraw(int32_t percent) {
  lastPercent_ = percent;
  if (!shell_.statusView) return;
  shell_.statusView->drawProgress(percent);
  shell_.statusView->processEvents();
}

ProgressPaint PgbLayout(int32_t w, int32_t h, int32_t percent,
                        const std::function<double(const QString&)>& width, double digitHeight) {
  ProgressPaint p;
  p.text = QString::number(percent) + '%';
  const auto roundi = [](double v) { return static_cast<int32_t>(general::RoundHalfEven(v)); };
  // The product is formed in 64 bits so that a large width cannot overflow; width 250 at 33 %
  // gives 82, rounded down.
  p.barWidth = percent > 0 ? static_cast<int32_t>(static_cast<int64_t>(w) * percent / 100) : 0;
  p.barHeight = h - 10;
  p.textTop = (h - roundi(digitHeight)) / 2;
  double x = (w - roundi(width(p.text))) / 2;
  for (QChar c : p.text) {
    p.glyphs.push_back({c, x, x <= p.barWidth && percent > 0});
    x += width(QString(c));
  }
  return p;
}

}  // namespace vdk
