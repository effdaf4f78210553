// The program's build identity, command line, start-up in two phases, the exit query and the
// shut-down.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

namespace vdk {

class Shell;

// The program type of this build: 3, the TV-analyzer program (2 and 4 are the sibling builds).
inline constexpr int16_t kProgramType = 3;

// Program modes.
enum ProgramMode : int16_t { kModeServer = 2, kModeNormal = 3 };

struct BuildIdentity {
  QString programName;
  QString releaseDate;
  QString versionLabel;
  QString buildStatus;
  QString versionMajor;
  QString versionMinor;
  QString versionBuild;
  QString versionRevision;
};
// The identity texts of a program type (all empty for an unknown type).
BuildIdentity PrjIdentityOf(int16_t programType);

// The command line: every argument that is exactly "-s" selects server mode; the other
// arguments, joined by blanks and trimmed, name the file to open.
QString PrjParseCommandLine(const QStringList& args, int16_t& mode);

// The program folder (settings file, temporary files): $VDKVIEW_HOME when set, else the
// executable's folder when it is writable, else $XDG_DATA_HOME/vdkview (or
// ~/.local/share/vdkview). Always ends in "/".
QString PrjResolveAppFolder(const QString& vdkviewHome, const QString& exeFolder,
                            bool exeFolderWritable, const QString& xdgDataHome,
                            const QString& home);

class Project {
 public:
  Project(Shell& shell, int16_t programType, QString appFolder);

  int16_t PrjGetProjectType() const { return programType_; }
  QString PrjGetProgramName() const { return identity().programName; }
  QString PrjGetName() const { return PrjGetProgramName(); }
  QString PrjGetReleaseDate() const { return identity().releaseDate; }
  QString PrjGetVersionLabel() const { return identity().versionLabel; }
  QString PrjGetBuildStatus() const { return identity().buildStatus; }
  QString PrjGetVersionMajor() const { return identity().versionMajor; }
  QString PrjGetVersionMinor() const { return identity().versionMinor; }
  QString PrjGetVersionBuild() const { return identity().versionBuild; }
  QString PrjGetVersionRevision() const { return identity().versionRevision; }
  // Major, minor and build joined by "." ("1.40.11").
  QString PrjGetVersion() const;
  bool PrjIsReleaseBuild() const { return PrjGetBuildStatus().isEmpty(); }

  // The two start-up phases. PrjStartupBegin answers false when the program must end (a missing
  // library has been reported, or the program type is unknown).
  bool PrjStartupBegin(const QStringList& args);
  void PrjStartupEnd();

  bool PrjOpenCmdLineFile(QString name);
  bool PrjIsReady() const;
  bool PrjIsServerMode() const { return PrjMode == kModeServer; }
  bool PrjQueryExit(bool ask);
  void PrjShutdown();

  // Deletes the leftover temporary files temp00..temp09 with the extensions set and png.
  void PrjDeleteTempFiles() const;

  const QString& PrjAppFolder() const { return appFolder_; }

  // Module variables.
  QString PrjProgramName;
  int16_t PrjMode = kModeNormal;
  int16_t PrjStarted = 0;
  QString PrjCmdLineFile;
  bool PrjDdeBusy = false;
  // The window whose record was initialised last.
  int16_t PrjLastWindowId = 0;

 private:
  BuildIdentity identity() const { return PrjIdentityOf(programType_); }

  Shell& shell_;
  int16_t programType_;
  QString appFolder_;
};

}  // namespace vdk
