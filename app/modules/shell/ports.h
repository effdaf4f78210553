// What the shell's modules need of the main window and its status bar. The main window form
// implements these; tests put plain recorders in their place.
#pragma once

#include <QRect>
#include <QSize>
#include <QString>

namespace vdk {

// Mouse pointers by code: 0 the default arrow, 11 the hourglass.
enum Pointer : int { kPointerDefault = 0, kPointerBusy = 11 };

// Window states: 0 normal, 1 minimised, 2 maximised.
enum WindowState : int { kStateNormal = 0, kStateMinimized = 1, kStateMaximized = 2 };

// Twips per pixel on the program's screen (the settings file keeps window places in twips).
inline constexpr int kTwipsPerPixel = 15;

class MainWindowPort {
 public:
  virtual ~MainWindowPort() = default;
  virtual int windowState() const = 0;
  virtual void setWindowState(int state) = 0;
  virtual QSize screenSizeTwips() const = 0;
  // The desktop's usable area (every screen's), in twips from the desktop's origin.
  virtual QRect desktopRectTwips() const { return {QPoint(0, 0), screenSizeTwips()}; }
  virtual QSize sizeTwips() const = 0;
  virtual void setSizeTwips(int width, int height) = 0;
  virtual void setPosTwips(int left, int top) = 0;
  // The normal (restored) place of the window, also while it is maximised or minimised.
  virtual QRect restoredRectTwips() const = 0;
  virtual bool isVisible() const = 0;
  virtual void setVisible(bool visible) = 0;
  // True when the system's active window is the main window.
  virtual bool isActive() const = 0;
  virtual void setPointer(int pointer) = 0;
  // Installs or removes the program-wide key handling (F1, Shift+F1, Escape).
  virtual void installKeyboardHook(bool install) = 0;
};

class StatusView {
 public:
  virtual ~StatusView() = default;
  virtual QString panelText(int panel) const = 0;
  virtual void setPanelText(int panel, const QString& text) = 0;
  // Draws the percentage into the progress box; clears the box.
  virtual void drawProgress(int percent) = 0;
  virtual void clearProgress() = 0;
  virtual void setProgressTimer(bool enabled, int intervalMs) = 0;
  // Processes pending window messages once.
  virtual void processEvents() = 0;
};

}  // namespace vdk
