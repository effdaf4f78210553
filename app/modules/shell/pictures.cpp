/*
 * Draws menu, toolbar, status, window and splash pictures with QPainter at run time, from shapes
 * and colours set in code. Small helpers paint single objects in 16 x 16 grid units; Subject picks
 * among them by picture number, and KindPicture and kKeyed pick by text key. The public functions
 * make an image, scale a painter so that the grid fills it, call the helpers and return the image;
 * the splash works in plain pixels instead. Helpers leave their pen, brush and font set on the
 * painter, so each sets what it needs before it draws. DeferredIcon, at the end, wraps a function
 * that makes an icon and keeps its result.
 */
#include "modules/shell/pictures.h"

#include <QFont>
#include <QIconEngine>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <optional>
#include <utility>

#include "modules/shell/menuTree.h"

namespace vdk::pictures {

namespace {

// Every picture is drawn on a 16 x 16 grid and scaled to the size asked for.
const QColor kInk(40, 40, 40);
const QColor kBlue(30, 80, 200);
const QColor kGreen(20, 150, 40);
const QColor kRed(210, 30, 30);
const QColor kYellow(240, 200, 40);
const QColor kGrey(150, 150, 150);
const QColor kLight(235, 235, 235);
const QColor kScreen(20, 40, 60);

void Pen(QPainter& p, const QColor& c, double w = 1.0) {
  p.setPen(QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

// The stand reaches 1.5 units below `r`, so the caller has to leave that room under the rectangle.
void Monitor(QPainter& p, QRectF r) {
  Pen(p, kInk);
  p.setBrush(kGrey);
  p.drawRect(r);
  p.setBrush(QColor(90, 160, 230));
  p.drawRect(r.adjusted(1.5, 1.5, -1.5, -1.5));
  p.drawLine(QPointF(r.center().x(), r.bottom()), QPointF(r.center().x(), r.bottom() + 1.5));
  p.drawLine(QPointF(r.center().x() - 2, r.bottom() + 1.5),
             QPointF(r.center().x() + 2, r.bottom() + 1.5));
}

// A handheld instrument; `body` tells the families apart.
void Instrument(QPainter& p, QRectF r, const QColor& body, bool tv = false) {
  Pen(p, kInk);
  p.setBrush(body);
  p.drawRoundedRect(r, 1.5, 1.5);
  // The screen takes 62% of the width and the strip to its right is left for the buttons. For a
  // body 15 wide starting at x 0.5, the screen runs from 2 to 11.3 and the buttons are centred at
  // 13.4.
  const QRectF screen(r.left() + 1.5, r.top() + 1.5, r.width() * 0.62, r.height() - 3);
  p.setBrush(kScreen);
  p.drawRect(screen);
  if (tv) {
    const QColor bars[] = {Qt::white, kYellow, Qt::cyan, kGreen, Qt::magenta, kRed};
    // Six equal bars with half a unit of screen left around them: a screen 9.3 wide gives bars of
    // (9.3 - 1) / 6, about 1.38 each.
    const double w = (screen.width() - 1) / 6;
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 6; ++i)
      p.fillRect(QRectF(screen.left() + 0.5 + i * w, screen.top() + 0.5, w, screen.height() - 1),
                 bars[i]);
  } else {
    // Without `tv` the screen shows a nearly flat line with one narrow peak in the middle, two
    // units wide at its foot.
    Pen(p, QColor(120, 230, 120), 0.8);
    QPainterPath trace(QPointF(screen.left() + 0.5, screen.bottom() - 1));
    trace.lineTo(screen.center().x() - 1, screen.bottom() - 1.5);
    trace.lineTo(screen.center().x(), screen.top() + 1);
    trace.lineTo(screen.center().x() + 1, screen.bottom() - 1.5);
    trace.lineTo(screen.right() - 0.5, screen.bottom() - 1);
    p.setBrush(Qt::NoBrush);
    p.drawPath(trace);
  }
  // The pen is switched off because the trace's green pen is still set here and would ring the
  // small buttons.
  p.setPen(Qt::NoPen);
  p.setBrush(kLight);
  const double kx = screen.right() + (r.right() - screen.right()) / 2;
  for (int i = 0; i < 3; ++i) p.drawEllipse(QPointF(kx, r.top() + 2.5 + i * 2.5), 0.8, 0.8);
}

// The shaft runs along the middle of `r` and stops one unit short of either side; the heads are 2
// units long and 2 high each way, so `r` needs a height of at least 4 plus the line width.
void DoubleArrow(QPainter& p, QRectF r) {
  Pen(p, kBlue, 1.2);
  const double y = r.center().y();
  p.drawLine(QPointF(r.left() + 1, y), QPointF(r.right() - 1, y));
  p.drawLine(QPointF(r.left() + 1, y), QPointF(r.left() + 3, y - 2));
  p.drawLine(QPointF(r.left() + 1, y), QPointF(r.left() + 3, y + 2));
  p.drawLine(QPointF(r.right() - 1, y), QPointF(r.right() - 3, y - 2));
  p.drawLine(QPointF(r.right() - 1, y), QPointF(r.right() - 3, y + 2));
}

void Folder(QPainter& p) {
  Pen(p, kInk);
  p.setBrush(QColor(220, 170, 40));
  p.drawPolygon(QPolygonF({{1, 4}, {6, 4}, {7, 5.5}, {14, 5.5}, {14, 14}, {1, 14}}));
  p.setBrush(kYellow);
  p.drawPolygon(QPolygonF({{3, 7.5}, {15.5, 7.5}, {13.5, 14}, {1, 14}}));
}

void Floppy(QPainter& p) {
  Pen(p, kInk);
  p.setBrush(kBlue);
  p.drawPolygon(QPolygonF({{1.5, 1.5}, {13, 1.5}, {14.5, 3}, {14.5, 14.5}, {1.5, 14.5}}));
  p.setBrush(Qt::white);
  p.drawRect(QRectF(4, 1.5, 8, 5));
  p.setBrush(kGrey);
  p.drawRect(QRectF(4, 9.5, 8, 5));
  // Painted last, so that the dark slot lies on top of the grey shutter.
  p.fillRect(QRectF(9.5, 2.5, 1.5, 3), kInk);
}

void Printer(QPainter& p) {
  Pen(p, kInk);
  p.setBrush(Qt::white);
  p.drawRect(QRectF(4, 1.5, 8, 5));
  p.setBrush(kGrey);
  p.drawRoundedRect(QRectF(1.5, 6.5, 13, 5.5), 1, 1);
  p.setBrush(Qt::white);
  p.drawRect(QRectF(4, 10, 8, 4.5));
  p.fillRect(QRectF(11.5, 8, 1.5, 1), kGreen);
}

void Page(QPainter& p, QRectF r) {
  Pen(p, kInk);
  p.setBrush(Qt::white);
  // The top right corner is cut off by 3 units, so that the sheet looks dog-eared.
  p.drawPolygon(QPolygonF({r.topLeft(),
                           {r.right() - 3, r.top()},
                           {r.right(), r.top() + 3},
                           r.bottomRight(),
                           r.bottomLeft()}));
  Pen(p, kGrey, 0.8);
  // Text lines are 2 units apart and stop more than one unit above the lower edge. A page from y 1
  // to 14 gets five of them, at 4, 6, 8, 10 and 12.
  for (double y = r.top() + 3; y < r.bottom() - 1; y += 2)
    p.drawLine(QPointF(r.left() + 1.5, y), QPointF(r.right() - 2, y));
}

// `sign` chooses the mark in the lens: above zero a plus, below zero a minus, zero none. The
// handle reaches beyond the circle to the lower right, so `c` and `radius` must leave room there.
void Magnifier(QPainter& p, QPointF c, double radius, int sign) {
  Pen(p, kInk, 1.2);
  p.setBrush(QColor(200, 230, 255));
  p.drawEllipse(c, radius, radius);
  Pen(p, QColor(120, 70, 20), 2.0);
  // 0.72 is slightly more than the cosine of 45 degrees (0.707), so the handle starts just outside
  // the circle's centre line. With radius 5 around (6.5, 6.5) it runs from (10.1, 10.1) to (14.1,
  // 14.1).
  const double d = radius * 0.72;
  p.drawLine(c + QPointF(d, d), c + QPointF(d + 4, d + 4));
  if (sign != 0) {
    Pen(p, kInk, 1.2);
    const double s = radius * 0.55;
    p.drawLine(c - QPointF(s, 0), c + QPointF(s, 0));
    if (sign > 0) p.drawLine(c - QPointF(0, s), c + QPointF(0, s));
  }
}

void Camera(QPainter& p, QRectF r) {
  Pen(p, kInk);
  p.setBrush(QColor(70, 70, 80));
  p.drawRoundedRect(r, 1.5, 1.5);
  // This bump stands 1.5 units above `r`. Subject therefore lowers the camera's top edge by 2.5,
  // which keeps the bump inside the grid.
  p.drawRect(QRectF(r.left() + 2, r.top() - 1.5, 4, 1.5));
  p.setBrush(QColor(120, 170, 230));
  p.drawEllipse(r.center(), r.height() * 0.32, r.height() * 0.32);
}

void Cable(QPainter& p, QRectF r) {
  Pen(p, kInk, 2.2);
  QPainterPath path(QPointF(r.left() + 1, r.bottom() - 1));
  path.cubicTo(QPointF(r.left() + r.width() * 0.2, r.top()),
               QPointF(r.left() + r.width() * 0.7, r.bottom()),
               QPointF(r.right() - 3, r.top() + 3));
  // drawPath fills with the current brush, even when the path is open, and the brush may still
  // hold a colour from an earlier shape.
  p.setBrush(Qt::NoBrush);
  p.drawPath(path);
  Pen(p, kInk);
  p.setBrush(QColor(200, 170, 60));
  p.drawRect(QRectF(r.right() - 4, r.top(), 3.5, 3.5));
}

void Axes(QPainter& p, QRectF r) {
  Pen(p, kInk);
  p.drawLine(QPointF(r.left(), r.top()), r.bottomLeft());
  p.drawLine(r.bottomLeft(), r.bottomRight());
}

void LimitLine(QPainter& p, QRectF r) {
  Axes(p, r);
  Pen(p, kRed, 1.4);
  // The limit steps down at the middle: it runs 2 units below the top in the left half and at half
  // height in the right half.
  p.drawPolyline(QPolygonF({{r.left() + 1, r.top() + 2},
                            {r.center().x(), r.top() + 2},
                            {r.center().x(), r.center().y()},
                            {r.right(), r.center().y()}}));
}

void TransducerCurve(QPainter& p, QRectF r) {
  Axes(p, r);
  Pen(p, kGreen, 1.4);
  QPainterPath path(QPointF(r.left() + 1, r.bottom() - 2));
  path.cubicTo(QPointF(r.center().x(), r.bottom() - 2), QPointF(r.center().x(), r.top()),
               QPointF(r.right(), r.top() + 1));
  p.setBrush(Qt::NoBrush);
  p.drawPath(path);
}

void Table(QPainter& p, QRectF r, const QColor& bar) {
  Pen(p, kInk);
  p.setBrush(Qt::white);
  p.drawRect(r);
  // The header bar is inset by half a unit, so that it does not paint over the inner half of the
  // one unit wide outline.
  p.fillRect(QRectF(r.left() + 0.5, r.top() + 0.5, r.width() - 1, 2.5), bar);
  Pen(p, kGrey, 0.8);
  for (double y = r.top() + 5; y < r.bottom(); y += 2.5)
    p.drawLine(QPointF(r.left() + 1, y), QPointF(r.right() - 1, y));
  p.drawLine(QPointF(r.center().x(), r.top() + 3), QPointF(r.center().x(), r.bottom() - 0.5));
}

void Waves(QPainter& p, QRectF r, const QColor& c) {
  Pen(p, c, 1.2);
  p.setBrush(Qt::NoBrush);
  for (int k = 0; k < 3; ++k) {
    // Spreads three waves over the height. With a top of 0.5 and a height of 15 they lie at y 2.5,
    // 6.5 and 10.5.
    const double y = r.top() + 2 + k * (r.height() - 3) / 3;
    QPainterPath path(QPointF(r.left(), y));
    // The sine is approximated by straight pieces half a unit long. One period is 2 pi / 1.1,
    // about 5.7 units, so a width of 14 shows roughly two and a half waves.
    for (double x = r.left(); x <= r.right(); x += 0.5)
      path.lineTo(x, y + 1.2 * std::sin((x - r.left()) * 1.1));
    p.drawPath(path);
  }
}

void Antenna(QPainter& p, QRectF r) {
  Pen(p, kInk, 1.2);
  const double cx = r.center().x();
  p.drawLine(QPointF(cx, r.top() + 3), QPointF(cx, r.bottom()));
  p.drawLine(QPointF(cx, r.top() + 3), QPointF(r.left() + 1, r.top()));
  p.drawLine(QPointF(cx, r.top() + 3), QPointF(r.right() - 1, r.top()));
  p.drawLine(QPointF(cx - 3, r.bottom()), QPointF(cx + 3, r.bottom()));
}

void Letter(QPainter& p, QRectF r, const QString& letter, const QColor& c) {
  QFont f(QStringLiteral("DejaVu Sans"));
  f.setBold(true);
  // The size is in grid units because the painter is scaled, and it must be whole: a rectangle
  // 10.5 high gives a size of 10.
  f.setPixelSize(static_cast<int>(r.height()));
  p.setFont(f);
  Pen(p, c);
  p.drawText(r, Qt::AlignCenter, letter);
}

void List(QPainter& p, QRectF r, const QColor& c) {
  Pen(p, kInk);
  p.setBrush(Qt::white);
  p.drawRect(r);
  for (int i = 0; i < 3; ++i) {
    // Rows are a third of the height less 2 apart; a list 15 high has them about 4.3 units from
    // one another.
    const double y = r.top() + 2 + i * (r.height() - 2) / 3;
    p.fillRect(QRectF(r.left() + 1.5, y, 2, 1.5), c);
    p.fillRect(QRectF(r.left() + 4.5, y + 0.25, r.width() - 6, 1), kGrey);
  }
}

void Trace(QPainter& p, QRectF r) {
  Pen(p, kInk);
  p.setBrush(kScreen);
  p.drawRect(r);
  Pen(p, kYellow, 1.1);
  p.drawPolyline(QPolygonF({{r.left() + 1, r.bottom() - 1.5},
                            {r.left() + r.width() * 0.3, r.bottom() - 2},
                            {r.left() + r.width() * 0.45, r.top() + 1.5},
                            {r.left() + r.width() * 0.6, r.bottom() - 2},
                            {r.right() - 1, r.bottom() - 1.5}}));
}

void Clock(QPainter& p) {
  Pen(p, kInk, 1.2);
  p.setBrush(Qt::white);
  p.drawEllipse(QPointF(8, 8), 6.5, 6.5);
  p.drawLine(QPointF(8, 8), QPointF(8, 3.5));
  p.drawLine(QPointF(8, 8), QPointF(11, 9.5));
}

void ArrowQuestion(QPainter& p) {
  Pen(p, kInk);
  p.setBrush(Qt::white);
  p.drawPolygon(QPolygonF({{1, 1}, {1, 12}, {3.5, 9.5}, {5.5, 14}, {7, 13}, {5, 9}, {8.5, 9}}));
  Letter(p, QRectF(8, 1, 8, 12), QStringLiteral("?"), kBlue);
}

void Wand(QPainter& p, QRectF r) {
  Pen(p, kInk, 1.8);
  p.drawLine(QPointF(r.left() + 1, r.bottom() - 1), QPointF(r.right() - 4, r.top() + 4));
  Pen(p, kYellow, 1.0);
  const QPointF c(r.right() - 3, r.top() + 3);
  // Each stroke passes through the centre and makes two opposite rays, so four strokes 45 degrees
  // apart give a star with eight.
  for (int i = 0; i < 4; ++i) {
    const double a = i * M_PI / 4;
    p.drawLine(c - QPointF(2.5 * std::cos(a), 2.5 * std::sin(a)),
               c + QPointF(2.5 * std::cos(a), 2.5 * std::sin(a)));
  }
}

void EmissionMask(QPainter& p, QRectF r) {
  Axes(p, r);
  Pen(p, kRed, 1.2);
  p.drawPolyline(QPolygonF({{r.left() + 1, r.bottom() - 1.5},
                            {r.left() + r.width() * 0.3, r.bottom() - 1.5},
                            {r.left() + r.width() * 0.4, r.top() + 1},
                            {r.left() + r.width() * 0.7, r.top() + 1},
                            {r.left() + r.width() * 0.8, r.bottom() - 1.5},
                            {r.right(), r.bottom() - 1.5}}));
}

void Stop(QPainter& p) {
  Pen(p, QColor(120, 0, 0));
  p.setBrush(kRed);
  QPolygonF oct;
  for (int i = 0; i < 8; ++i) {
    // Starting at 22.5 degrees puts flat sides at the top, bottom, left and right; starting at 0
    // would stand the octagon on a corner.
    const double a = M_PI / 8 + i * M_PI / 4;
    oct << QPointF(8 + 7 * std::cos(a), 8 + 7 * std::sin(a));
  }
  p.drawPolygon(oct);
  p.fillRect(QRectF(4, 7, 8, 2), Qt::white);
}

// Body colours that tell the instrument families apart. Subject, PicImageByKey and PicSplash share
// them, so a change here shows in menus, icons and the splash alike.
const QColor kTvBody(60, 110, 170);
const QColor kCaaBody(230, 140, 30);
const QColor kSaBody(110, 110, 120);

// The subject of a picture in the given rectangle of the 16 x 16 grid.
void Subject(QPainter& p, int index, QRectF r) {
  // Some cases ignore `r` and paint at fixed places over the whole grid (2 to 6, 32 to 36 and
  // kPictureStop). Such a number must stay out of HasDoubleArrow, or the arrow would be painted
  // across the subject. A number without a case draws nothing and leaves the picture transparent.
  switch (index) {
    case 0:
    case 1:
    case 46: {
      // The monitor goes in the upper left and the instrument over it in the lower right, so the
      // instrument has to be drawn second to hide the monitor's corner.
      Monitor(p, QRectF(r.left() + 0.5, r.top() + 1, r.width() * 0.55, r.height() * 0.55));
      const QColor body = index == 46 ? kCaaBody : index == 1 ? kSaBody : kTvBody;
      Instrument(
          p, QRectF(r.center().x(), r.center().y() - 1, r.width() / 2 - 0.5, r.height() / 2 + 0.5),
          body, index == 0);
      break;
    }
    case 2:
      Folder(p);
      break;
    case 3:
      Floppy(p);
      break;
    case 4:
      Printer(p);
      break;
    // PicPaneButton draws this same number for its View button, so a change here alters both.
    case 5:
      Page(p, QRectF(1.5, 1, 9, 13));
      Magnifier(p, QPointF(10, 9), 3.2, 0);
      break;
    case 6:
      Page(p, QRectF(1.5, 1, 8, 10));
      Page(p, QRectF(6, 5, 8.5, 10));
      break;
    case 7:
      Instrument(p, r, kSaBody);
      break;
    // Numbers that share a case have the same subject but may get different rectangles. 8 is
    // listed in HasDoubleArrow and is squeezed above an arrow, while 29 fills the grid.
    case 8:
    case 29:
      Camera(p, r.adjusted(1, 2.5, -1, -0.5));
      break;
    case 9:
    case 19:
      Cable(p, r.adjusted(0.5, 0.5, -0.5, -0.5));
      break;
    case 10:
    case 20:
      LimitLine(p, r.adjusted(1, 1, -1, -1));
      break;
    case 11:
    case 21:
      TransducerCurve(p, r.adjusted(1, 1, -1, -1));
      break;
    case 12:
    case 22:
      Table(p, r.adjusted(1, 1, -1, -1), kBlue);
      break;
    case 13:
    case 23:
      Waves(p, r.adjusted(1, 0.5, -1, -0.5), kBlue);
      break;
    case 14:
    case 24:
      Table(p, r.adjusted(1, 1, -1, -1), kGreen);
      break;
    case 15:
    case 25:
      Antenna(p, r.adjusted(1, 1, -1, -1));
      break;
    case 16:
    case 26:
      Letter(p, r, QStringLiteral("K"), kBlue);
      break;
    case 17:
    case 27:
      Letter(p, r, QStringLiteral("M"), kBlue);
      break;
    case 18:
    case 28:
      List(p, r.adjusted(1.5, 0.5, -1.5, -0.5), kRed);
      break;
    case 30:
    case 31:
      Trace(p, r.adjusted(0.5, 0.5, -0.5, -0.5));
      break;
    case 32:
      Magnifier(p, QPointF(6.5, 6.5), 5, 1);
      break;
    case 33:
      Magnifier(p, QPointF(6.5, 6.5), 5, -1);
      break;
    case 34:
      Magnifier(p, QPointF(6.5, 6.5), 5, 0);
      break;
    case 35:
      Clock(p);
      break;
    case 36:
      ArrowQuestion(p);
      break;
    case 37:
    case 38:
      Waves(p, r.adjusted(1, 0.5, -1, -0.5), kRed);
      break;
    case 39:
    case 40:
      Instrument(p, r, kTvBody, true);
      break;
    case 41:
    case 42:
      Wand(p, r.adjusted(0.5, 0.5, -0.5, -0.5));
      break;
    case 43:
    case 44:
      EmissionMask(p, r.adjusted(1, 1, -1, -1));
      break;
    case 45:
    case 47:
      Instrument(p, r, kCaaBody);
      break;
    case 48:
    case 49:
      List(p, r.adjusted(1.5, 0.5, -1.5, -0.5), QColor(220, 180, 0));
      break;
    case kPictureStop:
      Stop(p);
      break;
    default:
      break;
  }
}

void ClosedFolder(QPainter& p) {
  Pen(p, kInk);
  p.setBrush(QColor(220, 170, 40));
  p.drawPolygon(QPolygonF({{1, 3.5}, {6, 3.5}, {7.5, 5}, {15, 5}, {15, 14}, {1, 14}}));
  p.setBrush(kYellow);
  p.drawRect(QRectF(1, 6.5, 14, 7.5));
}

void Padlock(QPainter& p, QRectF r, bool open) {
  const double w = r.width();
  // The shackle's line is a sixth of the width but at least one unit: 1.67 for a width of 10, and
  // 1 for any width below 6.
  Pen(p, kInk, std::max(1.0, w / 6));
  p.setBrush(Qt::NoBrush);
  // An open shackle is lifted by a quarter of the width and so rises above `r`. With a width of 10
  // that is 2.5 units, which the caller must leave free.
  const QRectF shackle(r.left() + w * 0.2, r.top() + (open ? -w * 0.25 : 0), w * 0.6, w * 0.8);
  QPainterPath arc;
  arc.moveTo(shackle.left(), shackle.center().y() + w * 0.35);
  arc.lineTo(shackle.left(), shackle.center().y());
  // Qt counts angles counter-clockwise from three o'clock, so starting at 180 with a sweep of -180
  // goes from the left side over the top to the right.
  arc.arcTo(shackle, 180, -180);
  // When open, the right leg ends where the arc ends, well clear of the body; when closed, it goes
  // down as far as the left leg.
  arc.lineTo(shackle.right(), shackle.center().y() + (open ? 0 : w * 0.35));
  p.drawPath(arc);
  Pen(p, kInk);
  p.setBrush(QColor(230, 180, 30));
  // The body covers the lower 55% and is painted after the shackle to hide the ends of its legs.
  // In a closed lock 10 wide and 13 high the legs end 7.5 below the top, while the body starts at
  // 5.85.
  const QRectF body(r.left(), r.top() + r.height() * 0.45, w, r.height() * 0.55);
  p.drawRoundedRect(body, 1, 1);
  p.setBrush(kInk);
  p.drawEllipse(body.center(), w * 0.08, w * 0.08);
}

void Pencil(QPainter& p, QPointF tip, double length) {
  // The pencil points to the lower left at 45 degrees, and `length` is measured along each axis: a
  // tip at (7.5, 15.5) with length 7.5 ends at (15, 8).
  const QPointF end = tip + QPointF(length, -length);
  Pen(p, kInk, 3.4);
  p.drawLine(tip + QPointF(1, -1), end);
  Pen(p, QColor(240, 190, 60), 2.0);
  p.drawLine(tip + QPointF(1.2, -1.2), end - QPointF(0.4, -0.4));
  Pen(p, kInk, 1.2);
  p.drawLine(tip, tip + QPointF(1.2, -1.2));
}

void Plus(QPainter& p, QPointF c, const QColor& color) {
  // A wider white plus goes underneath as a rim of 0.9 units that sets the sign off from the
  // picture behind. Both white strokes must come before the coloured ones, or the second would cut
  // through the first coloured stroke.
  Pen(p, Qt::white, 3.6);
  p.drawLine(c - QPointF(2.5, 0), c + QPointF(2.5, 0));
  p.drawLine(c - QPointF(0, 2.5), c + QPointF(0, 2.5));
  Pen(p, color, 1.8);
  p.drawLine(c - QPointF(2.5, 0), c + QPointF(2.5, 0));
  p.drawLine(c - QPointF(0, 2.5), c + QPointF(0, 2.5));
}

// `tip` is the upper end and the shaft runs down from it by `length`. Only the shaft gets the
// white rim.
void UpArrow(QPainter& p, QPointF tip, double length) {
  Pen(p, Qt::white, 3.6);
  p.drawLine(tip, tip + QPointF(0, length));
  Pen(p, kGreen, 1.8);
  p.drawLine(tip, tip + QPointF(0, length));
  p.drawLine(tip, tip + QPointF(-2.5, 2.5));
  p.drawLine(tip, tip + QPointF(2.5, 2.5));
}

void Cross(QPainter& p, QRectF r) {
  Pen(p, kRed, 2.4);
  p.drawLine(r.topLeft(), r.bottomRight());
  p.drawLine(r.topRight(), r.bottomLeft());
}

void Refresh(QPainter& p) {
  Pen(p, kGreen, 1.8);
  p.setBrush(Qt::NoBrush);
  const QRectF ring(2.5, 2.5, 11, 11);
  // drawArc takes sixteenths of a degree. The arc starts at 100 degrees, just left of the top, and
  // goes counter-clockwise for 260 degrees to three o'clock, leaving the upper right open. The
  // arrowhead sits at the start and points into that gap.
  p.drawArc(ring, 100 * 16, 260 * 16);
  p.setPen(Qt::NoPen);
  p.setBrush(kGreen);
  p.drawPolygon(QPolygonF({{6.5, 0.5}, {10.5, 2.6}, {6.5, 5.2}}));
}

void RenameField(QPainter& p) {
  Pen(p, kInk);
  p.setBrush(Qt::white);
  p.drawRect(QRectF(0.5, 4, 15, 8));
  p.fillRect(QRectF(2, 6, 7, 4), QColor(90, 140, 220));
  Pen(p, kInk, 1.1);
  p.drawLine(QPointF(11, 2.5), QPointF(11, 13.5));
  p.drawLine(QPointF(9.5, 2.5), QPointF(12.5, 2.5));
  p.drawLine(QPointF(9.5, 13.5), QPointF(12.5, 13.5));
}

void Drive(QPainter& p) {
  Pen(p, kInk);
  p.setBrush(kLight);
  p.drawRoundedRect(QRectF(1, 5, 14, 7), 1.5, 1.5);
  p.fillRect(QRectF(3, 9.5, 6, 1), kGrey);
  p.setPen(Qt::NoPen);
  p.setBrush(kGreen);
  p.drawEllipse(QPointF(12.5, 10), 1, 1);
}

void PictureFrame(QPainter& p) {
  Pen(p, kInk);
  p.setBrush(QColor(190, 225, 250));
  p.drawRect(QRectF(1, 2.5, 14, 11));
  p.setPen(Qt::NoPen);
  p.setBrush(kGreen);
  p.drawPolygon(QPolygonF({{1.5, 13}, {6, 7}, {9, 10.5}, {11, 8.5}, {14.5, 13}}));
  p.setBrush(kYellow);
  p.drawEllipse(QPointF(11.5, 5.5), 1.5, 1.5);
}

// A LAN socket or the USB sign, green while connected, grey and struck through otherwise.
void Link(QPainter& p, bool usb, bool connected) {
  const QColor c = connected ? kGreen : kGrey;
  if (usb) {
    // darker(130) divides the brightness by 1.3, which makes the thin lines stand out more than
    // the plain colour would.
    Pen(p, c.darker(130), 1.6);
    p.drawLine(QPointF(8, 2.5), QPointF(8, 14));
    p.drawLine(QPointF(8, 11), QPointF(4, 8));
    p.drawLine(QPointF(4, 8), QPointF(4, 6));
    p.drawLine(QPointF(8, 9.5), QPointF(12, 7));
    p.drawLine(QPointF(12, 7), QPointF(12, 5.5));
    p.setPen(Qt::NoPen);
    p.setBrush(c.darker(130));
    p.drawPolygon(QPolygonF({{8, 0.5}, {10, 3}, {6, 3}}));
    p.drawEllipse(QPointF(4, 5.5), 1.3, 1.3);
    p.drawRect(QRectF(11, 4, 2.2, 2.2));
    p.drawEllipse(QPointF(8, 14), 1.6, 1.6);
  } else {
    Pen(p, kInk);
    p.setBrush(c);
    p.drawRect(QRectF(1.5, 3, 13, 10));
    p.setBrush(kInk);
    p.drawPolygon(
        QPolygonF({{4, 6}, {12, 6}, {12, 10}, {10, 10}, {10, 11.5}, {6, 11.5}, {6, 10}, {4, 10}}));
    Pen(p, kYellow, 0.8);
    // Four contacts, at x 5.5, 7, 8.5 and 10; the next step, 11.5, is past the limit.
    for (double x = 5.5; x < 11; x += 1.5) p.drawLine(QPointF(x, 6.5), QPointF(x, 7.8));
  }
  // Shared by both signs and drawn last, so that the stroke lies on top of either.
  if (!connected) {
    Pen(p, kRed, 1.6);
    p.drawLine(QPointF(2, 14), QPointF(14, 2));
  }
}

// The menu picture that stands for a manager's kind (icon keys and Edit elements).
int KindPicture(const QString& key) {
  static const std::pair<const char*, int> kinds[] = {
      {"MDI_CABLE_C", 9},       {"MDI_LIMIT_C", 10}, {"MDI_TRD_C", 11},     {"MDI_CT_C", 12},
      {"MDI_ST_C", 13},         {"MDI_LT_C", 14},    {"MDI_PROFILE_C", 15}, {"MDI_DVBSEM_C", 43},
      {"MDI_SCREEN_SHOT_C", 8}, {"MDI_SL_C", 48},    {"MDI_SCREEN", 39},    {"MDI_WIZARD_C", 41}};
  for (const auto& [name, picture] : kinds)
    if (key == QLatin1String(name)) return picture;
  return -1;
}

// These pictures give up the lowest 5 units of the grid to a double arrow. Only PicMenuPicture
// asks this; the functions that draw by key or for the Edit button show the same subjects without
// the arrow.
bool HasDoubleArrow(int index) {
  return (index >= 7 && index <= 18) || index == 31 || index == 37 || index == 39 || index == 40 ||
         index == 41 || index == 43 || index == 45 || index == 47 || index == 48;
}

// The fill is needed because a new QImage has undefined contents, and the pictures rely on a
// transparent ground wherever nothing is drawn.
QImage Blank(QSize size) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  return image;
}

}  // namespace

QImage PicMenuPicture(int16_t index, QSize size) {
  // Stops before a painter is opened on an image without pixels. The range check belongs here
  // because Subject would quietly leave an unknown number blank instead of giving a null image.
  if (index < 0 || index >= kPictureCount || size.isEmpty()) return {};
  QImage image = Blank(size);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // Width and height are scaled separately, so a size that is not square stretches the picture: 13
  // x 12 uses factors of 0.8125 and 0.75.
  p.scale(size.width() / 16.0, size.height() / 16.0);
  if (HasDoubleArrow(index)) {
    // The subject is fitted by a smaller rectangle and not by a smaller scale, so its lines keep
    // their width. It ends at y 10.5 and the arrow's rectangle starts at 11.
    Subject(p, index, QRectF(1, 0, 14, 10.5));
    DoubleArrow(p, QRectF(0, 11, 16, 5));
  } else {
    Subject(p, index, QRectF(0, 0, 16, 16));
  }
  return image;
}

namespace {

using Drawing = void (*)(QPainter&);

// The pictures drawn by key alone.
const std::pair<const char*, Drawing> kKeyed[] = {
    {"ClosedFolder", [](QPainter& p) { ClosedFolder(p); }},
    {"OpenFolder", [](QPainter& p) { Folder(p); }},
    {"File", [](QPainter& p) { Page(p, QRectF(2.5, 1, 11, 14)); }},
    {"LockedFile",
     [](QPainter& p) {
       // The page is kept to the left and top so that the padlock can overlap its lower right
       // corner; it must be drawn first.
       Page(p, QRectF(1.5, 0.5, 10, 13));
       Padlock(p, QRectF(8, 7, 7.5, 8.5), false);
     }},
    {"PresetFile",
     [](QPainter& p) {
       Page(p, QRectF(1.5, 0.5, 10, 13));
       Letter(p, QRectF(8, 7, 8, 9), QStringLiteral("P"), kGreen);
     }},
    {"HardDrive", [](QPainter& p) { Drive(p); }},
    {"LanConnected", [](QPainter& p) { Link(p, false, true); }},
    {"LanNotConnected", [](QPainter& p) { Link(p, false, false); }},
    {"UsbConnected", [](QPainter& p) { Link(p, true, true); }},
    {"UsbNotConnected", [](QPainter& p) { Link(p, true, false); }},
    {"MDI_IMAGE", [](QPainter& p) { PictureFrame(p); }},
};

// Returns nullptr for a key that is not in the table, which PicImageByKey and PicHasImage take as
// the sign to go on to the next kind of key.
Drawing KeyedDrawing(const QString& key) {
  for (const auto& [name, draw] : kKeyed)
    if (key == QLatin1String(name)) return draw;
  return nullptr;
}

// A painter on a blank square image, drawing on the 16 x 16 grid.
struct Canvas {
  explicit Canvas(int size) : image(Blank(QSize(size, size))), p(&image) {
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 16.0, size / 16.0);
  }
  // `image` must stay declared before `p`: members are set up in this order and `p` opens on
  // `image`. They are destroyed in reverse, so the painter goes before the pixels it draws on.
  QImage image;
  QPainter p;
};

}  // namespace

bool PicHasImage(const QString& key) {
  // Follows the order of lookups in PicImageByKey, so a new kind of key has to be added in both.
  // Any key that begins with "INSTR_" counts, whatever its ending.
  return KeyedDrawing(key) || KindPicture(key) >= 0 || key.startsWith(QLatin1String("INSTR_"));
}

QImage PicPaneButton(PaneButton button, int size) {
  Canvas c(size);
  QPainter& p = c.p;
  switch (button) {
    case PaneButton::Delete:
      Cross(p, QRectF(3, 3, 10, 10));
      break;
    case PaneButton::Refresh:
      Refresh(p);
      break;
    case PaneButton::Rename:
      RenameField(p);
      break;
    case PaneButton::Lock:
      Padlock(p, QRectF(3, 2, 10, 13), false);
      break;
    case PaneButton::Unlock:
      // Starts 1.5 units lower than the closed lock, because the open shackle rises 2.5 above the
      // rectangle: its top comes to y 1.
      Padlock(p, QRectF(3, 3.5, 10, 12), true);
      break;
    case PaneButton::OpenFolder:
      Folder(p);
      break;
    case PaneButton::UpOneLevel:
      ClosedFolder(p);
      // The shaft runs from y 3.5 down to 11.5, over the folder's front, so the folder has to be
      // painted first.
      UpArrow(p, QPointF(8, 3.5), 8);
      break;
    case PaneButton::NewFolder:
      ClosedFolder(p);
      Plus(p, QPointF(12, 4), kGreen);
      break;
    case PaneButton::View:
      Subject(p, 5, QRectF(0, 0, 16, 16));
      break;
    case PaneButton::New:
      Page(p, QRectF(2.5, 1, 10, 14));
      Plus(p, QPointF(12, 4), kGreen);
      break;
    case PaneButton::WhatsThis:
      Subject(p, 36, QRectF(0, 0, 16, 16));
      break;
  }
  // Ends the drawing before the return value is made from c.image; the painter itself is destroyed
  // only afterwards, together with `c`.
  c.p.end();
  return c.image;
}

QImage PicEditButton(int element, int size) {
  // Subject numbers by element: 0 to 5 give 9 to 14, 10 gives 15, 11 gives 41 and 12 gives 43.
  // Elements 6 to 9 have no picture of their own and get a plain page, as does any element outside
  // the table.
  static const int kinds[13] = {9, 10, 11, 12, 13, 14, -1, -1, -1, -1, 15, 41, 43};
  Canvas c(size);
  const int kind = element >= 0 && element < 13 ? kinds[element] : -1;
  // The subject is held to 12.5 units, which leaves a margin at the right and bottom for the
  // pencil; the pencil is drawn afterwards and overlaps it.
  if (kind >= 0)
    Subject(c.p, kind, QRectF(0, 0, 12.5, 12.5));
  else
    Page(c.p, QRectF(1.5, 0.5, 10, 13));
  Pencil(c.p, QPointF(7.5, 15.5), 7.5);
  c.p.end();
  return c.image;
}

QImage PicImageByKey(const QString& key, int size) {
  // The lookups go from exact keys to the general case: first kKeyed, then the manager kinds, and
  // what is left becomes an instrument. A key found earlier never reaches the tests on its ending
  // below.
  if (const Drawing draw = KeyedDrawing(key)) {
    Canvas c(size);
    draw(c.p);
    c.p.end();
    return c.image;
  }
  if (const int kind = KindPicture(key); kind >= 0) {
    Canvas c(size);
    Subject(c.p, kind, QRectF(0, 0, 16, 16));
    c.p.end();
    return c.image;
  }
  QImage image = Blank(QSize(size, size));
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(size / 16.0, size / 16.0);
  // The ending picks the family: "_TA" gives the colour bars and kTvBody, "_MQR" gives kCaaBody,
  // and anything else, an unknown key included, gives kSaBody.
  const bool tv = key.endsWith(QLatin1String("_TA"));
  const bool caa = key.endsWith(QLatin1String("_MQR"));
  const QColor body = tv ? kTvBody : caa ? kCaaBody : kSaBody;
  if (key.startsWith(QLatin1String("INSTR_CONNECT"))) {
    // Connection keys show the instrument together with a monitor: "INSTR_CONNECT_MQR" draws
    // subject 46, while "INSTR_ICON_MQR" draws the instrument alone.
    Subject(p, tv ? 0 : caa ? 46 : 1, QRectF(0, 0, 16, 16));
  } else {
    Instrument(p, QRectF(0.5, 2.5, 15, 11), body, tv);
  }
  return image;
}

QImage PicConnectionIcon(bool connected, int size) {
  QImage image = Blank(QSize(size, size));
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(size / 16.0, size / 16.0);
  // Two plug halves, joined or apart.
  const double gap = connected ? 0 : 3;
  Pen(p, kInk);
  p.setBrush(connected ? kGreen : kGrey);
  p.drawRoundedRect(QRectF(1, 5, 6 - gap / 2, 6), 1, 1);
  p.drawRoundedRect(QRectF(9 + gap / 2, 5, 6 - gap / 2, 6), 1, 1);
  p.drawLine(QPointF(7 - gap / 2, 6.5), QPointF(9 + gap / 2, 6.5));
  p.drawLine(QPointF(7 - gap / 2, 9.5), QPointF(9 + gap / 2, 9.5));
  if (!connected) {
    Pen(p, kRed, 1.6);
    p.drawLine(QPointF(6, 2), QPointF(10, 14));
  }
  return image;
}

QImage PicSplash(int16_t programType, const QString& programName, const QString& maker) {
  // Any type other than the two tested counts as a spectrum analyzer. The same three-way choice is
  // made again for the background and the body, so a new type needs a branch in each.
  const QString family = programType == kTypeTv ? QStringLiteral("TV Analyzer")
                         : programType == kTypeCableAntenna
                             ? QStringLiteral("Cable and Antenna Analyzer")
                             : QStringLiteral("Spectrum Analyzer");
  // The image is not cleared first, because the gradient below is opaque and covers it completely.
  // Until then its pixels are undefined, so nothing may be drawn before that fill.
  QImage image(QSize(480, 280), QImage::Format_ARGB32_Premultiplied);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  const QColor top = programType == kTypeTv             ? QColor(20, 50, 110)
                     : programType == kTypeCableAntenna ? QColor(120, 60, 10)
                                                        : QColor(50, 50, 60);
  QLinearGradient g(0, 0, 0, 280);
  g.setColorAt(0, top);
  // darker(250) divides the brightness by 2.5, so the gradient ends at 40% of the upper colour's
  // brightness.
  g.setColorAt(1, top.darker(250));
  p.fillRect(image.rect(), g);

  // The instrument of the family.
  p.save();
  // Moving before scaling keeps the offset in pixels. One grid unit then measures 10 pixels, so
  // the body covers x 305 to 455 and y 65 to 175, just to the right of the text boxes, which end
  // at 304.
  p.translate(300, 60);
  p.scale(10, 10);
  const QColor body = programType == kTypeTv             ? kTvBody
                      : programType == kTypeCableAntenna ? kCaaBody
                                                         : kSaBody;
  Instrument(p, QRectF(0.5, 0.5, 15, 11), body.lighter(120), programType == kTypeTv);
  // Returns to plain pixels; without it the text and the line below would be moved and enlarged
  // ten times too.
  p.restore();

  QFont name(QStringLiteral("DejaVu Sans"));
  name.setBold(true);
  name.setPixelSize(44);
  p.setFont(name);
  p.setPen(Qt::white);
  p.drawText(QRectF(24, 60, 280, 60), Qt::AlignLeft | Qt::AlignVCenter, programName);
  QFont sub(QStringLiteral("DejaVu Sans"));
  sub.setPixelSize(20);
  p.setFont(sub);
  p.setPen(QColor(200, 220, 255));
  p.drawText(QRectF(24, 120, 280, 30), Qt::AlignLeft | Qt::AlignVCenter, family);
  sub.setPixelSize(14);
  p.setFont(sub);
  p.setPen(QColor(220, 220, 220));
  p.drawText(QRectF(24, 236, 432, 24), Qt::AlignLeft | Qt::AlignVCenter, maker);
  // An alpha of 90 out of 255 lets the gradient show through the dividing line.
  Pen(p, QColor(255, 255, 255, 90), 1);
  p.drawLine(QPointF(24, 228), QPointF(456, 228));
  return image;
}

namespace {

// An icon engine that passes each request on to another icon, which it makes at the first request.
// QIcon calls the engine whenever it needs to paint, measure or test the icon, so no caller has to
// trigger the making.
class DeferredIcon final : public QIconEngine {
 public:
  explicit DeferredIcon(std::function<QIcon()> make) : make_(std::move(make)) {}
  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    made().paint(painter, rect, Qt::AlignCenter, mode, state);
  }
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return made().actualSize(size, mode, state);
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return made().pixmap(size, mode, state);
  }
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                       qreal scale) override {
    // `scale` goes on as the device pixel ratio, so the inner icon can supply a sharp pixmap on
    // screens with scaling.
    return made().pixmap(size, scale, mode, state);
  }
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    return made().availableSizes(mode, state);
  }
  // Even this test makes the icon, since only the result can tell whether it is null. Checking a
  // deferred icon at start-up would therefore undo the delay.
  bool isNull() override { return made().isNull(); }
  QString key() const override { return QStringLiteral("vdk-deferred-icon"); }
  // The copy takes the function and, if there is one, the finished icon. An engine cloned before
  // its first use calls the function again for itself, so the function must stand being called
  // more than once.
  QIconEngine* clone() const override { return new DeferredIcon(*this); }

 private:
  const QIcon& made() {
    // The optional tells "not made yet" from "made but null", so a function that returns a null
    // icon is not called again on later requests. An empty function is not called at all and gives
    // a null icon.
    if (!made_) made_ = make_ ? make_() : QIcon();
    return *made_;
  }
  // Kept after use, so whatever the function captures lives as long as the engine does.
  std::function<QIcon()> make_;
  std::optional<QIcon> made_;
};

}  // namespace

QIcon PicDeferredIcon(std::function<QIcon()> make) {
  // QIcon takes ownership of the engine. `make` is not called here, so anything it captures by
  // reference or pointer must still exist when the icon is first used.
  return QIcon(new DeferredIcon(std::move(make)));
}

}  // namespace vdk::pictures
