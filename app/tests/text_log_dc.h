// The screen surface of the tests that read a window's drawn texts: it draws as the screen does
// and notes each text with the rectangle it covers and its pixel height.
#pragma once

#include <QRect>
#include <QString>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <vector>

#include "modules/sweep/qtDc.h"

namespace vdk::test {

// A text the window drew: where, in which pixel height.
struct DrawnText {
  QRect rect;
  int32_t pixels = 0;
  QString text;
};

class TextLogDc : public QtDc {
 public:
  TextLogDc(int32_t w, int32_t h, platform::Color bg, std::vector<DrawnText>& log)
      : QtDc(w, h, bg), log_(log) {}
  void textOut(int32_t x, int32_t y, std::string_view utf8) override {
    const platform::Size e = textExtent(utf8);
    int32_t left = x, top = y;
    const uint32_t a = textAlign();
    if ((a & platform::kTaCenter) == platform::kTaCenter)
      left -= e.cx / 2;
    else if (a & platform::kTaRight)
      left -= e.cx;
    if ((a & platform::kTaBaseline) == platform::kTaBaseline)
      top -= e.cy * 4 / 5;
    else if (a & platform::kTaBottom)
      top -= e.cy;
    const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    if (!text.trimmed().isEmpty())
      log_.push_back({QRect(left, top, e.cx, e.cy), std::abs(font().height), text});
    QtDc::textOut(x, y, utf8);
  }

 private:
  std::vector<DrawnText>& log_;
};

}  // namespace vdk::test
