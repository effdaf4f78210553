// The screenshot viewer's work: the picture of a PNG, JPEG or GIF file of the manager's PC list
// (probed by its header, not its name), and the arrow keys' steps through the list's files.
#pragma once

#include <QImage>
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

#include "modules/instrument/datasetControl.h"

namespace vdk {

// Windows key codes of the arrow keys.
inline constexpr int16_t kKeyLeft = 37, kKeyUp = 38, kKeyRight = 39, kKeyDown = 40;

// The row (0-based) the key steps to from `index`: Down the last file, Up the first, Right the
// next file, Left the previous one; `index` when there is none or for another key.
int ScvStep(const std::vector<FileRow>& rows, int index, int16_t keyCode);

class ScreenShotViewer {
 public:
  // `rows` is the PC list, `folder` its folder, `index` the row shown first.
  ScreenShotViewer(const std::vector<FileRow>& rows, QString folder, int index);

  // Reads a PNG file (0 and the picture, or the library's status).
  std::function<int16_t(const QString& path, QImage& out)> readPng;
  // Whether the image library can be loaded (the check reports a missing one).
  std::function<bool()> libraryPresent;

  // Loads the row's file: a PNG through the library, a JPEG or GIF through the picture loader;
  // any other file (or one that cannot be read) leaves the picture as it was.
  void LoadScreenShot();
  // An arrow key: true when another file is shown.
  bool step(int16_t keyCode);

  int index() const { return index_; }
  QString caption() const;
  QString path() const;
  const QImage& picture() const { return picture_; }
  int reads() const { return reads_; }

 private:
  const std::vector<FileRow>& rows_;
  QString folder_;
  int index_;
  QImage picture_;
  int reads_ = 0;
};

}  // namespace vdk
