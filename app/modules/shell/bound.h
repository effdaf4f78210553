// The program's services over its shared libraries: texts by number from the language library,
// helpers of the general helper library, and the instrument link.
#pragma once

#include <kxgen/kxgen.h>

#include <QString>
#include <mutex>
#include <unordered_map>

#include "modules/shell/support.h"
#include "modules/shell/textsource.h"

namespace vdk {

class Libraries;
struct Neighbours;

// Texts from the language library. Without the library every text is "".
class KxlngTextSource : public TextSource {
 public:
  explicit KxlngTextSource(Libraries& libs) : libs_(libs) {}
  QString getText(int32_t id) const override;
  int getCtrlSize(int32_t id, int32_t out[4]) const override;

 private:
  Libraries& libs_;
  // The library's table never changes once it is bound: each text is converted once.
  mutable std::mutex mutex_;
  mutable std::unordered_map<int32_t, QString> texts_;
};

class KxgenSupport : public Support {
 public:
  explicit KxgenSupport(Libraries& libs) : libs_(libs) {}
  double GenMultiple(double value, double step) const override;
  double GenStrToDate(const std::string& date, const std::string& time) const override;

 private:
  Libraries& libs_;
};

// Routes the instrument link entries of the neighbours to the link library. Both run once the
// start-up check has bound the libraries; they throw platform::BindError before.
void BindLinkLibrary(Libraries& libs, Neighbours& nb);

// Gives the helper library the program's event pump and, when given, its save dialog.
using SaveDialogHook = char* (*)(const GenSaveDialogRequest*, int32_t*);
void InstallHelperHooks(Libraries& libs, SaveDialogHook saveDialog = nullptr);

}  // namespace vdk
