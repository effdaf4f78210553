// Metafiles made by other programs (vector records of any kind), drawn into a picture by libwmf.
#pragma once

#include <QByteArray>
#include <QImage>
#include <optional>

namespace vdk {

// The largest side of a drawn metafile; a bigger one is drawn smaller, keeping its aspect.
inline constexpr int kWmfLargestSide = 4096;

// The metafile (placeable or not) drawn at 96 dots per inch on white, the picture covering what
// its records draw, no side longer than `largestSide`; nothing when libwmf cannot read it.
std::optional<QImage> ImWmfRender(const QByteArray& bytes, int largestSide = kWmfLargestSide);

}  // namespace vdk
