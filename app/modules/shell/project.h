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

// The command line: every argument that is exactly "-s" selects server mode; each other
// non-empty argument names a file to open.
QStringList PrjParseCommandLine(const QStringList& args, int16_t& mode);

// Where the program keeps its files. Each folder ends in "/".
struct ProgramFolders {
  QString settings;   // the settings file
  QString temp;       // temporary files; empty: a private subfolder of the settings folder
  QString documents;  // the base of the default PC folders; empty: the settings folder
  // Folders an older version kept the settings file in, tried in order when the settings
  // folder has none yet.
  QStringList oldSettings;
};

// What the folders are resolved from (the environment, the executable's place).
struct FolderEnvironment {
  QString vdkviewHome;    // $VDKVIEW_HOME: every file in that one folder
  QString xdgConfigHome;  // $XDG_CONFIG_HOME
  QString xdgDataHome;    // $XDG_DATA_HOME (where an older version kept the settings)
  QString xdgRuntimeDir;  // $XDG_RUNTIME_DIR
  QString tempPath;       // the system's temporary folder
  QString documents;      // the user's documents folder
  QString home;
  QString exeFolder;
  QString programName;  // the folder under documents
  uint32_t userId = 0;
};

// $VDKVIEW_HOME when set holds everything, the temporary files in a private subfolder of it
// (kPrjTempSubfolder): the start-up removes temporaries by name, and names like theirs in the
// folder are the user's. Otherwise the settings go to
// $XDG_CONFIG_HOME/vdkview (~/.config/vdkview), the temporary files to $XDG_RUNTIME_DIR/vdkview
// (or <temp>/vdkview-<uid>), the PC folders under <documents>/<program name>. Relative XDG
// values are ignored, as the XDG rules say.
ProgramFolders PrjResolveFolders(const FolderEnvironment& env);

// The program runs from its build folder (libraries and help beside it) or from an installed
// prefix (<prefix>/bin, libraries in <prefix>/lib/vdkview, help in <prefix>/share/vdkview/help).
// Each folder ends in "/".
QString PrjLibraryFolder(const QString& exeFolder);
QString PrjHelpFolder(const QString& exeFolder);

// The program's own folder of temporary files inside a folder the user's files share.
inline constexpr char kPrjTempSubfolder[] = ".vdkview-temp/";

// Makes the folder (and its parents) with the owner's rights only; false when it cannot be made
// or exists as something not the user's own private folder (a link, another owner's folder).
bool PrjMakePrivateFolder(const QString& folder);

// Copies the settings file named `fileName` from the first old folder that has one into the
// settings folder, unless the settings folder has one already. True when one was taken over.
bool PrjTakeOverSettings(const QString& settingsFolder, const QStringList& oldFolders,
                         const QString& fileName);

class Project {
 public:
  Project(Shell& shell, int16_t programType, ProgramFolders folders);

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
  // Opens each command-line file; true when one of them opened.
  bool PrjOpenCmdLineFiles(const QStringList& names);
  bool PrjIsReady() const;
  bool PrjIsServerMode() const { return PrjMode == kModeServer; }
  bool PrjQueryExit(bool ask);
  void PrjShutdown();

  // Deletes the leftover temporary files temp00..temp09 with the extensions set and png, and
  // the folders of remote recalls a killed run left (older than a minute), from the program's
  // private temporary folder only: where none could be had, nothing is deleted.
  void PrjDeleteTempFiles() const;

  // The settings folder.
  const QString& PrjAppFolder() const { return folders_.settings; }
  // The folder of temporary files (clipboard, screen and sweep transfers, remote staging).
  const QString& PrjTempFolder() const { return folders_.temp; }
  // The base of the default PC folders (datasets, tables, automatic saving).
  const QString& PrjDocumentsFolder() const { return folders_.documents; }

  // Module variables.
  QString PrjProgramName;
  int16_t PrjMode = kModeNormal;
  int16_t PrjStarted = 0;
  QStringList PrjCmdLineFiles;
  bool PrjDdeBusy = false;
  // The window whose record was initialised last.
  int16_t PrjLastWindowId = 0;

 private:
  BuildIdentity identity() const { return PrjIdentityOf(programType_); }

  Shell& shell_;
  int16_t programType_;
  ProgramFolders folders_;
  bool tempPrivate_ = false;  // the temporary folder is the program's own
};

}  // namespace vdk
