/*
 * Creates the state the table editors share and connects it by callbacks to the shell, the
 * instrument area and the main window. A request to open a table goes through nb.OpenModelEditor,
 * which stores the file name and lets dispatch run the dialog registered for that kind.
 * Conversions also go through dispatch, but without a window. The constructor does all the wiring,
 * and nearly every callback captures this, so the area must outlive whatever may still call them.
 */
#include "forms/editors/EditorsArea.h"

#include <QFileDialog>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

#include "forms/editors/FmEditorCableModel.h"
#include "forms/editors/FmEditorChannelTable.h"
#include "forms/editors/FmEditorEmissionMask.h"
#include "forms/editors/FmEditorLimitLine.h"
#include "forms/editors/FmEditorLimitTable.h"
#include "forms/editors/FmEditorStandard.h"
#include "forms/editors/FmEditorTransducer.h"
#include "forms/instrument/FmDatasetViewer.h"
#include "forms/instrument/InstrumentArea.h"
#include "forms/shell/Workspace.h"
#include "modules/editors/converters.h"
#include "modules/shell/general.h"
#include "modules/shell/regional.h"

namespace vdk {

// Members are built in the order the header declares them, and later ones take earlier ones by
// reference: stdCsv and limitLines need csv, and services needs dispatch. Keep that order when
// adding a member. The references and captured pointers are also why the class can't be copied.
EditorsArea::EditorsArea(Workspace& s, InstrumentArea& inst, QWidget* mainWindow)
    : shell(s),
      instrument(inst),
      lib(s.libs),
      standards(s.libs),
      fam(s.libs),
      tv(s.libs),
      csv(s.msg, s.lang, eg),
      stdCsv(s.msg, s.lang, s.regional, eg, csv),
      limitLines(s.msg, s.lang, csv, lib),
      dispatch(eg, inst.model, s.lang, s.msg, s.sb, s.launcher, lib),
      services{eg, inst.model, inst.tables, dispatch, s.msg, s.lang, {}, {}} {
  Neighbours& nb = shell.nb;
  ModelTypes& model = instrument.model;

  // The kind of the file managers decides the lists, the name label and the name check.
  model.EgInitLists = [this] { eg.EgInitLists(shell.lang, instrument.model.CgModelType); };
  // Both name hooks read the model type when called, not now, so they follow the kind in force at
  // that moment.
  csv.nameLabelId = [this] {
    return EgCsvNameLabel(instrument.model.CgModelType, instrument.model.CgNameLabelId);
  };
  csv.isValidTableName = [this](const QString& name) {
    return instrument.tables.CgIsValidTableName(name);
  };

  // The editors by kind.
  dispatch.editors[EditorKind::LimitLine] = [this] {
    // The dialog lives on the stack for the length of the modal run, so each opening builds a
    // fresh window. The other editors below follow the same pattern.
    FmEditorLimitLine form(shell, services, limitLines);
    shell.dlg.DlgShowModal(form);
  };
  // The conversion mode of each editor, without a window.
  EgRegisterConverters(dispatch, {services, csv, lib, fam, limitLines});
  // The standard CSV of the standards and profile editors, under the editor's model type (its
  // lists and name label).
  const auto asType = [this](int16_t type) {
    // ModFileInit runs only when the type differs, so a matching type keeps its present state. The
    // previous type is not put back after the import or export.
    if (instrument.model.CgModelType != type) instrument.model.ModFileInit(type);
  };
  // asType is captured by copy because the local lambda is gone once the constructor returns. It
  // must run before the CSV call, which relies on the model's lists and name label.
  nb.StdExportCsv = [this, asType](const QString& path, const StdCsvForm& form, int16_t type) {
    asType(type);
    return stdCsv.StdExportCsv(path, form, type);
  };
  nb.StdImportCsv = [this, asType](const QString& path, StdCsvForm& form, int16_t type) {
    asType(type);
    return stdCsv.StdImportCsv(path, form, type);
  };
  EgRegisterTvConverters(dispatch, {services, csv, lib, tv, shell.regional, shell.str});
  // The standards editor reads and writes standard CSV through the hooks above.
  const auto wireStandard = [this](StandardEditor& e) {
    // The hook is looked up in shell.nb at each call, so a replacement installed there later takes
    // effect here too.
    e.importCsv = [this](const QString& path, StdCsvForm& form, int16_t type) {
      return shell.nb.StdImportCsv(path, form, type);
    };
    e.exportCsv = [this](const QString& path, const StdCsvForm& form, int16_t type) {
      return shell.nb.StdExportCsv(path, form, type);
    };
  };
  // The converter gets the same wiring function as the editor window below, so both reach standard
  // CSV by one route.
  EgRegisterStandardConverter(dispatch,
                              {services, standards, shell.regional.decimalSep(), wireStandard});
  dispatch.editors[EditorKind::LimitTable] = [this] {
    FmEditorLimitTable form(shell, services, csv, lib, tv);
    shell.dlg.DlgShowModal(form);
  };
  dispatch.editors[EditorKind::EmissionMask] = [this] {
    FmEditorEmissionMask form(shell, services, csv, lib, tv);
    shell.dlg.DlgShowModal(form);
  };
  nb.EgConvertTable = [this](int16_t type, const QString& source, const QString& folder,
                             bool overwrite) {
    return dispatch.EgConvertTable(type, source, folder, overwrite);
  };
  dispatch.editors[EditorKind::ChannelTable] = [this] {
    FmEditorChannelTable form(shell, services, csv, lib, fam);
    shell.dlg.DlgShowModal(form);
  };
  dispatch.editors[EditorKind::CableModel] = [this] {
    FmEditorCableModel form(shell, services, csv, lib, fam);
    shell.dlg.DlgShowModal(form);
  };
  dispatch.editors[EditorKind::Transducer] = [this] {
    FmEditorTransducer form(shell, services, csv, lib, fam);
    shell.dlg.DlgShowModal(form);
  };
  // The CSV hooks are set before the dialog is shown, because the user can ask for an import as
  // soon as it is up.
  dispatch.editors[EditorKind::Standard] = [this, wireStandard] {
    FmEditorStandard form(shell, services, standards);
    wireStandard(form.editor());
    shell.dlg.DlgShowModal(form);
  };
  // Without a main window this does nothing. findChildren searches the whole widget tree, so bars
  // nested deeper in the window are switched as well.
  dispatch.setMainControlsEnabled = [mainWindow](bool enabled) {
    if (!mainWindow) return;
    for (auto* w : mainWindow->findChildren<QMenuBar*>()) w->setEnabled(enabled);
    for (auto* w : mainWindow->findChildren<QToolBar*>()) w->setEnabled(enabled);
    for (auto* w : mainWindow->findChildren<QStatusBar*>()) w->setEnabled(enabled);
  };
  // Cancelling the file dialog returns an empty string.
  dispatch.openDialog = [](const QString& title, const std::vector<FileFilterEntry>& filters,
                           const QString& folder) {
    return QFileDialog::getOpenFileName(nullptr, title, folder, EgFilterString(filters));
  };
  services.browseFolder = [](const QString& title, const QString& start) {
    return general::GnlBrowseFolder(nullptr, title, start);
  };
  // Every editor's View plots its table in the dataset viewer.
  services.showPreview = [this](const EgPreviewRecord& record) {
    DvShowPreview(shell, instrument.viewer, instrument.datasets, record);
  };

  // Whoever opens a table file (File > Open, the table-file manager, the CSV import) goes
  // through the one hook.
  nb.OpenModelEditor = [this](int16_t type, const QString& file) {
    // The name must be stored first, since the dispatch call passes only the type.
    eg.EgFileName = file;
    dispatch.OpenModelEditor(type);
  };
  instrument.files.openTableEditor = [this](int16_t type, const QString& file) {
    shell.nb.OpenModelEditor(type, file);
  };
  // The caller supplies only a file here; the kind is whatever model type is current at the time
  // of the call.
  instrument.tables.openModelEditor = [this](const QString& file) {
    shell.nb.OpenModelEditor(instrument.model.CgModelType, file);
  };
  // The command carries only a type. The empty name replaces one left by an earlier opening, so
  // that file isn't taken up again.
  nb.commands.add(Cmd::OpenModelEditor, [this](int32_t type) {
    shell.nb.OpenModelEditor(static_cast<int16_t>(type), QString());
  });
}

}  // namespace vdk
