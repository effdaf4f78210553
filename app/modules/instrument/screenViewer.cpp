/*
 * Steps through the files of a list and loads the picture of the current row. An arrow key goes
 * through ScvStep to an index, and only a changed index starts a load; path() turns the row into a
 * file name inside the folder, and the type in the file's header picks the reader. A failed load
 * returns before the picture is replaced, so index and caption may already belong to the new row
 * while the old picture stays.
 */
#include "modules/instrument/screenViewer.h"

#include <QDir>
#include <QImageReader>

#include "modules/files/pictureFile.h"

namespace vdk {

int ScvStep(const std::vector<FileRow>& rows, int index, int16_t keyCode) {
  const int n = static_cast<int>(rows.size());
  const auto isFile = [&rows](int i) { return !TrIsFolderItem(rows[static_cast<size_t>(i)]); };
  int found = index;
  switch (keyCode) {
    case kKeyDown:
    case kKeyRight:
      // Without the break the loop runs on and keeps the last hit. With files in rows 1 to 4 and
      // index 2, Down gives 4 and Right gives 3.
      for (int i = index + 1; i < n; ++i)
        if (isFile(i)) {
          found = i;
          if (keyCode == kKeyRight) break;
        }
      break;
    case kKeyUp:
    case kKeyLeft:
      for (int i = index - 1; i >= 0; --i)
        if (isFile(i)) {
          found = i;
          if (keyCode == kKeyLeft) break;
        }
      break;
    default:
      break;
  }
  return found;
}

ScreenShotViewer::ScreenShotViewer(const std::vector<FileRow>& rows, QString folder, int index)
    : rows_(rows), folder_(std::move(folder)), index_(index) {}

QString ScreenShotViewer::caption() const {
  return index_ >= 0 && index_ < static_cast<int>(rows_.size())
             ? rows_[static_cast<size_t>(index_)].text
             : QString();
}

QString ScreenShotViewer::path() const {
  if (index_ < 0 || index_ >= static_cast<int>(rows_.size())) return {};
  // A name from the list never leaves the folder.
  const QString key = rows_[static_cast<size_t>(index_)].key;
  if (key.contains('/') || key.contains('\\') || key == ".." || key == ".") return {};
  return QDir(folder_).filePath(key);
}

void ScreenShotViewer::LoadScreenShot() {
  if (libraryPresent && !libraryPresent()) return;
  const QString file = path();
  if (file.isEmpty()) return;
  const ImHeader h = ImReadHeader(file);
  QImage image;
  if (h.type == 3) {
    // Counted before the attempt, so failed reads count too.
    ++reads_;
    if (!readPng || readPng(file, image) != 0) return;
  } else if (h.type == 5) {
    ++reads_;
    QImageReader reader(file);
    reader.setDecideFormatFromContent(true);
    if (!reader.read(&image)) return;
  } else {
    return;  // a BMP or any other file shows nothing new
  }
  if (!image.isNull()) picture_ = image;
}

bool ScreenShotViewer::step(int16_t keyCode) {
  const int next = ScvStep(rows_, index_, keyCode);
  if (next == index_) return false;
  index_ = next;
  LoadScreenShot();
  return true;
}

}  // namespace vdk
