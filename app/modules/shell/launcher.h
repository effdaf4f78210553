// Starting the sibling programs (the wizard-set editor and the report generator), which are not
// part of this system: one place starts a program from the program folder and waits for it, and
// asks one that still runs to close when the program ends.
#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class QProcess;

namespace vdk {

class Shell;

inline const QString kWizardSetEditor = QStringLiteral("MQRWizardSetEditor");
inline const QString kReportGenerator = QStringLiteral("MQRReport");

class Launcher {
 public:
  explicit Launcher(Shell& shell);
  ~Launcher();
  Launcher(const Launcher&) = delete;
  Launcher& operator=(const Launcher&) = delete;

  // Starts `program` of the program folder with `argument` as its one argument (passed as it
  // is, never through a shell) and waits until it ends, keeping the windows responsive. When the
  // program cannot be started, message `failureTextId` is shown and the result is false.
  bool LnchRunAndWait(const QString& program, const QString& argument, int32_t failureTextId);
  // Asks the first sibling program that still runs to close.
  void LnchCloseFirst();
  int running() const;

 private:
  Shell& shell_;
  std::vector<QProcess*> processes_;
};

}  // namespace vdk
