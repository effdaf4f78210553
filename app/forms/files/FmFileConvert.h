// The destination of a file conversion: the folder and the type every chosen source can be
// converted into. It converts nothing; it leaves the folder and the extension in the state.
#pragma once

#include <functional>

#include "forms/shell/StackedDialog.h"
#include "modules/files/fileConvert.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vdk {

class Files;

class FmFileConvert : public StackedDialog {
  Q_OBJECT

 public:
  FmFileConvert(Shell& shell, Files& files, FileConvertState& state, QWidget* parent = nullptr);

  // Browse: the chosen folder ("" when none); a folder chooser by default.
  std::function<QString(const QString& title, const QString& start)> browseFolder;

  QLineEdit* TbDir() const { return tbDir_; }
  QComboBox* CbType() const { return cbType_; }
  QPushButton* BtClose() const { return btClose_; }
  QPushButton* BtCancel() const { return btCancel_; }
  QPushButton* BtBrowse() const { return btBrowse_; }

 protected:
  void formLoad() override;

 private:
  void save();
  void browse();

  Files& files_;
  FileConvertState& state_;
  QLabel* lbDir_ = nullptr;
  QLineEdit* tbDir_ = nullptr;
  QPushButton* btBrowse_ = nullptr;
  QLabel* lbType_ = nullptr;
  QComboBox* cbType_ = nullptr;
  QPushButton* btClose_ = nullptr;
  QPushButton* btCancel_ = nullptr;
  QPushButton* btHelp_ = nullptr;
};

// Shows the dialog over the state; true after Save.
bool FileShowConvertDialog(Shell& shell, Files& files, FileConvertState& state);

}  // namespace vdk
