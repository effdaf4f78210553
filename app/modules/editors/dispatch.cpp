/*
 * Maps a model type to its editor and prepares the shared editor state that the editor then reads.
 * Opening and converting take the same path: look up the type, reset the limits, set type, row
 * count and extension, then call the function registered for the kind. The limits come first
 * because choice lists may be built from them. Wizard kinds run a separate program instead and
 * keep the present limits. The Open dialog's filters depend on the type and extension set last.
 */
#include "modules/editors/dispatch.h"

#include <array>

#include "modules/codes/model.h"
#include "modules/editors/tableLibrary.h"
#include "modules/shell/lang.h"
#include "modules/shell/launcher.h"
#include "modules/shell/message.h"
#include "modules/shell/statusBar.h"

namespace vdk {

namespace {

using K = EditorKind;
// The array size is fixed at 22 and must grow with a new row. The closing row with kind None is
// never returned by the lookup, so type -1 finds nothing.
constexpr std::array<EditorTypeRow, 22> kEditorTypes{{
    {0, 20, 12810, K::CableModel},   {1, 1000, 12816, K::LimitLine},
    {2, 1000, 12817, K::LimitLine},  {3, 1000, 12825, K::Transducer},
    {4, 1000, 12826, K::Transducer}, {5, 1000, 12827, K::Transducer},
    {6, 15, 12833, K::ChannelTable}, {7, 0, 12840, K::Standard},
    {8, 0, 12839, K::Standard},      {9, 0, 12841, K::Standard},
    {10, 0, 12842, K::Standard},     {11, 0, 12843, K::Standard},
    {12, 0, 12844, K::Standard},     {13, 0, 12868, K::LimitTable},
    {20, 0, 12861, K::EmissionMask}, {21, -1, 0, K::WizardSet},
    {22, 0, 12845, K::Standard},     {23, 0, 12869, K::LimitTable},
    {25, -1, 0, K::WizardResult},    {26, 0, 12846, K::Standard},
    {27, 0, 12870, K::LimitTable},   {-1, 0, 0, K::None},
}};

}  // namespace

// The result points into the constant table, so it stays valid and must not be deleted.
const EditorTypeRow* EgFindEditorType(int16_t type) {
  for (const EditorTypeRow& r : kEditorTypes)
    if (r.type == type && r.editor != K::None) return &r;
  return nullptr;
}

QString EgAnyCasePattern(const QString& pattern) {
  QString out;
  for (QChar c : pattern) {
    // Digits, dots and stars have no second case and are copied: "*.T2" becomes "*.[tT]2".
    if (c.isLetter() && c.toLower() != c.toUpper())
      out += QStringLiteral("[") + c.toLower() + c.toUpper() + QStringLiteral("]");
    else
      out += c;
  }
  return out;
}

QString EgFilterString(const std::vector<FileFilterEntry>& entries) {
  QStringList parts;
  for (const FileFilterEntry& e : entries) {
    QStringList patterns;
    for (const QString& p : e.patterns) patterns << EgAnyCasePattern(p);
    parts << e.text + QStringLiteral(" (") + patterns.join(' ') + QChar(')');
  }
  return parts.join(QStringLiteral(";;"));
}

std::vector<FileFilterEntry> EgFileFilters(const Lang& lang, int16_t type,
                                           const QString& extension) {
  const QString ext = extension.toLower();
  // The extension is put straight after the star, so it must bring its own dot.
  const FileFilterEntry both{lang.LangGetStr1Arg(12779, ext.toUpper()),  // "Both File Types ..."
                             {QStringLiteral("*.csv"), QChar('*') + ext}};
  const FileFilterEntry csv{lang.LangGetStr(12780), {QStringLiteral("*.csv")}};
  // Gives four entries in a fixed order: the kind's own files, both types, CSV, then the older
  // format. The own entry must stay in front, as the first one is preselected.
  const auto own = [&](int32_t text, QStringList patterns, int32_t oldText,
                       const QString& oldPattern) {
    std::vector<FileFilterEntry> out{{lang.LangGetStr(text), std::move(patterns)}, both, csv};
    out.push_back({lang.LangGetStr(oldText), {oldPattern}});
    return out;
  };
  switch (type) {
    case 0:
      return own(12812, {QChar('*') + ext}, 12811, QStringLiteral("*.KXC"));
    case 1:
    case 2:
      return own(12821, {QStringLiteral("*.*LIM")}, 12820, QStringLiteral("*.KXL"));
    case 3:
    case 4:
    case 5:
      return own(12829, {QStringLiteral("*.*TRD")}, 12828, QStringLiteral("*.KXT"));
    case 6:
      return own(12835, {QChar('*') + ext}, 12834, QStringLiteral("*.KXF"));
    case 7:
    case 8:
    case 9:
    case 10:
    case 12:
      return own(12856,
                 {QStringLiteral("*.TDMSTD"), QStringLiteral("*.OBWSTD"),
                  QStringLiteral("*.CHPSTD"), QStringLiteral("*.SEMSTD")},
                 12855, QStringLiteral("*.KXU"));
    case 13:
    case 23:
    case 27:
      return {
          {lang.LangGetStr(12871),
           {QStringLiteral("*.DVBLIM"), QStringLiteral("*.ISDLIM"), QStringLiteral("*.DVBT2LIM")}},
          csv};
    case 20:
      return {{lang.LangGetStr(12863), {QChar('*') + ext}}, csv};
    // Types 11, 22 and 26 also end here, although their editor is the standards editor: they get
    // no entry for the older format.
    default:
      return {both, csv};
  }
}

EditorDispatch::EditorDispatch(EditorGeneral& eg, ModelTypes& model, const Lang& lang,
                               Messages& msg, StatusBar& sb, Launcher& launcher, TableLibrary& lib)
    : eg_(eg), model_(model), lang_(lang), msg_(msg), sb_(sb), launcher_(launcher), lib_(lib) {}

void EditorDispatch::EgInitEditorType(int16_t type) {
  // Runs even for a type without an editor; the editor state below then keeps its former values.
  model_.ModFileInit(type);  // rebuilds the choice lists through its hook
  const EditorTypeRow* row = EgFindEditorType(type);
  if (!row) return;
  eg_.EgModelType = type;
  // Only -1 keeps the former row count; 0 is a real value and is stored.
  if (row->maxRows >= 0) eg_.EgMaxRows = row->maxRows;
  if (row->extensionTextId != 0) eg_.EgExtension = lang_.LangGetStr(row->extensionTextId).toLower();
}

void EditorDispatch::OpenModelEditor(int16_t type) {
  const EditorTypeRow* row = EgFindEditorType(type);
  if (!row) return;
  const bool sibling = row->editor == K::WizardSet || row->editor == K::WizardResult;
  // Must come before EgInitEditorType: the list for type 0 takes its frequency limits from here.
  if (!sibling) eg_.EgInitLimits(lib_.SemConstants());
  EgInitEditorType(type);
  // Lives until the function returns, so it spans the whole time the editor or program is open.
  CommandBracket command(sb_);
  if (row->editor == K::WizardSet) {
    EgStartWizardSetEditor();
  } else if (row->editor == K::WizardResult) {
    EgStartReportGenerator();
  } else if (const auto it = editors.find(row->editor); it != editors.end() && it->second) {
    it->second();
  } else {
    msg_.MsgShowText(QStringLiteral("This command is not available yet."), 0);
    eg_.EgFileName.clear();
  }
}

bool EditorDispatch::EgConvertTable(int16_t type, const QString& source, const QString& folder,
                                    bool overwrite) {
  const EditorTypeRow* row = EgFindEditorType(type);
  if (!row) return false;
  const auto it = converters.find(row->editor);
  // Both refusals come before the first change, so a type that cannot be converted leaves the
  // editor state untouched.
  if (it == converters.end() || !it->second) return false;
  eg_.EgInitLimits(lib_.SemConstants());
  EgInitEditorType(type);
  // The converter takes its input from these fields, not from arguments, so they must be set
  // before the call. Afterwards the flags and the file name are reset, so that the next normal
  // opening does not run as a conversion.
  eg_.EgFileName = source;
  eg_.FileConvertFolder = folder;
  eg_.Plx3Overwrite = overwrite;
  eg_.Plx3ConvertOk = false;
  eg_.Plx3Converting = true;
  const bool ok = it->second();
  eg_.Plx3Converting = false;
  eg_.Plx3Overwrite = false;
  eg_.EgFileName.clear();
  eg_.EgModified = false;
  return ok;
}

void EditorDispatch::StartExternalTool(const QString& program, const QString& argument,
                                       int32_t failureText) {
  if (setMainControlsEnabled) setMainControlsEnabled(false);
  launcher_.LnchRunAndWait(program, argument, failureText);
  if (setMainControlsEnabled) setMainControlsEnabled(true);
  // The argument may be a reference to this very name, as in the two wizard calls, so it is
  // emptied only after the program has ended.
  eg_.EgFileName.clear();
}

void EditorDispatch::EgStartWizardSetEditor() {
  StartExternalTool(kWizardSetEditor, eg_.EgFileName, 10528);  // "Unable to start the Wizard ..."
}

void EditorDispatch::EgStartReportGenerator() {
  StartExternalTool(kReportGenerator, eg_.EgFileName, 10529);  // "Unable to start the Report ..."
}

QString EditorDispatch::EgGetFileFilter(const QString& initialFolder) {
  // Without a dialog the answer is the same as for a cancelled one.
  if (!openDialog) return {};
  return openDialog(lang_.LangGetStr(12808),  // "Open File"
                    EgFileFilters(lang_, eg_.EgModelType, eg_.EgExtension), initialFolder);
}

}  // namespace vdk
