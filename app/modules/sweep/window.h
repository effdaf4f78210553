// The window registry: every document window (sweep window or screen window) has an id 1 to 200
// and a record in the model's window table (Swp::win). The registry hands out ids, initialises and
// releases records, builds titles and captions, asks to save before closing and closes windows
// one by one or all together. It draws nothing; the forms sit behind a WindowHost.
//
// Record fields as used here (see swp.h): windowKind, formId, drawingEnabled, sizing,
// windowValue the creation time (a date number: days since 30 Dec 1899), placementA..H the
// placement (Left, Top, Width, Height, GraphWidth, GraphHeight, RefWidth, RefHeight),
// referenceWidth/Height, windowTitle, modified, windowFlag the owed layout, contentSource, the
// pane switches, description, windowWord the characters per description line, layoutValue the
// family code of the instrument connected when the record was initialised.
#pragma once

#include <medax/records.h>

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace vdk {

class Swp;
class Lang;
class Messages;
class Regional;
class StatusBar;
class Project;
struct Neighbours;

// The forms of the document windows: created on first selection, unloaded, captioned.
class WindowHost {
 public:
  virtual ~WindowHost() = default;
  // Makes the window's form the current one, creating it on first use.
  virtual void select(int16_t winId, int16_t kind) = 0;
  // Unloads a sweep window's form (a screen window's goes through the screen module).
  virtual void unload(int16_t winId) = 0;
  virtual QString caption(int16_t winId) const = 0;
  virtual void setCaption(int16_t winId, const QString& caption) = 0;
  // Lets pending window events run.
  virtual void processEvents() = 0;
};

namespace win {
// Placement of a window that the system places.
inline constexpr int32_t kSystemPlaced = 32767;
// Source of a screen window that previews a picture.
inline constexpr int16_t kSourcePreview = 4;
// The most windows of a kind (sweep and screen windows), 0 for other kinds.
int16_t WinMaxOfKind(int16_t kind);
// A date number (days since 30 Dec 1899, the fraction the time of day) from a local date-time and
// back; 0 for an invalid date.
double WinDateNumber(int year, int month, int day, int hour, int minute, int second);
}  // namespace win

class Windows {
 public:
  Windows(Swp& swp, const Lang& lang, Messages& msg, const Regional& regional, StatusBar& sb,
          Project& prj);

  void setHost(WindowHost* host) { host_ = host; }
  // The current date and time as a date number (replaceable for tests).
  std::function<double()> now;

  // ---- ids and records -------------------------------------------------------------------------
  bool WinExists(int16_t winId) const;
  int16_t WinGetKind(int16_t winId) const;
  int16_t WinGetFmId(int16_t winId) const;
  bool WinIsSweepWindow(int16_t winId) const;
  int16_t WinGetSource(int16_t winId) const;
  int16_t WinGetFamily(int16_t winId) const;
  void WinSetFamily(int16_t winId, int16_t family);
  // Windows of a kind; kind 0 counts all.
  int16_t WinCountByKind(int16_t kind) const;
  // The smallest existing id above `winId` (0 starts from 1); 0 when none.
  int16_t WinGetNextId(int16_t winId) const;
  int16_t WinGetActiveId() const { return WinActiveId; }
  void WinSetActiveId(int16_t winId) { WinActiveId = winId; }
  void WinSetActiveIdAndMenus(int16_t winId);
  void WinClearActiveId();
  void WinSelectForm(int16_t winId);
  bool WinIsDrawEnabled(int16_t winId) const;
  void WinSetDrawEnabled(int16_t winId, bool enabled);
  bool WinIsSizing(int16_t winId) const;
  void WinSetSizing(bool sizing, int16_t winId);
  // Id 0: whether any window is modified.
  bool WinIsModified(int16_t winId) const;
  // Id 0: every record.
  void WinSetModified(bool modified, int16_t winId);
  bool WinHasSweeps(int16_t winId) const;
  // True for an id that does not exist; id 0: true when no window holds a sweep.
  bool WinHasNoSweeps(int16_t winId) const;

  // ---- allocation ---------------------------------------------------------------------------
  // The id for new content of a kind: the target when `keep` is set and it can take the content
  // (keep stays set), else a free index of the kind, else the oldest window of the kind after a
  // question (keep cleared); 0 when there is none.
  int16_t WinAllocateId(int16_t kind, int16_t source, int32_t sweeps, bool& keep, int16_t target);
  bool WinCanReuse(int16_t kind, int16_t target, int16_t source, int32_t sweeps) const;
  void WinInitRecord(int16_t winId, int16_t kind, int16_t source, bool keep,
                     const std::array<int32_t, 8>& placement);
  void WinFreeSlot(int16_t winId);
  void WinInitTable();

  // ---- titles and captions -------------------------------------------------------------------
  QString WinGetDefaultTitle() const;
  QString WinGetKindText(int16_t winId) const;
  QString WinBuildCaption(int16_t winId) const;
  void WinShowCaption(int16_t winId);
  void WinSetTitle(const QString& title, int16_t winId);
  QString WinGetCaptionText(int16_t winId) const;
  double WinGetMeasDate(int16_t winId) const;

  // ---- what the active sweep holds -----------------------------------------------------------
  int16_t WinGetInstrumentMode(int16_t winId) const;
  int16_t WinGetMeasMode(int16_t winId) const;
  int16_t WinGetMeasFormat(int16_t winId) const;

  // ---- colours and the print list ------------------------------------------------------------
  // Sweep window: 0 background, 1..4 the sweeps' colours, 10 text; screen window: its palette.
  int32_t WinGetColor(int16_t winId, int16_t index) const;
  int32_t WinGetBackColor(int16_t winId) const;
  int32_t WinGetTextColor(int16_t winId) const;
  // The open windows whose kind shares a bit with the mask (previews only with mask 3 or when
  // included), newest first.
  std::vector<int16_t> WinBuildPrintList(int16_t mask, bool previews) const;
  // Lets the user choose among the open windows of the mask (without previews) when there are
  // two or more: the choice is left in WinPrintList (empty when nothing was chosen). `purpose` 2
  // lets the Insert key confirm; a `preselect` above 0 preselects the active window, else every
  // modified one.
  void WinSelectPrintWindows(int16_t mask, int16_t purpose, int16_t preselect);
  // The window selection dialog over WinPrintList; its result (0 after OK).
  std::function<int16_t()> selectDialog;

  // ---- closing --------------------------------------------------------------------------------
  // True when closing may go on.
  bool WinQuerySave(int16_t winId, bool single);
  bool WinCanUnload(int16_t winId);
  void WinClose(int16_t winId);
  void WinRelease(int16_t winId);
  // False when the user cancelled.
  bool WinCloseAll();

  // Module state.
  int16_t WinActiveId = 0;
  int16_t WinNewId = 0;
  int16_t WinArrangeMode = -1;
  // The windows chosen for printing or preview, and the selection dialog's preselection (0 the
  // active window, -1 every modified one) and purpose (0 print, 2 preview, 3 copy a sweep).
  std::vector<int16_t> WinPrintList;
  int16_t WinSelectPreset = 0;
  int16_t WinSelectPurpose = 0;

 private:
  SwpWin* rec(int16_t winId);
  const SwpWin* rec(int16_t winId) const;
  int16_t findFreeIndex(int16_t kind) const;
  int16_t takeFreeSlot(int16_t kind, int16_t index, int16_t source);
  Neighbours& nb() const;

  Swp& swp_;
  const Lang& lang_;
  Messages& msg_;
  const Regional& regional_;
  StatusBar& sb_;
  Project& prj_;
  WindowHost* host_ = nullptr;
};

// Expands a title: "%w" the kind word; with a date other than 0 "%d" the short date and "%t" the
// long time, with date 0 both removed; trailing blanks dropped.
QString TtlExpandTitle(const Regional& regional, const QString& title, const QString& kind,
                       double date);

}  // namespace vdk
