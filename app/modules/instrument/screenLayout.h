// The size rule of screen windows: the picture keeps its aspect ratio, the description and the
// status pane below it take the height their fonts need at the window's width.
#pragma once

#include <functional>

namespace vdk {

enum class ScArrange { None, Cascade, TileVertical, TileHorizontal, Icons };

struct ScLayoutInput {
  double width = 0;  // the form's client size now
  double height = 0;
  double aspect = 4.0 / 3.0;  // picture width / height
  int graphWidth = 0;         // the picture box now
  int graphHeight = 0;
  bool maximised = false;
  bool panesShown = false;  // description or status pane
  ScArrange mode = ScArrange::None;
  // The description's and the status pane's height together with fonts for a width.
  std::function<int(int width)> panes;
};

struct ScLayout {
  bool resize = false;  // false: the window keeps its size
  int width = 0;
  int height = 0;
};

// The width a window of height `g` gets so that its picture and panes fit.
int ScFitGraph(const ScLayoutInput& in, int g);
ScLayout ScRefreshLayout(const ScLayoutInput& in);

}  // namespace vdk
