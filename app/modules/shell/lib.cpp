/*
 * Binds the program's shared libraries by file name and tests that a named one is there and
 * answers. LibCheckLibraries walks a list, LibCheckLoad proves one library with a short-lived load
 * followed by LibBindLibrary, and a failure is reported to the user before false is returned. The
 * path helpers at the end turn a QString into the byte form handed to the libraries.
 */
#include "modules/shell/lib.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "modules/shell/lang.h"
#include "modules/shell/shell.h"

namespace vdk {

const QStringList Libraries::kRequired = {kLibKxgen, kLibKxlng, kLibKxscpi, kLibMedax, kLibKxswp};

namespace {

std::string Local(const QString& s) {
  return QFile::encodeName(s).toStdString();
}

}  // namespace

// The bound libraries take their folder from folder_, not from the moved-from parameter. This
// works because folder_ is declared before them in the class.
Libraries::Libraries(Shell& shell, QString folder)
    : shell_(shell),
      folder_(std::move(folder)),
      kxgen_(Local(kLibKxgen), Local(folder_)),
      kxlng_(Local(kLibKxlng), Local(folder_)),
      kxscpi_(Local(kLibKxscpi), Local(folder_)),
      medax_(Local(kLibMedax), Local(folder_)),
      kxswp_(Local(kLibKxswp), Local(folder_)),
      kximg_(Local(kLibKximg), Local(folder_)),
      tunax_(Local(kLibTunax), Local(folder_)) {}

void Libraries::LibBindLibrary(const QString& fileName) {
  if (fileName == kLibKxgen) return kxgen_.api().VbLoad();
  if (fileName == kLibKxlng) return kxlng_.api().VbLoad();
  if (fileName == kLibKxscpi) return kxscpi_.api().VbLoad();
  if (fileName == kLibMedax) return medax_.api().VbLoad();
  if (fileName == kLibKxswp) return kxswp_.api().VbLoad();
  if (fileName == kLibKximg) return kximg_.api().VbLoad();
  if (fileName == kLibTunax) return tunax_.api().VbLoad();
}

// A name that LibBindLibrary does not know passes on the file test and the probe load alone.
// Exceptions other than BindError leave the method.
bool Libraries::LibCheckLoad(const QString& fileName) {
  const QString path = folder_ + '/' + fileName;
  bool ok = false;
  if (QFileInfo(path).isFile()) {
    try {
      platform::SharedLibrary probe;
      probe.load(Local(fileName), Local(folder_));
      LibBindLibrary(fileName);
      ok = true;
    } catch (const platform::BindError&) {
      ok = false;
    }
  }
  if (ok) return true;

  if (fileName == kLibKxgen || fileName == kLibKxlng) {
    // No text can be fetched by number without these two.
    const QString text = Lang::LangGetLoadErrorText(shell_.prj.PrjGetProgramName(), fileName);
    // Without a presenter nothing is shown, yet the result is still false.
    if (shell_.presenter) shell_.presenter->systemBox(shell_.prj.PrjProgramName, text, true);
  } else {
    QString text = shell_.lang.LangGetStr1Arg(10361, fileName.toUpper());
    // The text table itself may be what is missing: the file name is still shown.
    if (text.isEmpty()) text = fileName.toUpper() + "  library not found.";
    shell_.msg.MsgShowText(text, 10361);
  }
  return false;
}

bool Libraries::LibCheckLibraries(const QStringList& fileNames) {
  bool all = true;
  for (const QString& name : fileNames) {
    if (name.isEmpty()) continue;
    // There is no early exit, so two missing libraries give two reports in one run.
    if (!LibCheckLoad(name)) all = false;
  }
  return all;
}

std::optional<std::string> LibraryPathBytes(const QString& path) {
  if (path.isEmpty()) return std::nullopt;
  return QFile::encodeName(path).toStdString();
}

LibraryReadPath::LibraryReadPath(const QString& path) : bytes_(LibraryPathBytes(path)) {}

LibraryWritePath::LibraryWritePath(const QString& path) : bytes_(LibraryPathBytes(path)) {}

}  // namespace vdk
