// The about box (Help > About) and the version-information box it opens.
#pragma once

#include "forms/shell/StackedDialog.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace vdk {

class FmAbout : public StackedDialog {
  Q_OBJECT

 public:
  explicit FmAbout(Shell& shell, QWidget* parent = nullptr);

  QLabel* LbProd() const { return lbProd_; }
  QLabel* LbVers() const { return lbVers_; }
  QPushButton* BtInfo() const { return btInfo_; }
  QPushButton* BtHelp() const { return btHelp_; }
  QPushButton* BtClose() const { return btClose_; }

 protected:
  void formLoad() override;

 private:
  QLabel* lbProd_ = nullptr;
  QLabel* lbUse1_ = nullptr;
  QLabel* lbCopy_ = nullptr;
  QLabel* lbVers_ = nullptr;
  QPushButton* btClose_ = nullptr;
  QPushButton* btInfo_ = nullptr;
  QPushButton* btHelp_ = nullptr;
};

class FmInfo : public StackedDialog {
  Q_OBJECT

 public:
  explicit FmInfo(Shell& shell, QWidget* parent = nullptr);

  QPlainTextEdit* TbInfo() const { return tbInfo_; }
  // The text as filled, with CR LF line ends.
  const QString& infoText() const { return text_; }

 protected:
  void formLoad() override;

 private:
  QLabel* lbFileName_ = nullptr;
  QLabel* lbFileVer_ = nullptr;
  QLabel* lbProdVer_ = nullptr;
  QPlainTextEdit* tbInfo_ = nullptr;
  QPushButton* btClose_ = nullptr;
  QPushButton* btHelp_ = nullptr;
  QString text_;
};

// `AbtShowAbout`: the about box, modal through the dialog stack.
void AbtShowAbout(Shell& shell);

}  // namespace vdk
