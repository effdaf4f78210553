/*
 * Shows the instrument's files and the PC's files side by side and runs the transfers, deletions,
 * renames, locks and folder changes between them. One class serves two windows: with a
 * ControlGeneral (tables_) it handles the files of the current model type, without one it handles
 * datasets. A command typically reads the tree widget into its FileList, lets the transfer or
 * folder object work on that, and shows the list again. Reading the instrument's list still lets
 * clicks through, so the flags reading_, busy_, activating_ and filling_ keep operations from
 * running into each other.
 */
#include "forms/instrument/FmDatasetControl.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QKeyEvent>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <optional>

#include "forms/instrument/FileListView.h"
#include "forms/instrument/FmTransfer.h"
#include "forms/shell/ItemCommits.h"
#include "modules/codes/model.h"
#include "modules/instrument/connect.h"
#include "modules/instrument/controlGeneral.h"
#include "modules/instrument/datasetControl.h"
#include "modules/instrument/link.h"
#include "modules/shell/help.h"
#include "modules/shell/pictures.h"
#include "modules/shell/regional.h"
#include "modules/shell/shell.h"

namespace vdk {

namespace {

constexpr int32_t kTextCaption = 12573;   // "Dataset Control"
constexpr int32_t kTextTopLevel = 10404;  // "Already at top level"
constexpr int32_t kTextAskDelete =
    10405;  // "Are you sure you want to delete the selected item(s)?"
constexpr int32_t kTextDownloading = 10024;      // "Downloading dataset(s)"
constexpr int32_t kTextUploading = 10025;        // "Uploading dataset(s)"
constexpr int32_t kTextDeleting = 10026;         // "Deleting dataset(s)"
constexpr int32_t kTextUploadingModels = 10030;  // "Uploading model(s)"
constexpr int32_t kTextSelectToEdit = 10394;     // "You must select a %s in order to edit it ..."
constexpr int32_t kHelpTopic = 10145;

// Buttons: name, caption text (0 none), tooltip text (0 none), help id, status-bar hint.
struct ButtonDef {
  const char* name;
  // Also decides the place of a pane button: buildPane() puts one with a caption below the list
  // and the others in the tool row.
  int32_t caption;
  int32_t tooltip;
  int32_t help;
  int32_t hint;
};
// Give a pane table at most one button with a caption, since buildPane() keeps a single pointer
// for it.
constexpr ButtonDef kInstrButtons[] = {
    {"BtInstrSel", 12582, 0, 10239, 12592},    {"BtInstrDel", 0, 12602, 10242, 12585},
    {"BtInstrRef", 0, 12603, 10249, 12593},    {"BtInstrRen", 0, 12609, 0, 0},
    {"BtInstrLock", 0, 12604, 10245, 12588},   {"BtInstrUnlock", 0, 12605, 10246, 12589},
    {"BtInstrPreset", 0, 12606, 10247, 12590}, {"BtInstrNotPreset", 0, 12607, 10248, 12591},
    {"BtInstrDirOpen", 0, 12611, 0, 0},        {"BtInstrDirUp", 0, 12612, 0, 0},
    {"BtInstrDirNew", 0, 12613, 0, 0}};
constexpr ButtonDef kPcButtons[] = {
    {"BtPcSel", 12582, 0, 10239, 12592},    {"BtPcDel", 0, 12602, 10242, 12585},
    {"BtPcRef", 0, 12603, 10249, 12593},    {"BtPcRen", 0, 12608, 10243, 12586},
    {"BtPcVw", 0, 12610, 10244, 12587},     {"BtPcLock", 0, 12604, 10245, 12588},
    {"BtPcUnlock", 0, 12605, 10246, 12589}, {"BtPcDirOpen", 0, 12611, 10251, 12599},
    {"BtPcDirUp", 0, 12612, 10250, 12598},  {"BtPcDirNew", 0, 12613, 10252, 12600}};
// The order here is the order in the middle column from the top down.
constexpr ButtonDef kMiddleButtons[] = {
    {"BtDl", 12578, 0, 10235, 12594},  {"BtUl", 12579, 0, 10236, 12595},
    {"BtDlA", 12580, 0, 10237, 12596}, {"BtUlA", 12581, 0, 10238, 12597},
    {"BtInstrStop", 0, 0, 0, 0},       {"BtClose", 12574, 0, 10233, 0},
    {"BtHlp", 12575, 0, 10234, 0},     {"BtWhatsThis", 0, 0, 0, 0}};

// One bit per model type, the form in which the list fills take the types to show.
const int32_t kDatasetMask = int32_t{1} << kModelDataset;

// The pictures of the pane buttons, by the command the name ends in.
std::optional<pictures::PaneButton> PaneButtonOf(const QString& name) {
  using pictures::PaneButton;
  // The match is case-sensitive, so "BtPcUnlock" does not end in "Lock" and the two lock entries
  // cannot be mixed up. "BtNew" is spelled out in full, so "BtPcDirNew" finds the folder picture
  // instead.
  static const std::pair<const char*, PaneButton> kinds[] = {{"Del", PaneButton::Delete},
                                                             {"Ref", PaneButton::Refresh},
                                                             {"Ren", PaneButton::Rename},
                                                             {"Unlock", PaneButton::Unlock},
                                                             {"Lock", PaneButton::Lock},
                                                             {"DirOpen", PaneButton::OpenFolder},
                                                             {"DirUp", PaneButton::UpOneLevel},
                                                             {"DirNew", PaneButton::NewFolder},
                                                             {"Vw", PaneButton::View},
                                                             {"BtNew", PaneButton::New},
                                                             {"WhatsThis", PaneButton::WhatsThis}};
  for (const auto& [end, kind] : kinds)
    if (name.endsWith(QLatin1String(end))) return kind;
  // Buttons such as BtPcSel and BtPcEdit end up here; setUpButtons() then leaves their look alone.
  return std::nullopt;
}

}  // namespace

// Without tables the window is the dataset window: a null tables_ is what the other methods test
// for.
FmDatasetControl::FmDatasetControl(Shell& shell, DatasetControl& datasets, Transfers& tr,
                                   FolderCombos& combos, ModelTypes& model, InstrumentLink& link,
                                   Connection& con, QWidget* parent)
    : FmDatasetControl(shell, datasets, tr, combos, model, link, con, nullptr, parent) {}

// The order of the calls matters: the panes come first because the table buttons and the layout
// use their frames, and the connect steps look buttons up by name, so the buttons must exist by
// then.
FmDatasetControl::FmDatasetControl(Shell& shell, DatasetControl& datasets, Transfers& tr,
                                   FolderCombos& combos, ModelTypes& model, InstrumentLink& link,
                                   Connection& con, ControlGeneral* tables, QWidget* parent)
    : StackedDialog(shell, parent),
      datasets_(datasets),
      tr_(tr),
      combos_(combos),
      model_(model),
      link_(link),
      con_(con),
      tables_(tables) {
  setObjectName(tables ? "FmControlGeneral" : "FmDatasetControl");
  buildPane(true);
  buildPane(false);
  buildTableButtons();
  layOut(buildMiddle());
  setUpButtons();
  connectTransfers();
  connectListButtons();
  connectLocks();
  connectFolderButtons();
  connectLists();
  connectFolderCombos();
}

void FmDatasetControl::buildPane(bool instrument) {
  const std::span<const ButtonDef> buttons = instrument ? std::span<const ButtonDef>(kInstrButtons)
                                                        : std::span<const ButtonDef>(kPcButtons);
  // References to the member pointers, so the assignments below set the members of the chosen
  // pane.
  QGroupBox*& fr = instrument ? frInstr_ : frPc_;
  QComboBox*& cmb = instrument ? cmbInstr_ : cmbPc_;
  QTreeWidget*& lv = instrument ? lvInstr_ : lvPc_;
  fr = control<QGroupBox>(instrument ? "FrInstr" : "FrPc");
  // Must be a FolderComboBox although the member is a plain QComboBox pointer:
  // connectFolderCombos() casts it back to set beforePopup.
  cmb = new FolderComboBox(fr);
  cmb->setObjectName(instrument ? "CmbInstr" : "CmbPc");
  lv = new QTreeWidget(fr);
  lv->setObjectName(instrument ? "LvInstr" : "LvPc");
  FlvSetUp(lv);
  // Sends the list's key presses through eventFilter(), which handles Delete, F2 and Ctrl+A.
  lv->installEventFilter(this);
  auto* layout = new QVBoxLayout(fr);
  layout->addWidget(cmb);
  auto* tools = new QHBoxLayout;
  QPushButton* sel = nullptr;
  for (const ButtonDef& b : buttons) {
    auto* button = new QPushButton(fr);
    button->setObjectName(b.name);
    if (b.caption == 0)
      tools->addWidget(button);
    else
      sel = button;
  }
  tools->addStretch();
  // The tool row has to stay the second item of this layout, because buildTableButtons() fetches
  // it by index 1.
  layout->addLayout(tools);
  layout->addWidget(lv, 1);
  if (sel) layout->addWidget(sel);
}

void FmDatasetControl::buildTableButtons() {
  // The table-file manager's Edit and New in the PC pane's tool row.
  for (const char* name : {"BtPcEdit", "BtNew"}) {
    auto* button = new QPushButton(frPc_);
    button->setObjectName(name);
    // Both are inserted at the front, so the one made last, BtNew, ends up leftmost with BtPcEdit
    // next to it.
    static_cast<QBoxLayout*>(frPc_->layout()->itemAt(1)->layout())->insertWidget(0, button);
    // The dataset window has the two buttons as well, hidden, so that looking them up by name
    // works in both windows.
    button->setVisible(tables_ != nullptr);
  }
}

QVBoxLayout* FmDatasetControl::buildMiddle() {
  auto* middle = new QVBoxLayout;
  for (const ButtonDef& b : kMiddleButtons) middle->addWidget(control<QPushButton>(b.name));
  // Puts the gap after the first four buttons of the table, between the transfer commands and the
  // rest. A new entry among those four needs a new index here.
  middle->insertStretch(4);
  // Shown while the instrument list is read: the list may take long on a slow link.
  button("BtInstrStop")->setText(QStringLiteral("&Stop reading"));
  button("BtInstrStop")->setToolTip(QStringLiteral("Stop reading the instrument's list"));
  button("BtInstrStop")->setVisible(false);
  // The click comes in while refillInstr() is still running; this asks the read to stop, and
  // refillInstr() then tidies up itself.
  connect(button("BtInstrStop"), &QPushButton::clicked, this, [this] { tr_.TrCancelFill(); });
  return middle;
}

void FmDatasetControl::layOut(QVBoxLayout* middle) {
  auto* row = new QHBoxLayout(this);
  // Both panes get the stretch factor 1 and the middle column none, so extra width is shared by
  // the lists.
  row->addWidget(frInstr_, 1);
  row->addLayout(middle);
  row->addWidget(frPc_, 1);
  resize(820, 480);
}

void FmDatasetControl::setUpButtons() {
  // Never shown: the preset buttons and making a PC dataset the active one.
  for (const char* hidden : {"BtUlA", "BtInstrPreset", "BtInstrNotPreset"})
    button(hidden)->setVisible(false);
  // Covers the buttons of the panes and of the middle column; those whose name has no picture kind
  // are passed over.
  for (QPushButton* b : findChildren<QPushButton*>())
    if (const auto kind = PaneButtonOf(b->objectName()))
      FlvPictureButton(b, pictures::PicPaneButton(*kind, 16));
  for (const char* preset : {"BtInstrPreset", "BtInstrNotPreset"})
    FlvPictureButton(button(preset), pictures::PicImageByKey(QStringLiteral("PresetFile"), 16));
  // These commands have no use for table files, so that window hides them.
  if (tables_)
    for (const char* datasetOnly :
         {"BtDlA", "BtInstrLock", "BtInstrUnlock", "BtPcVw", "BtPcLock", "BtPcUnlock"})
      button(datasetOnly)->setVisible(false);
}

// Looks the button up at once, so it must already exist. With this as the context object the
// connection ends when the dialog is destroyed.
void FmDatasetControl::onClicked(const char* name, std::function<void()> f) {
  connect(button(name), &QPushButton::clicked, this, std::move(f));
}

void FmDatasetControl::connectTransfers() {
  onClicked("BtDl", [this] {
    // The check needs the selection as the widget has it now; the FileList may still hold an older
    // one.
    FlvRead(lvInstr_, instrList);
    if (TrHasSelection(instrList))
      runTransfer(tables_ ? kTrDownloadTables : kTrDownloadDatasets,
                  tables_ ? kTextUploadingModels : kTextDownloading);
  });
  onClicked("BtUl", [this] {
    FlvRead(lvPc_, pcList);
    if (TrHasSelection(pcList))
      runTransfer(tables_ ? kTrUploadTables : kTrUploadDatasets,
                  tables_ ? kTextUploadingModels : kTextUploading);
  });
  onClicked("BtPcEdit", [this] { editSelected(); });
  // New and Edit share CgEditFile(): Edit passes the path of the selected file, New passes an
  // empty one.
  onClicked("BtNew", [this] {
    setControlsEnabled(false);
    if (tables_) tables_->CgEditFile(QString());
    setControlsEnabled(true);
    refillPc();
    lvPc_->setFocus();
    // setControlsEnabled(true) has already updated the buttons, but that was before the refill,
    // which can change the selection.
    UpdateButtons();
  });
  // Needs no selection, so it starts without reading or checking a list.
  onClicked("BtDlA", [this] { runTransfer(kTrDownloadActive, kTextDownloading); });
  onClicked("BtUlA", [this] {
    FlvRead(lvPc_, pcList);
    runTransfer(kTrUploadActive, kTextUploading);
  });
}

void FmDatasetControl::connectListButtons() {
  // The second argument tells deleteSelected() whether the Delete key was used, which matters for
  // the PC pane.
  onClicked("BtInstrDel", [this] { deleteSelected(true, false); });
  onClicked("BtPcDel", [this] { deleteSelected(false, false); });
  // Refresh, Select All and Rename work alike on either pane.
  for (const bool instrument : {true, false}) {
    QTreeWidget* lv = instrument ? lvInstr_ : lvPc_;
    // The values of the loop are captured by copy, since they are gone when the button is clicked.
    onClicked(instrument ? "BtInstrRef" : "BtPcRef", [this, instrument, lv] {
      setControlsEnabled(false);
      if (instrument)
        refillInstr();
      else
        refillPc();
      setControlsEnabled(true);
      lv->setFocus();
      UpdateButtons();
    });
    onClicked(instrument ? "BtInstrSel" : "BtPcSel", [this, lv] {
      lv->selectAll();
      lv->setFocus();
      UpdateButtons();
    });
    onClicked(instrument ? "BtInstrRen" : "BtPcRen", [this, lv] {
      // The current row need not be selected, so both are checked. This just opens the editor; the
      // renaming follows from itemChanged once the editor closes.
      if (QTreeWidgetItem* item = lv->currentItem(); item && item->isSelected())
        lv->editItem(item, 0);
      UpdateButtons();
    });
  }
  onClicked("BtPcVw", [this] {
    FlvRead(lvPc_, pcList);
    // The current row is -1 when there is none, so that is tested before it is used as an index.
    // Folders cannot be viewed.
    if (pcList.current >= 0 && !TrIsFolderItem(pcList.rows[static_cast<size_t>(pcList.current)]))
      viewPcDataset();
    lvPc_->setFocus();
  });
}

void FmDatasetControl::connectLocks() {
  // Handlers get their own copy of this lambda, so it may be a local variable here.
  const auto pcLocks = [this](bool lock) {
    FlvRead(lvPc_, pcList);
    SetPcFilesLocked(datasets_.FcPcFolder, pcList.rows, lock);
    // Shows the rows from memory again without reading the folder anew.
    FlvShow(lvPc_, pcList);
    lvPc_->setFocus();
  };
  onClicked("BtPcLock", [pcLocks] { pcLocks(true); });
  onClicked("BtPcUnlock", [pcLocks] { pcLocks(false); });
  const auto instrLocks = [this](bool lock) {
    // The locks go over the link one call at a time, so the other commands are shut off until the
    // rows are shown again.
    setControlsEnabled(false);
    FlvRead(lvInstr_, instrList);
    // Gives SetInstrumentFilesLocked() its way to the instrument: one function sets a file's lock,
    // the other asks for its state.
    InstrumentFileLocks locks;
    locks.set = [this](const QString& n, bool l) { tr_.TrSetInstrumentFileLock(n, l); };
    locks.isLocked = [this](const QString& n) { return tr_.TrIsInstrumentFileLocked(n); };
    SetInstrumentFilesLocked(instrList.rows, lock, locks);
    FlvShow(lvInstr_, instrList);
    setControlsEnabled(true);
    lvInstr_->setFocus();
    UpdateButtons();
  };
  onClicked("BtInstrLock", [instrLocks] { instrLocks(true); });
  onClicked("BtInstrUnlock", [instrLocks] { instrLocks(false); });
  for (const char* preset : {"BtInstrPreset", "BtInstrNotPreset"})
    onClicked(preset, [this] {
      lvInstr_->setFocus();
      UpdateButtons();
    });
}

void FmDatasetControl::connectFolderButtons() {
  onClicked("BtPcDirUp", [this] { pcFolderUp(); });
  onClicked("BtInstrDirUp", [this] { instrFolderUp(); });
  onClicked("BtPcDirOpen", [this] { pcFolderOpen(); });
  // A new folder is named in its row at once.
  for (const bool instrument : {false, true})
    onClicked(instrument ? "BtInstrDirNew" : "BtPcDirNew", [this, instrument] {
      QTreeWidget* lv = instrument ? lvInstr_ : lvPc_;
      FileList& list = instrument ? instrList : pcList;
      // Takes over the widget's state before the row is added, so that FlvShow() below does not
      // bring back an older selection.
      FlvRead(lv, list);
      if (instrument)
        tr_.TrNewInstrumentFolder(list);
      else
        tr_.TrNewPcFolder(list);
      FlvShow(lv, list);
      // The new folder has to be the current row here for its name to be edited. With no current
      // row nothing is opened.
      if (QTreeWidgetItem* item = lv->currentItem()) {
        lv->setFocus();
        lv->editItem(item, 0);
      }
      UpdateButtons();
    });
  onClicked("BtClose", [this] { shell_.dlg.DlgClose(*this, 0); });
  onClicked("BtHlp", [this] { CallIf(shell_.nb.HlpShowContext, kHelpTopic); });
  onClicked("BtWhatsThis", [this] { CallIf(shell_.nb.WhatsThisMode); });
}

void FmDatasetControl::connectLists() {
  for (QTreeWidget* lv : {lvInstr_, lvPc_}) {
    const bool instrument = lv == lvInstr_;
    connect(lv, &QTreeWidget::itemSelectionChanged, this, [this] { UpdateButtons(); });
    connect(lv, &QTreeWidget::itemDoubleClicked, this,
            [this, instrument] { doubleClicked(instrument); });
    // The rename refills the list: it waits until the name's editor has closed.
    connect(lv, &QTreeWidget::itemChanged, this, [this, instrument, lv](QTreeWidgetItem* item) {
      // Remembers the row number and not the item, because the item may have been deleted by the
      // time this runs. If the row is gone too, topLevelItem() gives null and rename() returns.
      AfterItemCommit(lv, [this, instrument, lv, row = lv->indexOfTopLevelItem(item)] {
        rename(instrument, lv->topLevelItem(row));
      });
    });
    connect(lv->header(), &QHeaderView::sectionClicked, this,
            [this, instrument](int section) { sortBy(instrument, section); });
  }
}

void FmDatasetControl::connectFolderCombos() {
  // The drop-downs list the drives and the whole folder chains, built once when first opened.
  static_cast<FolderComboBox*>(cmbPc_)->beforePopup = [this] {
    // Once the list is built, opening the drop-down again costs nothing.
    if (pcCombo_.expanded) return;
    combos_.CmbPcExpand(pcCombo_);
    CmbShow(cmbPc_, pcCombo_);
  };
  static_cast<FolderComboBox*>(cmbInstr_)->beforePopup = [this] {
    // GetConnected() gives 0 for a working link. Without one, or while the file list is being
    // read, the drop-down opens with what it already holds.
    if (instrCombo_.expanded || reading_ || link_.GetConnected() != 0) return;
    combos_.CmbInstrExpand(instrCombo_);
    CmbShow(cmbInstr_, instrCombo_);
  };
  // The activated signal comes from the user's choice and not from changes made in code, so
  // CmbShow() in the handler does not set it off again.
  connect(cmbPc_, qOverload<int>(&QComboBox::activated), this, [this](int index) {
    combos_.CmbPcSelectItem(pcCombo_, index);
    CmbShow(cmbPc_, pcCombo_);
    refillPc();
    lvPc_->setFocus();
    UpdateButtons();
  });
  connect(cmbInstr_, qOverload<int>(&QComboBox::activated), this, [this](int index) {
    combos_.CmbInstrSelectItem(instrCombo_, index);
    CmbShow(cmbInstr_, instrCombo_);
    refillInstr();
    lvInstr_->setFocus();
    UpdateButtons();
  });
}

void FmDatasetControl::setWhatsThisTip() {
  // The menu's caption without its access key: "What's This?"
  button("BtWhatsThis")->setToolTip(shell_.lang.LangGetStr(10335).remove('&'));
}

// Searches the whole dialog and gives null for an unknown name. Callers use the result without a
// check, so names must match those given when the buttons were made.
QPushButton* FmDatasetControl::button(const char* name) const {
  return findChild<QPushButton*>(QString::fromLatin1(name));
}

namespace {

// The table-file manager's texts: caption and tooltip text numbers, and kind text indexes for
// captions and hints (-1: none).
struct TableButton {
  const char* name;
  int32_t caption;
  // An index into CgModelTextIds. Since 0 is a valid index, none is -1 here, while the text
  // numbers use 0 for it.
  int kindCaption;
  int32_t tooltip;
  int kindHint;
  int32_t hint;
  int32_t help;
};
// Example: BtInstrSel has no fixed caption, so its caption is the kind text at index 9 and its
// hint the one at index 1, with help id 10350. BtDl has the fixed caption 13025 and takes its hint
// from index 2.
constexpr TableButton kTableButtons[] = {{"BtInstrSel", 0, 9, 0, 1, 0, 10350},
                                         {"BtInstrDel", 0, -1, 13013, -1, 13027, 10338},
                                         {"BtInstrRef", 0, -1, 13014, -1, 13029, 10342},
                                         {"BtInstrRen", 0, -1, 13015, -1, 0, 10341},
                                         {"BtInstrDirOpen", 0, -1, 13017, -1, 0, 10344},
                                         {"BtInstrDirUp", 0, -1, 13018, -1, 0, 10343},
                                         {"BtInstrDirNew", 0, -1, 13019, -1, 0, 10345},
                                         {"BtPcSel", 0, 9, 0, 1, 0, 10350},
                                         {"BtPcDel", 0, -1, 13013, -1, 13027, 10338},
                                         {"BtPcRef", 0, -1, 13014, -1, 13029, 10342},
                                         {"BtPcRen", 0, -1, 13015, -1, 13028, 10341},
                                         {"BtPcDirOpen", 0, -1, 13017, -1, 13031, 10344},
                                         {"BtPcDirUp", 0, -1, 13018, -1, 13030, 10343},
                                         {"BtPcDirNew", 0, -1, 13019, -1, 13032, 10345},
                                         {"BtPcEdit", 0, -1, 13016, 0, 0, 10339},
                                         {"BtNew", 0, -1, 13020, 4, 0, 10340},
                                         {"BtDl", 13025, -1, 0, 2, 0, 10336},
                                         {"BtUl", 13026, -1, 0, 3, 0, 10337},
                                         {"BtClose", 13021, -1, 0, -1, 0, 10334},
                                         {"BtHlp", 13022, -1, 0, -1, 0, 10335},
                                         {"BtWhatsThis", 0, -1, 0, -1, 0, 10348}};

}  // namespace

// Read again at each refill, so the table window follows the model type that is set at that
// moment.
int32_t FmDatasetControl::mask() const {
  return tables_ ? model_.CgModelMask : kDatasetMask;
}

// The two windows load in separate branches, and both end by queueing the first activation. The
// lists are still empty when this returns.
void FmDatasetControl::formLoad() {
  const Lang& lang = shell_.lang;
  if (tables_) {
    // Texts that depend on the kind of file come through this lookup, so the same button table
    // serves the different model types.
    const auto kind = [&](int i) {
      return lang.LangGetStr(model_.CgModelTextIds[static_cast<size_t>(i)]);
    };
    setWindowTitle(kind(5));
    // Kept in a member because showLinkState() adds to the title when the link is lost and needs
    // the plain text to restore it.
    instrTitle_ = lang.LangGetStr(13023);
    frInstr_->setTitle(instrTitle_);
    frPc_->setTitle(lang.LangGetStr(13024));
    for (const TableButton& b : kTableButtons) {
      QPushButton* bt = button(b.name);
      if (b.caption) bt->setText(lang.LangGetStr(b.caption));
      if (b.kindCaption >= 0) bt->setText(kind(b.kindCaption));
      if (b.tooltip) bt->setToolTip(lang.LangGetStr(b.tooltip));
      if (b.kindHint >= 0) setHint(bt, model_.CgModelTextIds[static_cast<size_t>(b.kindHint)]);
      if (b.hint) setHint(bt, b.hint);
      HlpSetId(bt, b.help);
    }
    setHint(lvInstr_, model_.CgModelTextIds[7]);
    setHint(lvPc_, model_.CgModelTextIds[8]);
    HlpSetId(lvInstr_, 10346);
    HlpSetId(lvPc_, 10347);
    HlpSetId(this, 10162);
    HlpInitButton(shell_.prj.PrjGetProjectType(), button("BtHlp"));
    setWhatsThisTip();
    trackFormHints();
    // The model type decides the buttons, the pictures and the icon below, so it must be set
    // before this window loads.
    const int16_t t = model_.CgModelType;
    button("BtPcEdit")->setVisible(GetBtPcEditNumber(t) != 13);
    FlvPictureButton(button("BtPcEdit"), pictures::PicEditButton(GetBtPcEditNumber(t), 16));
    // Screen shots and data logs cannot be started as new files here; openPcFile() does not hand
    // them to the editor either.
    button("BtNew")->setVisible(t != kModelScreenPng && t != kModelScreenJpg && t != kModelDataLog);
    const QString iconKey = CgWindowIconKey(t);
    setProperty("iconKey", iconKey);
    // Without a key the window keeps the icon it has.
    if (!iconKey.isEmpty())
      setWindowIcon(QIcon(QPixmap::fromImage(pictures::PicImageByKey(iconKey, 16))));
    shell_.dlg.DlgFormLoad(*this, false);
    setMinimumSize(size());  // the size at load is the smallest the window takes
    firstActivationSoon();
    return;
  }
  lang.LangSetForm(this, 12572, kTextCaption);
  setWindowTitle(lang.LangGetStr(kTextCaption));
  instrTitle_ = lang.LangGetStr(12576);
  frInstr_->setTitle(instrTitle_);
  frPc_->setTitle(lang.LangGetStr(12577));
  // Spans give the three tables one common type although their lengths differ, so one loop can go
  // through them.
  for (auto specs :
       {std::span<const ButtonDef>(kInstrButtons), std::span<const ButtonDef>(kPcButtons),
        std::span<const ButtonDef>(kMiddleButtons)})
    for (const ButtonDef& b : specs) {
      QPushButton* bt = button(b.name);
      if (b.caption) bt->setText(lang.LangGetStr(b.caption));
      if (b.tooltip) bt->setToolTip(lang.LangGetStr(b.tooltip));
      if (b.help) HlpSetId(bt, b.help);
      if (b.hint) setHint(bt, b.hint);
    }
  setHint(lvInstr_, 12583);
  setHint(lvPc_, 12584);
  HlpSetId(lvInstr_, 10240);
  HlpSetId(lvPc_, 10241);
  HlpSetId(this, 10144);
  HlpInitButton(shell_.prj.PrjGetProjectType(), button("BtHlp"));
  setWhatsThisTip();
  trackFormHints();
  // The dataset window selects its own model type; the table window works with the one already
  // set.
  model_.ModFileInit(kModelDataset);
  shell_.dlg.DlgFormLoad(*this, false);
  setMinimumSize(size());
  firstActivationSoon();
}

void FmDatasetControl::firstActivationSoon() {
  // Once the window shows: the folders are set and the lists fill in a window on the screen (or
  // it closes at once when the instrument's folder could not be read).
  QTimer::singleShot(0, this, [this] {
    // A timer call that comes after the first activation, or during it, does nothing.
    if (!firstActivation_ || activating_) return;
    // Stays set while the folders are read, and is cleared just before Activate(), which sets it
    // again itself. firstActivation_ remains true throughout, so closeEvent() refuses to close the
    // window in the meantime.
    activating_ = true;
    setControlsEnabled(false);
    setCursor(Qt::BusyCursor);
    initFolders();
    unsetCursor();
    setControlsEnabled(true);
    activating_ = false;
    Activate();
  });
}

void FmDatasetControl::initFolders() {
  // The folders as the settings keep them; the instrument's is set while the window repaints.
  link_.RunAside([this] {
    if (tables_)
      tables_->CgInitActiveFolder();
    else
      datasets_.FcInitActiveFolder();
  });
  // Comes after the active folders are set.
  combos_.CmbPcInit(pcCombo_);
  CmbShow(cmbPc_, pcCombo_);
  // A silent instrument ends the window.
  initOk_ = combos_.CmbInstrInit(instrCombo_);
  // Shown even when the start failed; initOk_ then makes Activate() close the window.
  CmbShow(cmbInstr_, instrCombo_);
}

// QDialog's accept() and reject() both end here, so a close by either of them also waits for the
// read.
void FmDatasetControl::done(int r) {
  if (reading_) {
    // The list being read ends first; the window closes after it.
    tr_.TrCancelFill();
    // Picked up at the end of refillInstr(), which calls done() again with this value.
    pendingDone_ = r;
    return;
  }
  StackedDialog::done(r);
}

void FmDatasetControl::formUnload() {
  if (tables_) {
    // Starts as a failure, and 0 means success. If the folder cannot be had, for example on a lost
    // link, "\\Public" is stored in its place.
    int16_t status = 1;
    const QString instr = link_.GetCurrentDirectory(status);
    // Table files keep their folders per model type through the model; the dataset window writes
    // its two paths to the ini file below.
    model_.CgStoreFolders(model_.CgModelType, datasets_.FcPcFolder,
                          status == 0 ? instr : QStringLiteral("\\Public"));
    StackedDialog::formUnload();
    return;
  }
  const Ini& ini = shell_.ini;
  const QString file = ini.IniGetFileName();
  ini.IniWriteDatasetPcPath(file, datasets_.FcPcFolder);
  int16_t status = 1;
  const QString instr = link_.GetCurrentDirectory(status);
  ini.IniWriteDatasetInstrPath(file, status == 0 ? instr : QStringLiteral("\\Public"));
  StackedDialog::formUnload();
}

void FmDatasetControl::closeEvent(QCloseEvent* e) {
  if (reading_) {
    // Escape or the close box while the list is read: the read stops after the entry in hand and
    // the window closes then.
    tr_.TrCancelFill();
    // The close box has no result of its own, so the waiting close counts as a rejection.
    pendingDone_ = QDialog::Rejected;
    e->ignore();
    return;
  }
  // The window stays open while a connection is being made or the first activation has not
  // finished, since that code is still using it.
  if (con_.conConnecting || firstActivation_) {
    e->ignore();
    return;
  }
  StackedDialog::closeEvent(e);
}

bool FmDatasetControl::event(QEvent* e) {
  // Coming back to the window refreshes both lists. The flags keep this from starting inside a
  // running fill, and busy_ also covers the transfer dialog, whose closing makes this window
  // active again.
  if (e->type() == QEvent::WindowActivate && isLoaded() && !firstActivation_ && !activating_ &&
      !busy_ && !reading_)
    Activate();
  return StackedDialog::event(e);
}

void FmDatasetControl::Activate() {
  if (!initOk_) {
    // Must be cleared before closing, because closeEvent() ignores the request while it is set.
    firstActivation_ = false;
    shell_.dlg.DlgClose(*this, 1);
    return;
  }
  // Set before processEvents(), which may deliver another WindowActivate; event() then leaves it
  // alone.
  activating_ = true;
  QCoreApplication::processEvents();
  shell_.sb.SbSetBusy(true);
  // Ascending order is set the first time only, so later activations keep the order the user
  // chose.
  if (firstActivation_) {
    pcList.sorted = instrList.sorted = true;
    pcList.descending = instrList.descending = false;
  }
  // The PC list comes first: it needs no link and is already on the screen while the instrument's
  // list is read.
  refillPc();
  refillInstr();
  UpdateButtons();
  shell_.sb.SbSetBusy(false);
  firstActivation_ = false;
  activating_ = false;
}

void FmDatasetControl::refillPc() {
  // Changes to the rows during a fill are not the user's, and rename() ignores calls made while
  // this is set.
  filling_ = true;
  tr_.TrFillPcList(pcList, mask());
  FlvShow(lvPc_, pcList);
  filling_ = false;
}

void FmDatasetControl::refillInstr() {
  // The read lets events through, so a second request can arrive during it. That one is dropped,
  // not queued.
  if (reading_) return;
  if (link_.GetConnected() != 0) {
    // With no link there is nothing to read, but the pane still has to show the loss.
    showLinkState();
    return;
  }
  reading_ = true;
  filling_ = true;
  // Lives until this method returns, which is before the timers started at the end can run.
  const LinkHold hold(link_);
  QPushButton* stop = button("BtInstrStop");
  stop->setVisible(true);
  stop->setEnabled(true);
  setCursor(Qt::BusyCursor);
  lvInstr_->setCursor(Qt::BusyCursor);
  // The rows show as soon as they are read; their lock states follow.
  tr_.onRowsRead = [this](const FileList& rows) { FlvShow(lvInstr_, rows); };
  tr_.TrFillInstrumentList(instrList, mask());
  // Taken away again because it refers to this dialog, while the transfer object is borrowed and
  // may be used by others.
  tr_.onRowsRead = nullptr;
  // Shows the final rows, now with their lock states, or what was read before a stop.
  FlvShow(lvInstr_, instrList);
  lvInstr_->unsetCursor();
  unsetCursor();
  // A hidden button keeps no focus: it goes to the list that was read.
  const bool stopFocused = focusWidget() == stop;
  // Whether the button had the focus was noted first, since hiding it moves the focus away.
  stop->setVisible(false);
  if (stopFocused) lvInstr_->setFocus();
  filling_ = false;
  // Cleared before showLinkState(), whose way through UpdateButtons() behaves differently during a
  // read.
  reading_ = false;
  showLinkState();
  // A waiting close wins over a waiting transfer, which is then dropped.
  if (pendingDone_) {
    const int r = *pendingDone_;
    pendingDone_.reset();
    pendingTransfer_.reset();
    // Started by a timer so that this method and its link hold have ended before the dialog
    // closes.
    QTimer::singleShot(0, this, [this, r] { done(r); });
  } else if (pendingTransfer_) {
    const auto [type, busyTextId] = *pendingTransfer_;
    // Emptied before the transfer starts, so that the refill after that transfer does not start it
    // a second time.
    pendingTransfer_.reset();
    QTimer::singleShot(0, this, [this, type, busyTextId] { runTransfer(type, busyTextId); });
  }
}

void FmDatasetControl::showLinkState() {
  const bool up = link_.GetConnected() == 0;
  // Acts on a change of state and not on each call, so it can be called freely after link work.
  if (up == linkShownUp_) return;
  linkShownUp_ = up;
  // A lost link shows at once: no rows, no folder and no command of the instrument's side.
  if (!up) {
    instrList.rows.clear();
    instrList.current = -1;
    filling_ = true;
    FlvShow(lvInstr_, instrList);
    filling_ = false;
    cmbInstr_->clear();
    cmbInstr_->setToolTip(QString());
  }
  frInstr_->setTitle(up ? instrTitle_ : instrTitle_ + QStringLiteral(" (not connected)"));
  // The PC frame is disabled while a command runs, so its state is passed back in: the
  // instrument's side is worked out anew without ending that command's lock on the controls.
  setControlsEnabled(frPc_->isEnabled());
}

void FmDatasetControl::UpdateButtons() {
  // Finds a link that was lost since it was last shown. showLinkState() comes back here through
  // setControlsEnabled(), but by then linkShownUp_ is false, so the second pass goes on below and
  // the calls do not circle.
  if (isLoaded() && !reading_ && linkShownUp_ && link_.GetConnected() != 0) {
    showLinkState();
    return;
  }
  const DsButtonState s = DsComputeButtons(static_cast<int>(lvInstr_->selectedItems().size()),
                                           static_cast<int>(lvPc_->selectedItems().size()));
  if (!frPc_->isEnabled()) return;  // a command is running
  const bool up = linkShownUp_;
  button("BtDl")->setEnabled(up && s.download);
  button("BtUl")->setEnabled(up && s.upload);
  button("BtUlA")->setEnabled(up && s.uploadActive);
  // Downloading the active dataset depends on the link alone, not on a selection.
  button("BtDlA")->setEnabled(up);
}

// Calls are not counted: one call with true ends the lock however many calls with false came
// before. Code that runs inside a command must therefore not enable the controls early.
void FmDatasetControl::setControlsEnabled(bool enabled) {
  for (const char* name : {"BtClose", "BtHlp", "BtWhatsThis", "BtDlA"})
    button(name)->setEnabled(enabled);
  // Disabling a frame disables the list and buttons inside it, so the panes need one call each.
  frInstr_->setEnabled(enabled && linkShownUp_);
  frPc_->setEnabled(enabled);
  if (!enabled) {
    // These stand outside the two frames and must be switched off one by one. When enabling,
    // UpdateButtons() decides about them from the selection and the link.
    for (const char* name : {"BtDl", "BtUl", "BtUlA"}) button(name)->setEnabled(false);
    return;
  }
  UpdateButtons();
}

void FmDatasetControl::runTransfer(int16_t type, int32_t busyTextId) {
  if (reading_) {
    // One operation at a time on the link: the list being read stops first, and the transfer
    // starts once it has (never inside the reading's wait).
    tr_.TrCancelFill();
    // Holds one transfer: a later request during the same read replaces it. refillInstr() starts
    // it when the read has ended.
    pendingTransfer_ = {type, busyTextId};
    return;
  }
  setControlsEnabled(false);
  shell_.sb.SbShowBusyTextId(busyTextId);
  // Both lists are read, whichever side the transfer starts from, because the dialog is given
  // both.
  FlvRead(lvPc_, pcList);
  FlvRead(lvInstr_, instrList);
  tr_.TransferType = type;
  {
    // The operation works on the selection as it is now; the lists refill afterwards.
    FileList pcRows = pcList;
    FileList instrRows = instrList;
    // Keeps the window from refilling itself when it becomes active while the dialog is open.
    busy_ = true;
    // The callback refills the side that the operation changed: uploads and instrument deletions
    // the instrument's list, downloads and PC deletions the PC's.
    FmTransfer dialog(shell_, tr_, pcRows, instrRows, [this, type] {
      if (type == kTrUploadDatasets || type == kTrDeleteInstrumentDatasets ||
          type == kTrUploadTables || type == kTrDeleteInstrumentTables)
        refillInstr();
      if (type == kTrDownloadDatasets || type == kTrDownloadActive || type == kTrDeletePcDatasets ||
          type == kTrDownloadTables || type == kTrDeletePcTables)
        refillPc();
    });
    shell_.dlg.DlgShow(dialog);
    busy_ = false;
  }
  shell_.sb.SbClearBusy();
  setControlsEnabled(true);
  // If the link broke, refillInstr() reads nothing and goes to showLinkState(), which empties the
  // instrument's side.
  if (tr_.linkLost()) refillInstr();
  UpdateButtons();
}

void FmDatasetControl::deleteSelected(bool instrument, bool fromKey) {
  QTreeWidget* lv = instrument ? lvInstr_ : lvPc_;
  FileList& list = instrument ? instrList : pcList;
  FlvRead(lv, list);
  // With nothing selected no question is asked. No is the default answer, so a hasty Enter deletes
  // nothing.
  if (TrHasSelection(list) && shell_.msg.MsgAskYesNoDefNo(kTextAskDelete) == kAnswerYes) {
    // The Delete key on the PC list goes straight to the dialog: no busy text, no disabled
    // controls and no stop of an instrument read. Other deletions take the way through
    // runTransfer().
    if (fromKey && !instrument) {
      tr_.TransferType = tables_ ? kTrDeletePcTables : kTrDeletePcDatasets;
      FileList pcRows = pcList;
      FileList instrRows = instrList;
      busy_ = true;
      {
        FmTransfer dialog(shell_, tr_, pcRows, instrRows, [this] { refillPc(); });
        shell_.dlg.DlgShow(dialog);
      }
      busy_ = false;
      // Refills once more after the dialog, whether or not its callback ran.
      refillPc();
    } else {
      runTransfer(instrument ? (tables_ ? kTrDeleteInstrumentTables : kTrDeleteInstrumentDatasets)
                             : (tables_ ? kTrDeletePcTables : kTrDeletePcDatasets),
                  kTextDeleting);
    }
  }
  lv->setFocus();
  UpdateButtons();
}

void FmDatasetControl::pcFolderUp() {
  if (combos_.CmbPcIsRoot()) {
    shell_.msg.MsgShow(kTextTopLevel);
  } else {
    combos_.CmbPcFolderUp(pcCombo_);
    CmbShow(cmbPc_, pcCombo_);
    refillPc();
  }
  // The focus returns to the list after the message as well, so the keys go on working there.
  lvPc_->setFocus();
  UpdateButtons();
}

void FmDatasetControl::pcFolderOpen() {
  FlvRead(lvPc_, pcList);
  // A current row that is a file, or no current row, changes nothing but the focus.
  if (pcList.current >= 0 && TrIsFolderItem(pcList.rows[static_cast<size_t>(pcList.current)])) {
    combos_.CmbPcFolderOpen(pcCombo_, pcList.rows[static_cast<size_t>(pcList.current)].text);
    CmbShow(cmbPc_, pcCombo_);
    refillPc();
    UpdateButtons();
  }
  lvPc_->setFocus();
}

void FmDatasetControl::instrFolderUp() {
  int16_t status = 1;
  // Asks the instrument for its folder instead of trusting the drop-down, so a silent instrument
  // is noticed here.
  const QString path = link_.GetCurrentDirectory(status);
  bool gone = false;
  if (status != 0) {
    shell_.msg.MsgShow(kTextTimeOut);
    QCoreApplication::processEvents();
    // A failed answer alone does not end the window. Only when this check gives 1 is the link
    // dropped and the window closed.
    if (link_.CheckConnection() == 1) {
      link_.Disconnect();
      gone = true;
    }
  } else if (CmbIsRootPath(path)) {
    shell_.msg.MsgShow(kTextTopLevel);
  } else {
    combos_.CmbInstrFolderUp(instrCombo_);
    CmbShow(cmbInstr_, instrCombo_);
    refillInstr();
  }
  lvInstr_->setFocus();
  UpdateButtons();
  // Closing comes last, after the list and the buttons have been used.
  if (gone) shell_.dlg.DlgClose(*this, 1);
}

void FmDatasetControl::doubleClicked(bool instrument) {
  if (!instrument) {
    FlvRead(lvPc_, pcList);
    if (pcList.current >= 0) {
      if (TrIsFolderItem(pcList.rows[static_cast<size_t>(pcList.current)])) {
        pcFolderOpen();
      } else if (tables_) {
        // Table files open in their own editor or viewer, datasets go to the dataset view.
        openPcFile(pcList.rows[static_cast<size_t>(pcList.current)]);
      } else {
        viewPcDataset();
      }
      lvPc_->setFocus();
    }
  } else {
    FlvRead(lvInstr_, instrList);
    if (instrList.current >= 0) {
      // A copy, so it does not depend on instrList staying as it is while the folder opens.
      const FileRow row = instrList.rows[static_cast<size_t>(instrList.current)];
      if (TrIsFolderItem(row)) {
        combos_.CmbInstrFolderOpen(instrCombo_, row.text);
        CmbShow(cmbInstr_, instrCombo_);
      }
      // Runs for a file too: a double click on one does no more than refresh the list.
      refillInstr();
      lvInstr_->setFocus();
    }
  }
  UpdateButtons();
}

void FmDatasetControl::rename(bool instrument, QTreeWidgetItem* item) {
  // A null item means the row vanished while its editor was closing.
  if (filling_ || !item) return;
  QTreeWidget* lv = instrument ? lvInstr_ : lvPc_;
  FileList& list = instrument ? instrList : pcList;
  const int index = lv->indexOfTopLevelItem(item);
  if (index < 0 || index >= static_cast<int>(list.rows.size())) return;
  QString typed = item->text(0);
  // Unchanged text ends here, which also stops itemChanged signals that had another cause than a
  // new name.
  if (typed == list.rows[static_cast<size_t>(index)].text) return;
  FlvRead(lv, list);
  // FlvRead() takes the widget's current row, and the user may have moved on since typing, so the
  // edited row is set again.
  list.current = index;
  bool cancel = false;
  if (instrument) {
    tr_.TrRenameInstrumentItem(list, typed, cancel);
    // Refills whether or not the rename went through, so a refused name gives way to the real one.
    refillInstr();
  } else {
    // The edited row must be part of the selection, as TrRenamePcSelection() works on the selected
    // rows.
    list.rows[static_cast<size_t>(index)].selected = true;
    if (tables_)
      tr_.TrRenamePcItem(list, typed, cancel);
    else
      tr_.TrRenamePcSelection(list, typed, cancel);
    refillPc();
  }
  UpdateButtons();
}

void FmDatasetControl::sortBy(bool instrument, int section) {
  FileList& list = instrument ? instrList : pcList;
  QTreeWidget* lv = instrument ? lvInstr_ : lvPc_;
  FlvRead(lv, list);
  // The first column is passed as 3 and the others under their own number: section 0 becomes 3,
  // section 2 stays 2. The function turns dates into text in the user's regional format.
  TrSortListByColumn(list, static_cast<int16_t>(section == 0 ? 3 : section),
                     [this](const QDate& d) { return shell_.regional.formatShortDate(d); });
  filling_ = true;
  FlvShow(lv, list);
  filling_ = false;
}

void FmDatasetControl::viewPcDataset() {
  setControlsEnabled(false);
  // viewDataset is a callback that may be unset; a message is shown then.
  if (viewDataset)
    viewDataset(pcList);
  else
    shell_.msg.MsgShowText(QStringLiteral("This command is not available yet."), 0);
  setControlsEnabled(true);
}

void FmDatasetControl::openPcFile(const FileRow& row) {
  const QString path = datasets_.FcPcPath(row.key);
  // No path means there is nothing to open, so the controls and the list are left as they are.
  if (path.isEmpty()) return;
  setControlsEnabled(false);
  const int16_t t = model_.CgModelType;
  if (t == kModelScreenPng || t == kModelScreenJpg) {
    // The cast holds because this method is reached with tables_ set, and that window must be an
    // FmControlGeneral.
    auto* self = static_cast<FmControlGeneral*>(this);
    if (self->showScreenShot)
      self->showScreenShot(path);
    else
      shell_.msg.MsgShowText(QStringLiteral("This command is not available yet."), 0);
  } else if (t != kModelDataLog) {
    tables_->CgEditFile(path);
  }
  setControlsEnabled(true);
  // The editor may have changed or added files, so the list is read again.
  refillPc();
  lvPc_->setFocus();
}

void FmDatasetControl::editSelected() {
  FlvRead(lvPc_, pcList);
  const int i = pcList.current;
  const bool file =
      i >= 0 && TrHasSelection(pcList) && !TrIsFolderItem(pcList.rows[static_cast<size_t>(i)]);
  if (file && tables_) {
    setControlsEnabled(false);
    tables_->CgEditFile(datasets_.FcPcPath(pcList.rows[static_cast<size_t>(i)].key));
    setControlsEnabled(true);
    refillPc();
  } else {
    const QString noun = model_.CgModelName();
    // The name of the file kind is passed twice, once for each argument of the message.
    shell_.msg.MsgShow2Arg(kTextSelectToEdit, noun, noun);
  }
  lvPc_->setFocus();
  UpdateButtons();
}

bool FmDatasetControl::eventFilter(QObject* watched, QEvent* e) {
  // Other keys and other widgets fall through to the base class. A true result below keeps the key
  // from the tree's own handling.
  if ((watched == lvInstr_ || watched == lvPc_) && e->type() == QEvent::KeyPress) {
    const auto* k = static_cast<QKeyEvent*>(e);
    const bool instrument = watched == lvInstr_;
    QTreeWidget* lv = instrument ? lvInstr_ : lvPc_;
    if (k->key() == Qt::Key_Delete) {
      // Passes true for the key, which gives the PC list its direct way in deleteSelected().
      deleteSelected(instrument, true);
      return true;
    }
    if (k->key() == Qt::Key_F2) {
      // Less strict than the Rename button: some row must be selected, but not necessarily the
      // current one.
      if (QTreeWidgetItem* item = lv->currentItem(); item && !lv->selectedItems().isEmpty())
        lv->editItem(item, 0);
      return true;
    }
    if (k->key() == Qt::Key_A && (k->modifiers() & Qt::ControlModifier)) {
      lv->selectAll();
      lv->setFocus();
      UpdateButtons();
      return true;
    }
  }
  return StackedDialog::eventFilter(watched, e);
}

}  // namespace vdk
