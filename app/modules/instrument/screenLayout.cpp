#include "modules/instrument/screenLayout.h"

#include <algorithm>
#include <cmath>

namespace vdk {

namespace {

int Rnd(double v) {
  return static_cast<int>(std::nearbyint(v));
}

int Panes(const ScLayoutInput& in, int width) {
  return in.panes ? in.panes(width) : 0;
}

}  // namespace

int ScFitGraph(const ScLayoutInput& in, int g) {
  if (!in.panesShown) return Rnd(g * in.aspect);
  const int need = Rnd(in.width / in.aspect + Panes(in, Rnd(in.width)));
  return need > 0 ? Rnd(static_cast<double>(g) * in.width / need) : Rnd(g * in.aspect);
}

ScLayout ScRefreshLayout(const ScLayoutInput& in) {
  if (in.maximised || in.aspect <= 0) return {};
  const int h = std::max(Rnd(in.height), 1);
  const auto byHeight = [&] {
    return ScLayout{true, ScFitGraph(in, Rnd(in.height)), Rnd(in.height)};
  };
  const auto byWidth = [&](int w) { return ScLayout{true, w, Rnd(w / in.aspect + Panes(in, w))}; };
  switch (in.mode) {
    case ScArrange::Cascade:
      return {};
    case ScArrange::TileVertical: {
      const int w = Rnd(in.width);
      const int need = Rnd(w / in.aspect + Panes(in, w));
      if (need <= in.height) return {true, w, need};
      return byHeight();
    }
    case ScArrange::TileHorizontal:
      return byHeight();
    default:
      break;
  }
  const int w = std::max(Rnd(in.width), 1);
  const int d = Panes(in, w);
  const bool widthChanged = in.graphWidth != w;
  const bool heightChanged = in.graphHeight + d != h;
  if (widthChanged && !heightChanged) return byWidth(w);
  if (heightChanged && !widthChanged) return byHeight();
  const double dw = std::abs(in.width - in.graphWidth);
  const double dh = std::abs(in.height - (in.graphHeight + d));
  if (dh < dw) return byWidth(Rnd(in.width));
  return byHeight();
}

}  // namespace vdk
