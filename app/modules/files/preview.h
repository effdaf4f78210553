// The print preview's behaviour without its widgets: opening on fresh pages, the page shown,
// screens per page and redistribution, inserting and deleting pictures, the default layout, the
// border, title and black-and-white switches, remembering layouts on Close and Print, Cancel,
// and editing a picture with the mouse and the keyboard (selection, drag zones, rubber band,
// commit and undo, position texts). The dialog mirrors the state through the callbacks.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

#include "modules/files/previewDraw.h"
#include "modules/files/previewPages.h"

namespace vdk {

class Printing;

class Preview {
 public:
  Preview(Printing& prn, PreviewPages& pv, PreviewDrawing& draw);

  // ---- what the dialog supplies ----------------------------------------------------------------
  // Lets the user choose among the windows (the first one not on the page preselected, -1 none);
  // false when cancelled. The list keeps the chosen windows.
  std::function<bool(std::vector<int16_t>& windows, int preselect)> selectWindows;
  // The screen window's palette of the active window is black and white.
  std::function<bool()> activeIsBlackWhite = [] { return false; };
  // The dialog shows the model's state again (check boxes, scroll bar, buttons, labels).
  std::function<void()> showState = [] {};
  std::function<void()> refresh = [] {};
  std::function<void(int16_t zone)> setCursor = [](int16_t) {};
  // 0 the Help button, 1 the Print button.
  std::function<void(int)> focus = [](int) {};
  std::function<QString(float inches)> formatLength = [](float v) {
    return QString::number(static_cast<double>(v), 'f', 3);
  };
  // The preview picture is sized again (the paper may have changed).
  std::function<void()> sizePreview = [] {};
  // The dialog closes with its result (0 Close, 1 Cancel).
  std::function<void(int)> closeDialog = [](int) {};

  // ---- dialog state ----------------------------------------------------------------------------
  int16_t windowsPerPage = 0;
  QString windowsPerPageText = QStringLiteral("4");
  // The print module's defaults and switch, kept once.
  bool& PvBorderDefault;
  bool& PvTitleDefault;
  bool& PvBlackWhite;
  QStringList positions{"", "", "", ""};

  int16_t currentPage() const;

  // ---- opening and the page shown --------------------------------------------------------------
  void open();
  void RebuildPreview(int g);
  void ShowPageState(int g);
  void ShowPictureFlags(int g);
  void ShowScrolledPage(int value);
  // After the preview picture was sized: pixel rectangles from inches, the page drawn.
  void resized();

  // ---- commands --------------------------------------------------------------------------------
  void setWindowsPerPageText(const QString& text);
  void RedistributePictures();
  void defaultLayoutAll();
  int16_t InsertPictures(int g);
  // The Insert and Delete buttons.
  void insert();
  void remove();
  void DeletePicture(int g);
  void RememberLayouts();
  void print();
  void setup();
  void close();
  void cancel();
  void setBorder(bool on);
  void setTitle(bool on);
  void setBlackWhite(bool on);

  // ---- editing ---------------------------------------------------------------------------------
  int16_t zone = 0;
  int32_t originX = 0;
  int32_t originY = 0;
  bool bandNotDrawn = false;
  bool keyStepPending = true;

  void SelectPicture(int k, int g);
  void SelectNextPicture(int step, int g);
  bool StepPicture(int32_t& dx, int32_t& dy, int g);
  void CommitPicture(int g);
  void ShowPosition(int g);
  // Buttons: 1 left. Keys are Qt key codes; modifiers Qt keyboard modifiers.
  void mouseDown(int button, int32_t x, int32_t y);
  void mouseMove(int buttons, int32_t x, int32_t y);
  void mouseUp();
  // True when the key was taken.
  bool keyDown(int key, int modifiers);
  void keyUp(int key);

 private:
  PrnPage& page(int g);
  bool placeWindows(const std::vector<int16_t>& ids, int perPage);
  void escape();

  Printing& prn_;
  PreviewPages& pv_;
  PreviewDrawing& draw_;
  bool savedBorder_ = true;
  bool savedTitle_ = false;
  bool savedBlackWhite_ = false;
};

}  // namespace vdk
