// The emission-mask segment grid: a tab bar of four tabs over eight rows of five columns (the
// segment number, range start and stop, RBW, the limit check mode and the four limits), showing
// the five segments of the selected tab. The form that holds the segment table supplies the
// texts and the checks; the grid only shows and reports.
#pragma once

#include <QStringList>
#include <QWidget>
#include <array>
#include <functional>

#include "modules/editors/semSegments.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTabBar;

namespace vdk {

class Lang;

class SemSegmentGrid : public QWidget {
  Q_OBJECT

 public:
  // The captions: the frame, the rows (number, start, stop, RBW, mode, start abs, stop abs,
  // start rel, stop rel) and the four tabs.
  struct Captions {
    int32_t frame;
    std::array<int32_t, 9> rows;
    std::array<int32_t, 4> tabs;
    bool numbers;  // the row of segment numbers is shown
  };
  SemSegmentGrid(const Lang& lang, const Captions& captions, const QStringList& modeTexts,
                 QWidget* parent = nullptr);

  // The text of a box (segment 1 to 20).
  std::function<QString(int segment, SemField field)> text;
  // The check of a box that is left: false keeps the focus (the check has told why).
  std::function<bool(int segment, SemField field, const QString& text)> validate;
  // A range box typed into.
  std::function<void()> rangeEdited;
  // A mode chosen for a segment (its code).
  std::function<void(int segment, uint8_t mode)> modeChosen;
  // A tab chosen by the user (1 to 4).
  std::function<void(int tab)> tabChosen;

  // Shows the five segments of `tab` (1 to 4).
  void showSegments(int tab, const Segments& segments);
  // Checks the box that has the focus; false when it refuses.
  bool commitFocused();
  // Puts the focus into a box of the shown tab (column 1 to 5).
  void focusBox(int column, SemField field);
  void setRbwEnabled(bool enabled);
  void setRbwVisible(bool visible);

  QTabBar* tabs() const { return tabs_; }
  QLineEdit* box(SemField field, int column) const;
  QLineEdit* numberBox(int column) const { return numbers_[size_t(column - 1)]; }
  QComboBox* modeBox(int column) const { return modes_[size_t(column - 1)]; }
  int tab() const;

 private:
  void enableLimits(int column, uint8_t mode);
  bool leave(int column, SemField field);

  QTabBar* tabs_;
  std::array<QLineEdit*, kSemColumns> numbers_{};
  std::array<std::array<QLineEdit*, kSemColumns>, 7> boxes_{};  // by field
  std::array<QComboBox*, kSemColumns> modes_{};
  std::array<QLabel*, 9> labels_{};
  bool filling_ = false;
};

}  // namespace vdk
