// The program's identity boxes: the version line of the about box and the version-information
// list of the program's files and the platform components it relies on.
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>

namespace vdk {

class Lang;
class Project;

namespace about {

// A file's version texts as the version-information box shows them.
struct FileVersion {
  QString file;
  QString product;
  bool ok = false;
};

// Four unsigned 16-bit parts: high and low word of the most significant 32-bit word, then of
// the least significant one, joined by ".".
QString AbtFormatVersion(uint32_t mostSignificant, uint32_t leastSignificant);
// Reads "a.b.c.d" (missing parts are 0, each part 0 to 65535) into the two words.
bool AbtParseVersion(const QString& text, uint32_t& mostSignificant, uint32_t& leastSignificant);

// The about box's version label: "Version: 1.40.11 (January 20, 2015)".
QString AbtVersionLabel(const Lang& lang, const Project& prj);

// The program's files by program type, relative to the program folder; "" entries are skipped.
// Entry 0 is the program, 1 the help, 4 the language library.
std::array<QString, 11> AbtProgramFiles(int16_t programType);
// The platform components, looked up through the system's library search path.
QStringList AbtPlatformComponents();

// Reads a file's version: `unknown` ("?.?.?.?") and failure when it cannot be read.
using VersionReader = std::function<FileVersion(const QString& path)>;

struct InfoInput {
  int16_t programType = 3;
  QString programFolder;  // ends in "/"
  QString versionBuild;
  QString versionRevision;
  QString unknown;  // text 12436
  bool helpExists = false;
};
// The text of the version-information box: one line per program file (name, tab, file version,
// tab, product version, CR LF), then for each platform component CR LF and its line.
QString AbtInfoText(const InfoInput& in, const VersionReader& programFiles,
                    const VersionReader& components);

// The version of one of the program's own files: a library's exported version (the
// "VbVersion" function answering "a.b.c.d") when it has one, else the given file and product
// versions, since the program and its libraries are built together. A missing file is unknown.
FileVersion AbtReadOwnVersion(const QString& path, const QString& fileVersion,
                              const QString& productVersion, const QString& unknown);
// The version of a system library, taken from the real file name the loader resolves
// ("libz.so.1.2.13" gives 1.2.13.0). Unknown when it cannot be loaded.
FileVersion AbtReadSystemVersion(const QString& fileName, const QString& unknown);

}  // namespace about
}  // namespace vdk
