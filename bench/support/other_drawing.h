// Other drawing work, as a user's machine does it between two drawings of the program: a picture
// of 1600 x 1000 filled and drawn over with lines and text, about 6 MB touched, enough to take the
// caches that a drawing before it left.
#pragma once

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <QString>

namespace bench {

inline void OtherDrawingWork() {
  static QImage picture(1600, 1000, QImage::Format_RGB32);
  static int round = 0;
  ++round;
  picture.fill(round % 2 ? Qt::white : Qt::lightGray);
  QPainter p(&picture);
  p.setPen(Qt::darkBlue);
  for (int x = 0; x < 1600; x += 40) p.drawLine(x, 0, 1600 - x, 1000);
  p.drawText(20, 40, QStringLiteral("other work %1").arg(round));
  p.end();
  benchmark::DoNotOptimize(picture.constBits());
}

}  // namespace bench
