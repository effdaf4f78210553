// The screen window's form: the visible graph "PbGraph" (the stored picture scaled to it, in grey
// for the black-and-white palette), the hidden "PbDefGraph" at the picture's own size, the status
// pane (heads "TbStatHead0".."TbStatHead2", line "LnStatus", text "TbStatus") and the description.
// ScreenForms registers the form as the screen windows' on the document windows' host and answers
// the window registry's hooks of screen windows: drawing, layout, painting into a picture,
// colours, dates, the status pane and unloading.
#pragma once

#include <QImage>
#include <QWidget>
#include <array>
#include <cstdint>
#include <map>

class QLabel;
class QPlainTextEdit;
class QFrame;

namespace vdk {

class MdiWindowHost;
class PictureBox;
class ScreenShots;
class Workspace;

// The graph box: shows the picture it was given, stretched to nothing (the drawing sized it).
class ScreenGraph : public QWidget {
  Q_OBJECT

 public:
  explicit ScreenGraph(QWidget* parent);
  void setImage(const QImage& image);
  const QImage& image() const { return image_; }

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  QImage image_;
};

class MfScreen : public QWidget {
  Q_OBJECT

 public:
  MfScreen(Workspace& shell, int16_t winId);

  int16_t winId() const { return winId_; }
  ScreenGraph* PbGraph() const { return graph_; }
  QWidget* PbDefGraph() const { return defGraph_; }
  QLabel* TbStatHead(int i) const { return heads_[static_cast<size_t>(i)]; }
  QFrame* LnStatus() const { return line_; }
  QPlainTextEdit* TbStatus() const { return status_; }
  QPlainTextEdit* TbDescription() const;

  // The help ids of the form and its description (a preview has its own).
  void setHelpIds();

 protected:
  void keyReleaseEvent(QKeyEvent* e) override;

 private:
  void descriptionChanged();

  Workspace& shell_;
  int16_t winId_;
  ScreenGraph* graph_ = nullptr;
  QWidget* defGraph_ = nullptr;
  std::array<QLabel*, 3> heads_{};
  QFrame* line_ = nullptr;
  QPlainTextEdit* status_ = nullptr;
};

// The screen windows' forms of the program.
class ScreenForms {
 public:
  ScreenForms(Workspace& shell, MdiWindowHost& host, ScreenShots& sc);
  ~ScreenForms();
  ScreenForms(const ScreenForms&) = delete;
  ScreenForms& operator=(const ScreenForms&) = delete;

  MfScreen* form(int16_t winId) const;

  // Draws the window: false when drawing is not enabled or failed (the window stays open).
  bool DrawScreenWindow(int16_t winId);
  void ScLayoutWindow(int16_t winId);
  // The window as a picture: the graph, the status pane and the description below it.
  void ScPaintTo(int16_t winId, PictureBox& box);
  QImage ScPaintImage(int16_t winId);
  void ScUnloadWindow(int16_t winId);

  // The status pane.
  void StsShowPane(int16_t winId);
  void StsSetPaneFont(int16_t winId, int32_t width);
  void StsSetPaneColors(int16_t winId);
  void StsLayoutPane(int16_t winId);
  int16_t StsGetPaneHeight(int16_t winId);

 private:
  bool statusShown(int16_t winId) const;
  bool descriptionShown(int16_t winId) const;
  int32_t lineHeight(const MfScreen* f) const;
  void setClientSize(MfScreen* f, int width, int height);

  Workspace& shell_;
  MdiWindowHost& host_;
  ScreenShots& sc_;
  bool paneBusy_ = false;
  std::map<int16_t, QString> reported_;  // the drawing failure last told, per window
};

}  // namespace vdk
