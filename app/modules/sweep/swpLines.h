// Lines over the traces that mark settings and results: the display line of each sweep, the
// markers' search range, the modulation-depth, peak-list and echo-detection thresholds, and the
// channel, signal, shoulder, carrier-to-noise, ACLR and guard-interval marks. Each draws solid in
// copy-pen mode in a colour of the window's set and leaves the picture box's pen as it was.
#pragma once

#include <medax/records.h>

#include <QString>
#include <cstdint>

namespace vdk {

class PictureBox;
class Swp;
namespace strings {
class Strings;
}
class Lang;

// The pixel conversions of the sweep drawing library and the echo-pattern time conversion.
class LinePixels {
 public:
  virtual ~LinePixels() = default;
  virtual int32_t XvalueToXpixel(double x, const SwpSwPlot& plot) = 0;
  virtual int32_t YvalueToYpixel(double y, const SwpSwPlot& plot, const SwpSwRg& rg) = 0;
  virtual double DvbSecondsTo(double seconds, int16_t unit) = 0;
};

struct LineDraw {
  Swp& swp;
  LinePixels& px;
  const Lang& lang;
  const strings::Strings& str;
};

void SwDrawDisplayLine(PictureBox& box, LineDraw& d, int16_t fmId);
// The search range's start and stop in the window's x unit (the marker settings' accessors).
void SwDrawSearchRangeLines(PictureBox& box, LineDraw& d, int16_t fmId, double start, double stop);
void SwDrawModDepthThreshold(PictureBox& box, LineDraw& d, int16_t fmId);
void SwDrawEchoThreshold(PictureBox& box, LineDraw& d, int16_t fmId);
void SwDrawPeakListThreshold(PictureBox& box, LineDraw& d, int16_t fmId);

void SwDrawChannelMarks(PictureBox& box, LineDraw& d, int16_t fmId);
void SwDrawXRangeLines(PictureBox& box, LineDraw& d, const SwpSwPlot& plot, uint32_t colour,
                       double x1, double x2);
// A label centred on x and kept inside the trace rectangle ("<< " or " >>" when cut).
void SwDrawClampedLabel(PictureBox& box, LineDraw& d, int16_t fmId, const QString& label, double x);

}  // namespace vdk
