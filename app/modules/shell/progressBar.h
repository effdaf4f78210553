// Progress of a long operation: a bar with a centred percentage in the status bar, redrawn every
// 200 ms from a counter that the operation advances.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

namespace vdk {

class Shell;

class Progress {
 public:
  explicit Progress(Shell& shell) : shell_(shell) {}

  void PgbStart(int32_t total);
  void PgbStep(int32_t n);
  void PgbUpdate();
  void PgbStop();
  // 0 when total < 1, else the scaled position rounded (halves to even), limited to 0..100.
  int32_t PgbGetPercent(int32_t position, int32_t total) const;
  void PgbDraw(int32_t percent);

  bool running() const { return running_ != 0; }
  // The long operation may also write the position directly.
  int32_t& PgbPosition() { return position_; }
  int32_t lastPercent() const { return lastPercent_; }

 private:
  Shell& shell_;
  int16_t running_ = 0;
  int32_t total_ = 0;
  int32_t position_ = 0;
  float scale_ = 0.0f;
  int32_t lastPercent_ = -1;
};

// How a percentage is painted into a box of width w and height h (the box's scale units).
struct ProgressPaint {
  QString text;           // the percentage followed by "%"
  int32_t barWidth = 0;   // 0: no bar
  int32_t barHeight = 0;  // the bar runs from (0, 0) to (barWidth, barHeight)
  int32_t textTop = 0;
  struct Glyph {
    QChar c;
    double x = 0;
    bool white = false;  // over the bar: white, else black
  };
  std::vector<Glyph> glyphs;
};

// `width` measures a text, `digitHeight` is the height of the text "0".
ProgressPaint PgbLayout(int32_t w, int32_t h, int32_t percent,
                        const std::function<double(const QString&)>& width, double digitHeight);

}  // namespace vdk
