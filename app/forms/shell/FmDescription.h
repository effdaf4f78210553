// Options > Description: how many characters make one description line of the active window.
#pragma once

#include <QString>
#include <optional>

#include "forms/shell/StackedDialog.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace vdk {

class Workspace;

class FmDescription : public StackedDialog {
  Q_OBJECT

 public:
  explicit FmDescription(Workspace& shell, QWidget* parent = nullptr);

  QLineEdit* Tb() const { return tb_; }
  QWidget* UpDown() const { return upDown_; }
  int16_t UpDownValue() const { return value_; }
  QPushButton* BtClose() const { return btClose_; }
  QPushButton* BtCancel() const { return btCancel_; }
  QPushButton* BtApply() const { return btApply_; }
  QPushButton* BtDefault() const { return btDefault_; }
  QLabel* LbDefault() const { return lbDefault_; }

 protected:
  void formLoad() override;
  void formUnload() override;

 private:
  // The entry as a number of the window kind's range; nothing (after the message) otherwise.
  std::optional<int16_t> validEntry();
  void setValue(int16_t v);
  // The window's text box shows the remembered text cut to `chars` per line.
  void showLimitedText(int16_t chars);
  void apply();
  void closeOk();

  QLineEdit* tb_ = nullptr;
  QWidget* upDown_ = nullptr;
  QToolButton* btUp_ = nullptr;
  QToolButton* btDown_ = nullptr;
  QLabel* lbText1_ = nullptr;
  QLabel* lbText2_ = nullptr;
  QLabel* lbDefault_ = nullptr;
  QPushButton* btClose_ = nullptr;
  QPushButton* btCancel_ = nullptr;
  QPushButton* btHelp_ = nullptr;
  QPushButton* btDefault_ = nullptr;
  QPushButton* btApply_ = nullptr;

  // The window the dialog works on and what it held when the dialog opened.
  int16_t winId_ = 0;
  int16_t kind_ = 0;
  int16_t rememberedChars_ = 0;
  QString rememberedText_;
  int16_t value_ = 0;  // the up-down value
  bool closedOk_ = false;
  Workspace& ws_;
};

// `DescrShowOptions`: the dialog as a user command.
void DescrShowOptions(Workspace& shell);

}  // namespace vdk
