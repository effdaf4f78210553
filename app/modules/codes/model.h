// The kinds of file the program moves between PC and instrument, lists in its file managers or
// opens in its editors (the model types 0 to 29): each kind's extension, its file-manager group
// with the group's mask and texts, its folders, and the current kind of the file managers.
#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "modules/shell/ini.h"

namespace vdk {

class Lang;
class Project;
class Regional;

// Model types with their own meaning.
inline constexpr int16_t kModelCableModel = 0;
inline constexpr int16_t kModelAbsLimitLine = 1;
inline constexpr int16_t kModelRelLimitLine = 2;
inline constexpr int16_t kModelChannelTable = 6;
inline constexpr int16_t kModelCpStandard = 7;
inline constexpr int16_t kModelDvbProfile = 11;
inline constexpr int16_t kModelDvbLimitTable = 13;
inline constexpr int16_t kModelDataset = 18;
inline constexpr int16_t kModelScreenPng = 19;
inline constexpr int16_t kModelEmissionMask = 20;
inline constexpr int16_t kModelWizardSet = 21;
inline constexpr int16_t kModelScreenJpg = 24;
inline constexpr int16_t kModelWizardResults = 25;
inline constexpr int16_t kModelDataLog = 28;
inline constexpr int16_t kModelNone = 29;

// The language text of a type's extension, 0 for a type without one. 19, 24 and 28 give the
// texts their file-name test uses (".png", ".jpg", ".csv").
int32_t ModExtensionTextId(int16_t type);

// A file-manager group: what selecting one of its members sets.
struct ModelGroup {
  std::span<const int16_t> members;
  int32_t mask = 0;         // bit k for each type k the managers list
  int32_t firstTextId = 0;  // the first of the ten manager texts; 0: the texts stay
  int32_t nameLabelId = 0;  // 0: the name label stays
};
// The group of a type; nullptr for a type that belongs to none.
const ModelGroup* ModFindGroup(int16_t type);

// The types that share a type's settings keys (the type itself among them); empty for a type
// without folder keys.
std::vector<int16_t> ModTypesSharingFolder(int16_t type);

// A number for a table CSV file: with `regional` false the invariant form with "." and a blank
// in place of the sign of a number that is not negative; with `regional` true the regional form
// (the given decimal separator, no blank). Up to 15 significant digits either way.
QString ModCsvNumber(double value, bool regional, const QString& decimalSep);

// The folders of the table kinds in the settings file, section "File": read for the types 0 to
// 13 and 19 to 28, written for 0, 1, 3, 6, 7, 21, 25, 13, 23, 19, 20, 27, 28 in this order, for
// program types 2, 3 and 4 only.
std::span<const int16_t> ModFolderReadTypes();
std::span<const int16_t> ModFolderWriteOrder();
void ModReadFolders(Ini& ini, const QString& file, int16_t projectType);
void ModWriteFolders(const Ini& ini, const QString& file, int16_t projectType);
// Adds the folders to the settings file's passes, for the project's type.
void ModAddFolderSection(Ini& ini, const Project& project);

// The current kind of the file managers and the editors, and the folders of every kind.
class ModelTypes {
 public:
  ModelTypes(const Lang& lang, const Regional& regional, Settings& settings);

  int16_t CgModelType = kModelCableModel;
  int32_t CgModelMask = 1;
  // The ten manager texts of the current group: edit hint, select-all hint, download hint,
  // upload hint, new hint, caption, the kind's name in messages, instrument list caption, PC
  // list caption, second select-all text.
  std::array<int32_t, 10> CgModelTextIds{};
  int32_t CgNameLabelId = 0;
  int32_t CgModelNameId() const { return CgModelTextIds[6]; }
  // The PC and the instrument folder of each type 0 to 28 (the settings' arrays).
  std::array<QString, kModelTypes>& CgPcPath;
  std::array<QString, kModelTypes>& CgInstrPath;

  // The editors refresh their choice lists for a new kind.
  std::function<void()> EgInitLists;

  // Selects `type` and its group; a type without a group gives type 29 and mask 0 and keeps the
  // texts.
  void ModFileInit(int16_t type);
  // The extension as the language delivers it (".CBLMOD"); empty for 14 to 17, 19, 24, 28, 29
  // and any other value.
  QString ModGetExtension(int16_t type) const;
  // True when the name's extension equals, without regard to case, that of a type in `mask`.
  bool IsModelFileName(const QString& fileName, int32_t mask) const;
  // 0 for "Absolute", 1 for "Relative" (any case, not trimmed), -1 otherwise.
  int16_t ModStrToAbsRel(const QString& text) const;
  QString ModCsvNumber(double value, bool regional) const;
  // True when the current kind's extension is the CSV extension; no kind has it.
  bool ModGetCsvSeparator() const;
  // The kind's name for messages ("cable model").
  QString CgModelName() const;

  // The folders a closing manager leaves: stored for every type that shares the keys of
  // `type`, so that whichever of them is written keeps the choice.
  void CgStoreFolders(int16_t type, const QString& pc, const QString& instr);

 private:
  QString extensionOf(int16_t type) const;  // also 19, 24 and 28

  const Lang& lang_;
  const Regional& regional_;
  mutable std::array<QString, kModelTypes> lowerExtensions_;
  mutable bool extensionsRead_ = false;
};

}  // namespace vdk
