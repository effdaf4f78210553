// Sweeps moved between windows: the kind of a sweep as a drag-and-drop data type (one of 34,
// a MIME type each), a sweep (with its partner) made into the dataset library's drag block, and a
// block taken into an existing or a new sweep window. Copy Sweep uses the same two halves; the
// commands on a window's sweeps (delete, copy, whether a copy has a target) sit beside them.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace vdk {

class Messages;
class Regional;
class Project;
class SampleBlocks;
class StatusBar;
class Swp;
class SweepFileLibrary;
class Windows;

// The kind words of the 34 sweep kinds; kind k (1 to 34) is word k - 1.
std::span<const char* const> SwpDragKindWords();
// The MIME type of a kind: "application/x-vdkview-<major>.<minor>-sweep-" and the kind word in
// lower case with blanks and "/" as "-"; "" for a kind outside 1 to 34.
QString SwpDragMimeType(const Project& prj, int16_t kind);
// The kind of a register by its instrument mode, measurement mode or format, TV measurement kind
// and x unit; 0 when none.
int16_t SwpDragKindOfRegister(const Swp& swp, int16_t rgId);
// The kind of the window's first sweep in a graph half (1 upper, 2 lower); 0 when none.
int16_t DragDropGetSweepFormat(const Swp& swp, int16_t winId, int16_t graphHalf);
// The first sweep type a drag offers, in the order of the kinds except that the TV measurement
// list is asked before the constellation; "" when it offers none.
QString DragDropGetFormat(const Project& prj, const QStringList& offered);

// The most bytes a drop from outside the program may hand over.
inline constexpr qsizetype kSwpDropLimit = 16 * 1024 * 1024;

class SweepDrag {
 public:
  SweepDrag(Swp& swp, Windows& win, Messages& msg, StatusBar& sb, SweepFileLibrary& lib,
            SampleBlocks& blocks);

  // The drag block of a sweep and, for a Smith-chart or vector-voltmeter sweep with a partner,
  // of its partner; nothing when a library call fails.
  std::optional<QByteArray> DragDropSweepSweepToBar(int16_t swId);
  // Takes a drag block into window `winId` (0 or less: a new window) as sweeps of a graph half.
  // The block is read before anything is made: one that cannot be read shows 10372 and makes
  // nothing. A window with four sweeps shows 10429. The window shown, 0 when none.
  int16_t DragDropSweepBarToSweepWindow(const QByteArray& block, int16_t winId, int16_t graphHalf);

  // ---- commands ---------------------------------------------------------------------------------
  // Another sweep window can take a sweep of this one.
  bool SwCanCopySweep(int16_t winId) const;
  // Deletes the active sweep of a window with two sweeps or more, after a question with `ask`.
  void SwCmdDeleteActiveSweep(int16_t winId, bool ask);
  // Copies the active sweep of the active window into a window the user chooses among those that
  // can take it; no dialog when there is none.
  void SwCmdCopySweep();
  // 0, or 2 when the sweep's drag block could not be made.
  int16_t SwCopySweepToWindow(int16_t swId, int16_t target);

 private:
  Swp& swp_;
  Windows& win_;
  Messages& msg_;
  StatusBar& sb_;
  SweepFileLibrary& lib_;
  SampleBlocks& blocks_;
};

// One option of the active-sweep choice: the sweep at that place of the window's chain.
struct ActiveSweepOption {
  bool shown = false;  // a sweep whose memory trace may be shown
  int16_t swId = 0;
  QString caption;  // the graph title, the short date and the long time of the measurement
  bool checked = false;
};
// The four options of a window; a Smith-chart or vector-voltmeter sweep of measurement kind 1
// or 7 keeps its place, hidden.
std::array<ActiveSweepOption, 4> SwActiveSweepOptions(const Swp& swp, const Regional& regional,
                                                      int16_t winId);

// The y limits after the y axis of a plot `height` pixels high showing `yMin` to `yMax` was
// dragged `distance` pixels (positive: down), before rounding.
struct YDragLimits {
  double yMin;
  double yMax;
};
YDragLimits SwDragYScaleLimits(double yMin, double yMax, int32_t height, int32_t distance);

}  // namespace vdk
