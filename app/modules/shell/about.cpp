/*
 * Gathers version texts for the program's identity boxes. Versions travel as two 32-bit words,
 * which one pair of functions parses and formats, so texts of one to four parts come out with
 * four. AbtInfoText builds the list from file names and two reader callbacks. The two read
 * functions at the end return the same FileVersion type, one for the program's own files and one
 * for system libraries.
 */
#include "modules/shell/about.h"

#include <dlfcn.h>
#include <link.h>

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "modules/shell/lang.h"
#include "modules/shell/menuTree.h"
#include "modules/shell/project.h"

namespace vdk::about {

QString AbtFormatVersion(uint32_t ms, uint32_t ls) {
  return QStringLiteral("%1.%2.%3.%4")
      .arg(ms >> 16)
      .arg(ms & 0xFFFF)
      .arg(ls >> 16)
      .arg(ls & 0xFFFF);
}

// "1.2.13" gives 0x00010002 and 0x000D0000. Empty text splits into one empty part, which toUInt
// refuses. On failure ms and ls keep their old values.
bool AbtParseVersion(const QString& text, uint32_t& ms, uint32_t& ls) {
  const QStringList parts = text.trimmed().split('.');
  if (parts.isEmpty() || parts.size() > 4) return false;
  uint32_t v[4] = {0, 0, 0, 0};
  for (qsizetype i = 0; i < parts.size(); ++i) {
    bool ok = false;
    const uint n = parts[i].toUInt(&ok);
    // A larger part would spill into its neighbour when the words are packed.
    if (!ok || n > 0xFFFF) return false;
    v[i] = n;
  }
  ms = (v[0] << 16) | v[1];
  ls = (v[2] << 16) | v[3];
  return true;
}

QString AbtVersionLabel(const Lang& lang, const Project& prj) {
  QString label = FormatArgs(lang.LangGetStr(10010), {prj.PrjGetVersion()});
  if (!prj.PrjGetBuildStatus().isEmpty()) label += ' ' + prj.PrjGetBuildStatus();
  return label + " (" + prj.PrjGetReleaseDate() + ")";
}

// Positions matter: AbtInfoText treats entries 0, 1 and 4 specially, so a new file belongs in a
// free slot at the end.
std::array<QString, 11> AbtProgramFiles(int16_t type) {
  std::array<QString, 11> f;
  switch (type) {
    case kTypeTv:
      f[0] = "vdkview";
      break;
    case kTypeSpectrum:
      f[0] = "plx4view";
      break;
    case kTypeCableAntenna:
      f[0] = "mqrview";
      break;
    default:
      f[0] = "txview";
      break;
  }
  f[1] = f[0] + "-help";
  f[2] = "libkxgen.so";
  f[3] = "libkximg.so";
  f[4] = "libkxlng.so";
  f[5] = "libkxswp.so";
  f[6] = "libkxscpi.so";
  f[7] = (type >= kTypeSpectrum && type <= kTypeCableAntenna) ? "libmedax.so" : "libtunax.so";
  if (type == kTypeCableAntenna) {
    f[8] = "MQRWizardSetEditor";
    f[9] = "MQRReport";
  }
  return f;
}

QStringList AbtPlatformComponents() {
  return {"libplatform.so",          "libQt6Core.so.6", "libQt6Gui.so.6", "libQt6Widgets.so.6",
          "libQt6PrintSupport.so.6", "libpng16.so.16",  "libz.so.1",      "libcurl.so.4",
          "libfreetype.so.6",        "libstdc++.so.6"};
}

QString AbtInfoText(const InfoInput& in, const VersionReader& programFiles,
                    const VersionReader& components) {
  const auto files = AbtProgramFiles(in.programType);
  QString text;
  for (size_t i = 0; i < files.size(); ++i) {
    if (files[i].isEmpty()) continue;
    FileVersion v;
    if (i == 1) {
      // The help has no version of its own: it goes with the language library.
      v = {in.unknown, in.unknown, false};
      if (in.helpExists) {
        v = programFiles(in.programFolder + files[4]);
        if (v.ok) v.file = "12" + v.file.mid(1);
      }
    } else {
      v = programFiles(in.programFolder + files[i]);
      if (i == 0 && v.ok)
        v.product = v.product.left(std::max<qsizetype>(0, v.product.size() - 3)) + in.versionBuild +
                    "." + in.versionRevision;
    }
    text += files[i] + '\t' + v.file + '\t' + v.product + "\r\n";
  }
  for (const QString& c : AbtPlatformComponents()) {
    const FileVersion v = components(c);
    text += "\r\n" + c + '\t' + v.file + '\t' + v.product;
  }
  return text;
}

namespace {

FileVersion Known(const QString& version) {
  return {version, version, true};
}

using VersionFn = const char* (*)();

}  // namespace

FileVersion AbtReadOwnVersion(const QString& path, const QString& fileVersion,
                              const QString& productVersion, const QString& unknown) {
  if (!QFileInfo::exists(path)) return {unknown, unknown, false};
  if (path.endsWith(QLatin1String(".so"))) {
    if (void* h = dlopen(QFile::encodeName(path).constData(), RTLD_LAZY | RTLD_LOCAL)) {
      if (auto fn = reinterpret_cast<VersionFn>(dlsym(h, "VbVersion"))) {
        uint32_t ms = 0;
        uint32_t ls = 0;
        // The text may lie in the library's own memory, so it is parsed before dlclose can unmap
        // it.
        const char* text = fn();
        const bool found = text && AbtParseVersion(QString::fromLatin1(text), ms, ls);
        dlclose(h);
        if (found) return Known(AbtFormatVersion(ms, ls));
      } else {
        dlclose(h);
      }
    }
  }
  // Reached by programs, and by libraries that do not load, lack the function or answer something
  // unreadable.
  uint32_t fileMs = 0, fileLs = 0, productMs = 0, productLs = 0;
  if (!AbtParseVersion(fileVersion, fileMs, fileLs) ||
      !AbtParseVersion(productVersion, productMs, productLs))
    return {unknown, unknown, false};
  return {AbtFormatVersion(fileMs, fileLs), AbtFormatVersion(productMs, productLs), true};
}

FileVersion AbtReadSystemVersion(const QString& fileName, const QString& unknown) {
  const QByteArray name = QFile::encodeName(fileName);
  // Prefers the copy already loaded in the process. Either dlopen adds a reference, which the
  // dlclose below gives back.
  void* h = dlopen(name.constData(), RTLD_LAZY | RTLD_NOLOAD);
  if (!h) h = dlopen(name.constData(), RTLD_LAZY | RTLD_LOCAL);
  if (!h) return {unknown, unknown, false};
  QString resolved;
  link_map* map = nullptr;
  // The path belongs to the loader's entry, so it is copied before dlclose. Resolving links turns
  // "libz.so.1" into the real file name with the full version.
  if (dlinfo(h, RTLD_DI_LINKMAP, &map) == 0 && map && map->l_name)
    resolved = QFileInfo(QFile::decodeName(map->l_name)).canonicalFilePath();
  dlclose(h);
  // A real name ending in plain ".so" does not match and is reported as unknown.
  static const QRegularExpression suffix(QStringLiteral("\\.so\\.([0-9]+(\\.[0-9]+){0,3})$"));
  const QRegularExpressionMatch m = suffix.match(QFileInfo(resolved).fileName());
  uint32_t ms = 0;
  uint32_t ls = 0;
  if (!m.hasMatch() || !AbtParseVersion(m.captured(1), ms, ls)) return {unknown, unknown, false};
  return Known(AbtFormatVersion(ms, ls));
}

}  // namespace vdk::about
