// Screen windows: the per-window record (date, four colours, palette, the stored picture at its
// own size and the status pane's text), the remembered colours of new windows with their section
// of the settings file, and the instrument's screen fetched into a new screen window with the
// status of the instrument's active dataset. The forms draw and lay out what this module keeps.
#pragma once

#include <QImage>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <map>

namespace vdk {

class DatasetReader;
class Ini;
class InstrumentLink;
class Interval;
class Lang;
class Messages;
class Project;
class Regional;
class StatusBar;
class Swp;
class Windows;

namespace sc {
inline constexpr int32_t kWhite = 0x00FFFFFF;
// The grey that drawing gives every screen window's background.
inline constexpr int32_t kDrawGrey = 13553614;
inline constexpr int16_t kPaletteColor = 0, kPaletteGrey = 1;
// The default width of a new screen window.
inline constexpr int16_t kDefaultWidth = 642;
// The reserved sweeps that take the fetched screen's status (401, then 402).
inline constexpr int16_t kStatusSweep = 401, kStatusSweep2 = 402;
}  // namespace sc

struct ScRecord {
  int16_t winId = 0;
  double date = 0;  // a date number
  // Colour 0 background, 1 foreground, 2 kept, 3 text.
  std::array<int32_t, 4> color{sc::kWhite, 0, sc::kWhite, 0};
  int16_t palette = sc::kPaletteColor;
  QImage picture;  // the stored picture at its own size; never changed by drawing
  QString status;  // the status pane: rows by CR LF, fields by TAB
};

// The remembered colours and palette of new windows ("Screen" section).
struct ScDefaults {
  int32_t colBg = sc::kWhite;
  int32_t colFg = 0;
  int32_t colMg = sc::kWhite;
  int32_t colTx = 0;
  int16_t palNr = 0;
  uint8_t viewDescr = 0;        // read and written back unchanged
  uint8_t viewMeasResults = 0;  // read and written back unchanged
};

class ScreenShots {
 public:
  ScreenShots(Windows& win, Messages& msg, StatusBar& sb, const Lang& lang, const Project& prj,
              const Regional& regional, const Ini& ini, Swp& swp);

  // What a fetch uses: the link, the dataset reader and the wait.
  void setFetch(InstrumentLink& link, DatasetReader& reader, Interval& interval) {
    link_ = &link;
    reader_ = &reader;
    interval_ = &interval;
  }
  // Whether the image-file library can be loaded (the check reports a missing one).
  std::function<bool()> imageLibraryPresent;
  // Reads a PNG file; 0 and the picture, or the library's status.
  std::function<int16_t(const QString& path, QImage& out)> readPng;
  // The status pane's text of a window from a sweep, and the remote-control settings text.
  std::function<void(int16_t winId, int16_t swId)> createStatus;
  std::function<void(int16_t swId)> ddeStatusText;
  // Whether a remote-control command runs, and the colour mode it asks for (true colour).
  std::function<bool()> ddeBusy;
  std::function<bool()> ddeColor;
  // The y scales of a register (the presentation's).
  std::function<void(int16_t rgId)> setYScales;
  // Ends a running repeated acquisition.
  std::function<void()> stopAcquisition;

  // ---- settings file ---------------------------------------------------------------------------
  void ScIniRead(const QString& file);
  bool ScIniWrite(const QString& file) const;
  ScDefaults defaults;

  // ---- records ---------------------------------------------------------------------------------
  ScRecord* rec(int16_t winId);
  const ScRecord* rec(int16_t winId) const;
  void ScInitRecord(int16_t winId);
  void ScFreeRecord(int16_t winId);
  double ScGetDate(int16_t winId) const;
  void ScSetDate(int16_t winId, double date);
  // Index 0 to 3; 0 for others.
  int32_t ScGetColor(int16_t winId, int16_t index) const;
  // White for the grey palette, else colour 0.
  int32_t ScGetBackColor(int16_t winId) const;
  int32_t ScGetTextColor(int16_t winId) const;
  // Sets a colour and its remembered default (colour 1 sets colour 3 as well).
  void ScSetColorValue(int32_t color, int16_t winId, int16_t index, bool redraw);
  int16_t ScGetPalette(int16_t winId) const;
  void ScSetPalette(int16_t palette, int16_t winId, bool redraw);
  void ScSetStatusText(int16_t winId, const QString& text);
  // The status pane as printing shows it: date, "Measurement Setup", time, then the text.
  QStringList ScGetStatusTexts(int16_t winId) const;
  // The width / height ratio of the stored picture (4 / 3 without one).
  double ScGetAspect(int16_t winId) const;

  // What drawing a window does first: the colours reset to the grey background and black text,
  // and the palette to draw with (a remote-control command forces its colour mode).
  int16_t ScPrepareDraw(int16_t winId);

  // ---- windows ---------------------------------------------------------------------------------
  // A screen window for a picture of that source, its graph at the picture's size, laid out;
  // 0 when none.
  int16_t ScWinGet(int16_t source, const QImage& picture);
  // Shows and draws a window; false when it is gone. `reused`: an existing window took the
  // picture and is laid out anew.
  bool ScShowPicture(int16_t winId, bool reused);

  // ---- the fetch -------------------------------------------------------------------------------
  // The instrument's screen in a new window: its id, -1 when none was shown.
  int16_t ScDisplayScreen();
  // The command's work: the image library checked, the screen shown, a repeated acquisition
  // ended. The window id, -1 when none.
  int16_t ScFetchScreen();

 private:
  void readStatus(int16_t winId, const QString& setPath);

  Windows& win_;
  Messages& msg_;
  StatusBar& sb_;
  const Lang& lang_;
  const Project& prj_;
  const Regional& regional_;
  const Ini& ini_;
  Swp& swp_;
  InstrumentLink* link_ = nullptr;
  DatasetReader* reader_ = nullptr;
  Interval* interval_ = nullptr;
  std::map<int16_t, ScRecord> records_;
};

}  // namespace vdk
