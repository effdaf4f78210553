// Options > Titles: the window title of the active window and the graph title of its active
// sweep, each applied when its field is left; Cancel puts back the titles the dialog opened with.
#pragma once

#include "forms/shell/StackedDialog.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace vdk {

class Workspace;

class Regional;
class Swp;
class Windows;

// The titles of a window as the dialog shows them: the window title (its expansion when it is
// the default title) and the graph title of the active sweep, trailing blanks removed. Empty
// texts for a window that does not exist.
struct TitleTexts {
  QString window;
  QString graph;
  bool operator==(const TitleTexts&) const = default;
};
TitleTexts TtlReadTitles(const Windows& win, const Swp& swp, const Regional& regional,
                         int16_t winId);

class FmTitle : public StackedDialog {
 public:
  explicit FmTitle(Workspace& shell, QWidget* parent = nullptr);

  QLineEdit* TbWin() const { return tbWin_; }
  QLineEdit* TbGraph() const { return tbGraph_; }
  QPushButton* BtClose() const { return btClose_; }
  QPushButton* BtCancel() const { return btCancel_; }

 protected:
  void formLoad() override;
  void formUnload() override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void reload();
  void applyWindow();
  void applyGraph();

  QLabel* lbWin_ = nullptr;
  QLineEdit* tbWin_ = nullptr;
  QLabel* lbGraph_ = nullptr;
  QLineEdit* tbGraph_ = nullptr;
  QPushButton* btClose_ = nullptr;
  QPushButton* btCancel_ = nullptr;
  QPushButton* btHelp_ = nullptr;
  int16_t winId_ = 0;
  TitleTexts remembered_;
  int result_ = 1;
  Workspace& ws_;
};

// Shows the dialog for the active window; its result (0 after Close).
int16_t TtlShowTitles(Workspace& shell);

}  // namespace vdk
