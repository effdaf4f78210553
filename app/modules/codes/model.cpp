/*
 * Describes the kinds of model files by number: their extensions, the group each belongs to, the
 * folders they use and the texts shown for them. ModFileInit selects a kind and copies its group's
 * mask and text ids into the state that the other methods read. Folders travel between the project
 * file and the settings through the section added by ModAddFolderSection, and kinds with the same
 * folder key are stored together.
 */
#include "modules/codes/model.h"

#include <algorithm>

#include "modules/shell/lang.h"
#include "modules/shell/numberText.h"
#include "modules/shell/project.h"
#include "modules/shell/regional.h"

namespace vdk {

namespace {

constexpr int32_t kTextCsvExt = 12781;    // ".CSV"
constexpr int32_t kTextAbsolute = 13039;  // "Absolute"
constexpr int32_t kTextRelative = 13040;  // "Relative"

// The extension texts of the types 0 to 28 (0: none).
constexpr std::array<int32_t, kModelTypes> kExtensionText = {
    12810, 12816, 12817, 12825, 12826, 12827, 12833, 12840, 12839, 12841,
    12842, 12843, 12844, 12868, 0,     0,     0,     0,     10179, 10185,
    12861, 12847, 12845, 12869, 10187, 12848, 12846, 12870, 10175};

// Sets bit t for type t, so types 1 and 2 give 6. The highest type, 28, still fits a positive
// int32_t.
constexpr int32_t Bits(std::initializer_list<int16_t> types) {
  int32_t mask = 0;
  for (const int16_t t : types) mask |= int32_t{1} << t;
  return mask;
}

constexpr int16_t kG0[] = {0};
constexpr int16_t kG1[] = {1, 2};
constexpr int16_t kG3[] = {3, 4, 5};
constexpr int16_t kG6[] = {6};
constexpr int16_t kG7[] = {7, 8, 9, 10, 12};
constexpr int16_t kG11[] = {11, 22, 26};
constexpr int16_t kG13[] = {13, 23, 27};
constexpr int16_t kG18[] = {18};
constexpr int16_t kG19[] = {19, 24};
constexpr int16_t kG20[] = {20};
constexpr int16_t kG21[] = {21};
constexpr int16_t kG25[] = {25};
constexpr int16_t kG28[] = {28};

// The member lists do not overlap, so a type has one group at most; 14 to 17 have none. A mask can
// be wider than its members: type 25 also accepts the files of 19 and 24. A text id of 0 means the
// group has no text of its own.
const ModelGroup kGroups[] = {
    {kG0, Bits({0}), 13045, 12814},                // "Cable Model Name"
    {kG1, Bits({1, 2}), 13055, 12823},             // "Limit Line Name"
    {kG3, Bits({3, 4, 5}), 13065, 12831},          // "Transducer Name"
    {kG6, Bits({6}), 13075, 12837},                // "Channel Table Name"
    {kG7, Bits({7, 8, 9, 10, 12}), 13085, 12858},  // "Standard Name"
    {kG11, Bits({11, 22, 26}), 13125, 12859},      // "Profile Name"
    {kG13, Bits({13, 23, 27}), 13135, 12873},      // "Limit Table Name"
    {kG18, Bits({18}), 0, 0},
    {kG19, Bits({19, 24}), 13185, 0},
    {kG20, Bits({20}), 13095, 12862},  // "Emission Mask Name"
    {kG21, Bits({21}), 13105, 0},
    {kG25, Bits({25, 19, 24}), 13115, 0},
    {kG28, Bits({28}), 13195, 0},
};

constexpr int16_t kReadTypes[] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11,
                                  12, 13, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28};
constexpr int16_t kWriteOrder[] = {0, 1, 3, 6, 7, 21, 25, 13, 23, 19, 20, 27, 28};

bool HasFolders(int16_t projectType) {
  return projectType >= 2 && projectType <= 4;
}

}  // namespace

int32_t ModExtensionTextId(int16_t type) {
  if (type < 0 || type >= kModelTypes) return 0;
  return kExtensionText[static_cast<size_t>(type)];
}

// Returns a pointer into the static table, valid for the whole run, or null for a type without a
// group.
const ModelGroup* ModFindGroup(int16_t type) {
  for (const ModelGroup& g : kGroups)
    for (const int16_t m : g.members)
      if (m == type) return &g;
  return nullptr;
}

// Includes the type itself. A type without a folder key gives an empty list; without that early
// return it would be grouped with the other types that have no key.
std::vector<int16_t> ModTypesSharingFolder(int16_t type) {
  std::vector<int16_t> out;
  const QString key = IniModelFolderKeys(type).pcKey;
  if (key.isEmpty()) return out;
  for (int16_t t = 0; t < kModelTypes; ++t)
    if (IniModelFolderKeys(t).pcKey == key) out.push_back(t);
  return out;
}

std::span<const int16_t> ModFolderReadTypes() {
  return kReadTypes;
}

std::span<const int16_t> ModFolderWriteOrder() {
  return kWriteOrder;
}

void ModReadFolders(Ini& ini, const QString& file, int16_t projectType) {
  // Project types outside 2 to 4 leave the folders in the settings untouched.
  if (!HasFolders(projectType)) return;
  Settings& s = ini.settings();
  for (const int16_t t : kReadTypes) {
    s.pcFolder[static_cast<size_t>(t)] = ini.IniReadModelPcPath(file, t);
    s.instrFolder[static_cast<size_t>(t)] = ini.IniReadModelInstrPath(file, t);
  }
}

void ModWriteFolders(const Ini& ini, const QString& file, int16_t projectType) {
  if (!HasFolders(projectType)) return;
  const Settings& s = ini.settings();
  for (const int16_t t : kWriteOrder) {
    ini.IniWriteModelPcPath(file, t, s.pcFolder[static_cast<size_t>(t)]);
    ini.IniWriteModelInstrPath(file, t, s.instrFolder[static_cast<size_t>(t)]);
  }
}

ModelTypes::ModelTypes(const Lang& lang, const Regional& regional, Settings& settings)
    : CgPcPath(settings.pcFolder),
      CgInstrPath(settings.instrFolder),
      lang_(lang),
      regional_(regional) {
  // The cable models until a manager or an editor selects a kind.
  const ModelGroup& g = kGroups[0];
  CgModelMask = g.mask;
  for (size_t i = 0; i < CgModelTextIds.size(); ++i)
    CgModelTextIds[i] = g.firstTextId + static_cast<int32_t>(i);
  CgNameLabelId = g.nameLabelId;
}

void ModelTypes::ModFileInit(int16_t type) {
  const ModelGroup* g = ModFindGroup(type);
  if (!g) {
    CgModelType = kModelNone;
    CgModelMask = 0;
  } else {
    CgModelType = type;
    CgModelMask = g->mask;
    // A group without texts keeps those of the group before it. Type 18 has neither, so selecting
    // it changes only the type and the mask.
    if (g->firstTextId != 0)
      for (size_t i = 0; i < CgModelTextIds.size(); ++i)
        CgModelTextIds[i] = g->firstTextId + static_cast<int32_t>(i);
    if (g->nameLabelId != 0) CgNameLabelId = g->nameLabelId;
  }
  // Runs last, for an unknown type too, so that the lists are built from the new type and mask.
  if (EgInitLists) EgInitLists();
}

QString ModelTypes::extensionOf(int16_t type) const {
  const int32_t id = ModExtensionTextId(type);
  return id == 0 ? QString() : lang_.LangGetStr(id);
}

// These three kinds report no extension here. IsModelFileName reads extensionOf directly and is
// not bound by the exception.
QString ModelTypes::ModGetExtension(int16_t type) const {
  if (type == kModelScreenPng || type == kModelScreenJpg || type == kModelDataLog) return {};
  return extensionOf(type);
}

bool ModelTypes::IsModelFileName(const QString& fileName, int32_t mask) const {
  // The extension of the name's last component (both separators), without copies: a list of
  // many files asks for every one.
  const qsizetype leafStart =
      std::max(fileName.lastIndexOf(QLatin1Char('/')), fileName.lastIndexOf(QLatin1Char('\\'))) + 1;
  const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
  // Rejects a dot that belongs to a folder: in "a.b/model" the dot is at 1 and the name starts at
  // 4. A name without a dot gives -1 and fails as well.
  if (dot < leafStart) return false;
  const QStringView ext = QStringView(fileName).mid(dot);
  // The first call fills the cache for good, so the language must be loaded by then; texts missing
  // at that moment would stay empty.
  if (!extensionsRead_) {
    // The language's texts do not change while the program runs.
    for (int16_t t = 0; t < kModelTypes; ++t)
      lowerExtensions_[static_cast<size_t>(t)] = extensionOf(t).toLower();
    extensionsRead_ = true;
  }
  for (int16_t t = 0; t < kModelTypes; ++t) {
    // A mask of 0, as set for an unknown type, matches no file.
    if ((mask & (int32_t{1} << t)) == 0) continue;
    const QString& own = lowerExtensions_[static_cast<size_t>(t)];
    // Types without an extension are skipped. The compared part includes the dot, as the extension
    // texts do.
    if (!own.isEmpty() && ext.compare(own, Qt::CaseInsensitive) == 0) return true;
  }
  return false;
}

// Compares with the words of the current language, ignoring case but not surrounding blanks; other
// text gives -1.
int16_t ModelTypes::ModStrToAbsRel(const QString& text) const {
  const QString lower = text.toLower();
  if (lower == lang_.LangGetStr(kTextAbsolute).toLower()) return 0;
  if (lower == lang_.LangGetStr(kTextRelative).toLower()) return 1;
  return -1;
}

QString ModelTypes::ModCsvNumber(double value, bool regional) const {
  // The qualification is needed: inside the class the plain name finds this method and hides the
  // free function.
  return vdk::ModCsvNumber(value, regional, regional_.decimalSep());
}

bool ModelTypes::ModGetCsvSeparator() const {
  return ModGetExtension(CgModelType).trimmed().toLower() ==
         lang_.LangGetStr(kTextCsvExt).trimmed().toLower();
}

QString ModelTypes::CgModelName() const {
  return lang_.LangGetStr(CgModelNameId());
}

// Updates the types that share the folder key together, so they cannot drift apart. For a type
// without a key nothing is stored.
void ModelTypes::CgStoreFolders(int16_t type, const QString& pc, const QString& instr) {
  for (const int16_t t : ModTypesSharingFolder(type)) {
    CgPcPath[static_cast<size_t>(t)] = pc;
    CgInstrPath[static_cast<size_t>(t)] = instr;
  }
}

// Both callbacks keep a reference to the project, which must outlive the section. They ask for its
// type on each call, so a project opened later is handled by its own type.
void ModAddFolderSection(Ini& ini, const Project& project) {
  ini.IniAddSection({
      .read = [&project](
                  Ini& i,
                  const QString& file) { ModReadFolders(i, file, project.PrjGetProjectType()); },
      .write = [&project](
                   const Ini& i,
                   const QString& file) { ModWriteFolders(i, file, project.PrjGetProjectType()); },
  });
}

}  // namespace vdk
