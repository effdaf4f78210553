// The program's shared libraries, bound by file name from the program's own folder at first use,
// and the start-up check that loads each of them once.
#pragma once

#include <kxgen/kxgen.h>
#include <kximg/kximg.h>
#include <kxlng/kxlng.h>
#include <kxscpi/kxscpi.h>
#include <kxswp/kxswp.h>
#include <medax/medax.h>
#include <platform/binding.h>

#include <QString>
#include <QStringList>
#include <optional>
#include <string>

namespace vdk {

class Shell;

VDK_DEFINE_API(KxgenApi, KXGEN_EXPORTS);
VDK_DEFINE_API(KxlngApi, KXLNG_EXPORTS);
VDK_DEFINE_API(KxscpiApi, KXSCPI_EXPORTS);
VDK_DEFINE_API(MedaxApi, MEDAX_EXPORTS);
VDK_DEFINE_API(KxswpApi, KXSWP_EXPORTS);
VDK_DEFINE_API(KximgApi, KXIMG_EXPORTS);

// The receiver-family library is only named by the check.
#define VDK_VBLOAD_ONLY(X) X(void, VbLoad, ())
VDK_DEFINE_API(VbLoadOnlyApi, VDK_VBLOAD_ONLY);

// Library file names.
inline const QString kLibKxgen = QStringLiteral("libkxgen.so");
inline const QString kLibKxlng = QStringLiteral("libkxlng.so");
inline const QString kLibKxscpi = QStringLiteral("libkxscpi.so");
inline const QString kLibMedax = QStringLiteral("libmedax.so");
inline const QString kLibKxswp = QStringLiteral("libkxswp.so");
inline const QString kLibKximg = QStringLiteral("libkximg.so");
// The receiver-family dataset library: named by the check, not shipped and never called.
inline const QString kLibTunax = QStringLiteral("libtunax.so");

class Libraries {
 public:
  // The libraries tested at start-up, in this order.
  static const QStringList kRequired;

  Libraries(Shell& shell, QString folder);

  // True when the library exists in the program's folder, loads, binds and answers VbLoad.
  // A failure is reported: the fixed English box for kxgen and kxlng, message 10361 otherwise.
  bool LibCheckLoad(const QString& fileName);
  // Tests every non-empty name, even after a failure; true only when all passed.
  bool LibCheckLibraries(const QStringList& fileNames);
  // Binds one of the program's libraries by exact name and calls its VbLoad; other names do
  // nothing. Throws platform::BindError when it cannot be bound.
  void LibBindLibrary(const QString& fileName);

  platform::BoundLibrary<KxgenApi>& kxgen() { return kxgen_; }
  platform::BoundLibrary<KxlngApi>& kxlng() { return kxlng_; }
  platform::BoundLibrary<KxscpiApi>& kxscpi() { return kxscpi_; }
  platform::BoundLibrary<MedaxApi>& medax() { return medax_; }
  platform::BoundLibrary<KxswpApi>& kxswp() { return kxswp_; }
  platform::BoundLibrary<KximgApi>& kximg() { return kximg_; }
  const QString& folder() const { return folder_; }

 private:
  Shell& shell_;
  QString folder_;
  platform::BoundLibrary<KxgenApi> kxgen_;
  platform::BoundLibrary<KxlngApi> kxlng_;
  platform::BoundLibrary<KxscpiApi> kxscpi_;
  platform::BoundLibrary<MedaxApi> medax_;
  platform::BoundLibrary<KxswpApi> kxswp_;
  platform::BoundLibrary<KximgApi> kximg_;
  platform::BoundLibrary<VbLoadOnlyApi> tunax_;
};

// The answer of a library call, or `otherwise` when the library cannot be bound (the start-up
// check has reported it).
template <class R, class F>
R Bound(R otherwise, F call) {
  try {
    return call();
  } catch (const platform::BindError&) {
    return otherwise;
  }
}

// A PC path as a library takes it: the file system's own bytes (UTF-8), never through a code
// page (those are for the instrument's names and stored fields). None for an empty path.
std::optional<std::string> LibraryPathBytes(const QString& path);

// A PC file to be read by a library, named as LibraryPathBytes names it.
class LibraryReadPath {
 public:
  explicit LibraryReadPath(const QString& path);
  LibraryReadPath(const LibraryReadPath&) = delete;
  LibraryReadPath& operator=(const LibraryReadPath&) = delete;
  // The text to hand over; none for an empty path.
  const std::optional<std::string>& bytes() const { return bytes_; }

 private:
  std::optional<std::string> bytes_;
};

// A PC file to be written by a library (which saves it safely itself), named as for reading.
class LibraryWritePath {
 public:
  explicit LibraryWritePath(const QString& path);
  LibraryWritePath(const LibraryWritePath&) = delete;
  LibraryWritePath& operator=(const LibraryWritePath&) = delete;
  const std::optional<std::string>& bytes() const { return bytes_; }
  // After the library has written: true when the file is in its place.
  bool commit() const { return bytes_.has_value(); }

 private:
  std::optional<std::string> bytes_;
};

}  // namespace vdk
