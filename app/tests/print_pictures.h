// What the print tests read from a job's PDF file: tools' output, and the printed picture
// compared with a picture of the window.
#pragma once

#include <QImage>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstdlib>
#include <vector>

namespace vdk::test {

// A tool's standard output; "" when it does not finish within 30 seconds.
inline QString RunTool(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  if (!p.waitForFinished(30000)) {
    p.kill();
    p.waitForFinished();
    return {};
  }
  return QString::fromLocal8Bit(p.readAllStandardOutput());
}

// The picture printed on a page (inside its two-pixel frame: the page's ink less two pixels all
// round), scaled to `size`.
inline QImage PictureOn(const QImage& page, QSize size) {
  QRect box;
  for (int y = 0; y < page.height(); ++y)
    for (int x = 0; x < page.width(); ++x)
      if (qGray(page.pixel(x, y)) < 250) box |= QRect(x, y, 1, 1);
  return page.copy(box.adjusted(2, 2, -2, -2))
      .scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// The mean grey difference (of 255) of two pictures of one size in each of twelve bands of rows,
// from top to bottom; nothing when their sizes differ.
// Both are compared at a quarter of their size: what rendering, scaling and compression move by
// a pixel or two does not count, text and panes laid out elsewhere do.
inline std::vector<double> BandDifferences(const QImage& a, const QImage& b) {
  std::vector<double> out;
  if (a.size() != b.size()) return out;
  const QSize quarter = (a.size() / 4).expandedTo(QSize(1, 1));
  const QImage ca = a.scaled(quarter, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                        .convertToFormat(QImage::Format_RGB32);
  const QImage cb = b.scaled(quarter, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                        .convertToFormat(QImage::Format_RGB32);
  constexpr int kBands = 12;
  for (int k = 0; k < kBands; ++k) {
    const int y0 = ca.height() * k / kBands, y1 = ca.height() * (k + 1) / kBands;
    double sum = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = 0; x < ca.width(); ++x)
        sum += std::abs(qGray(ca.pixel(x, y)) - qGray(cb.pixel(x, y)));
    out.push_back(sum / std::max(1, (y1 - y0) * ca.width()));
  }
  return out;
}

// The bands in which two pictures differ by more than `limit`; {-1} when their sizes differ.
inline std::vector<int> DifferentBands(const QImage& a, const QImage& b, double limit) {
  if (a.size() != b.size()) return {-1};
  std::vector<int> out;
  const std::vector<double> d = BandDifferences(a, b);
  for (size_t k = 0; k < d.size(); ++k)
    if (d[k] > limit) out.push_back(static_cast<int>(k));
  return out;
}

}  // namespace vdk::test
