/*
 * Drives one dialog whose pages share the same place for panes and buttons. UpdateDialog is the
 * hub: it works out captions, enabling, visibility and lists afresh from the link, the connection
 * data and the current page, and handlers call it after changing any of these. The PC list also
 * flows back: FlvRead copies selection and current row into pcList before a handler uses them. The
 * caller may set fillPcList and combos; without them the Dataset page has no list fill or no
 * folder combo. Long folder moves are bracketed by SbSetBusy.
 */
#include "forms/instrument/FmConnect.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTabBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "forms/instrument/FileListView.h"
#include "forms/instrument/FmConnection.h"
#include "modules/instrument/connect.h"
#include "modules/instrument/connectDialog.h"
#include "modules/instrument/datasetControl.h"
#include "modules/instrument/link.h"
#include "modules/shell/help.h"
#include "modules/shell/pictures.h"
#include "modules/shell/regional.h"
#include "modules/shell/shell.h"

namespace vdk {

// Only builds and wires the widgets. Texts, help ids and the first state follow in formLoad, so
// nothing here may rely on the current page or the link.
FmConnect::FmConnect(Shell& shell, Connection& con, DatasetControl& datasets, InstrumentLink& link,
                     QWidget* parent)
    : StackedDialog(shell, parent), con_(con), datasets_(datasets), link_(link) {
  setObjectName("FmConnect");
  tcConnect_ = control<QTabBar>("TcConnect");
  for (const char* page : {"USB", "LAN", "Dataset"}) tcConnect_->addTab(QString::fromLatin1(page));
  frIpConfig_ = control<QGroupBox>("FrIpConfig");
  lvIpAddress_ = new QTreeWidget(frIpConfig_);
  lvIpAddress_->setObjectName("LvIpAddress");
  lvIpAddress_->setRootIsDecorated(false);
  lvIpAddress_->setHeaderLabels({"Name", "IP Address", "Port"});
  (new QVBoxLayout(frIpConfig_))->addWidget(lvIpAddress_);
  frPc_ = control<QGroupBox>("FrPc");
  lvPc_ = new QTreeWidget(frPc_);
  lvPc_->setObjectName("LvPc");
  FlvSetUp(lvPc_);
  cmbPc_ = control<QComboBox>("CmbPc");
  btPcDirUp_ = control<QPushButton>("BtPcDirUp");
  btPcDirOpen_ = control<QPushButton>("BtPcDirOpen");
  // The pane's selection button has no caption and no action on this page: it stays disabled
  // (the rows are selected in the list itself).
  btPcSel_ = control<QPushButton>("BtPcSel");
  btPcSel_->setEnabled(false);
  btPcSel_->setVisible(false);  // nothing to show or do
  auto* pcPane = new QVBoxLayout(frPc_);
  auto* folderRow = new QHBoxLayout;
  folderRow->addWidget(cmbPc_, 1);
  folderRow->addWidget(btPcDirUp_);
  folderRow->addWidget(btPcDirOpen_);
  pcPane->addLayout(folderRow);
  pcPane->addWidget(lvPc_);
  pcPane->addWidget(btPcSel_);
  btCon_ = control<QPushButton>("BtCon");
  btDisc_ = control<QPushButton>("BtDisc");
  btAdd_ = control<QPushButton>("BtAdd");
  btEdit_ = control<QPushButton>("BtEdit");
  btRemove_ = control<QPushButton>("BtRemove");
  btCancel_ = control<QPushButton>("BtCancel");
  btHelp_ = control<QPushButton>("BtHelp");
  btOpen_ = control<QPushButton>("BtOpen");

  // One size for every page: the two panes share their place and the buttons theirs, each
  // keeping its room while hidden; Open stands where Connect does.
  auto* column = new QVBoxLayout(this);
  column->addWidget(tcConnect_);
  auto* panes = new QGridLayout;
  panes->addWidget(frIpConfig_, 0, 0);
  panes->addWidget(frPc_, 0, 0);
  column->addLayout(panes, 1);
  auto* buttons = new QGridLayout;
  buttons->addWidget(btCon_, 0, 0);
  buttons->addWidget(btOpen_, 0, 0);
  // The four buttons take columns 1 to 4, column 5 is the stretch, and Cancel and Help land in 6
  // and 7 at the right edge. Another button in the loop shifts the rest by itself.
  int at = 1;
  for (QPushButton* b : {btDisc_, btAdd_, btEdit_, btRemove_}) buttons->addWidget(b, 0, at++);
  buttons->setColumnStretch(at++, 1);
  buttons->addWidget(btCancel_, 0, at++);
  buttons->addWidget(btHelp_, 0, at);
  column->addLayout(buttons);
  for (QWidget* w : std::initializer_list<QWidget*>{frIpConfig_, frPc_, btCon_, btOpen_, btDisc_,
                                                    btAdd_, btEdit_, btRemove_}) {
    // sizePolicy() returns a copy, so the changed policy has to be set back on the widget.
    QSizePolicy keep = w->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    w->setSizePolicy(keep);
  }
  FlvFitNameColumn(lvIpAddress_);
  resize(560, 380);

  // The entry dialog lives on the lambda's stack, and callers refresh right after the call. Both
  // rely on DlgShow returning only once that dialog is finished.
  showEntryDialog = [this] {
    FmConnection entry(shell_, con_, this);
    shell_.dlg.DlgShow(entry);
  };
  connect(tcConnect_, &QTabBar::currentChanged, this, [this] {
    // Skips the page change made by InitDialog, which calls UpdateDialog itself once its state is
    // complete.
    if (!updating_) UpdateDialog();
  });
  connect(btCon_, &QPushButton::clicked, this, &FmConnect::connectSelected);
  connect(btDisc_, &QPushButton::clicked, this, [this] {
    link_.Disconnect();
    CallIf(shell_.nb.MnuUpdateState);
    UpdateDialog();
  });
  connect(btAdd_, &QPushButton::clicked, this, [this] {
    // Add and Edit open the same entry dialog; an empty entry here, against a filled one in
    // editSelected, is what sets them apart.
    con_.conSelectedEntry.clear();
    showEntryDialog();
    UpdateDialog();
  });
  connect(btEdit_, &QPushButton::clicked, this, &FmConnect::editSelected);
  connect(lvIpAddress_, &QTreeWidget::itemDoubleClicked, this, [this] {
    if (tcConnect_->currentIndex() == kPageLan) editSelected();
  });
  connect(btRemove_, &QPushButton::clicked, this, [this] {
    if (const QTreeWidgetItem* row = lvIpAddress_->currentItem())
      con_.RemoveConnectionEntry(row->text(0));
    UpdateDialog();
  });
  connect(btCancel_, &QPushButton::clicked, this, &FmConnect::CancelDialog);
  connect(btHelp_, &QPushButton::clicked, this, [this] {
    if (!con_.conConnecting) std::ignore = shell_.nb.commands.run(Cmd::HlpMenuCommand, 10113);
  });
  connect(btPcDirUp_, &QPushButton::clicked, this, &FmConnect::pcFolderUp);
  connect(btPcDirOpen_, &QPushButton::clicked, this, &FmConnect::pcFolderOpen);
  // activated fires only for a choice by the user, so setting the current item from code does not
  // move the folder again.
  connect(cmbPc_, qOverload<int>(&QComboBox::activated), this, [this](int index) {
    if (combos) {
      shell_.sb.SbSetBusy(true);
      combos->CmbPcSelectItem(pcCombo_, index);
      shell_.sb.SbSetBusy(false);
    }
    lvPc_->setFocus();
    UpdateDialog();
  });
  connect(lvPc_, &QTreeWidget::itemDoubleClicked, this, &FmConnect::pcDoubleClicked);
  // The Name header sorts by the hidden sort key (folders first).
  connect(lvPc_->header(), &QHeaderView::sectionClicked, this, [this](int section) {
    // FlvRead pairs view rows with model rows by index, so it must run before the sort changes the
    // order. Without it the rebuilt list would lose the user's selection.
    FlvRead(lvPc_, pcList);
    // A click on section 0 sorts by column 3, while sections 1 and 2 are passed on as they are.
    // FlvShow maps 3 back to 0 for the sort sign.
    TrSortListByColumn(pcList, static_cast<int16_t>(section == 0 ? 3 : section),
                       [this](const QDate& d) { return shell_.regional.formatShortDate(d); });
    FlvShow(lvPc_, pcList);
  });
  connect(btOpen_, &QPushButton::clicked, this, [this] {
    for (const QTreeWidgetItem* row : lvPc_->selectedItems()) {
      if (row->text(3).startsWith('+')) continue;  // a folder
      const QString path = datasets_.FcPcPath(row->text(0));
      if (!path.isEmpty()) std::ignore = datasets_.DisplayDatasetFile(path);
      QCoreApplication::processEvents();
    }
    CancelDialog();
  });
}

void FmConnect::formLoad() {
  const Lang& lang = shell_.lang;
  lang.LangSetForm(this, 10073, 10074);  // "Instrument Connect"
  frIpConfig_->setTitle(lang.LangGetStr(10084));
  btCon_->setText(lang.LangGetStr(10078));
  btDisc_->setText(lang.LangGetStr(10077));
  btAdd_->setText(lang.LangGetStr(10079));
  btEdit_->setText(lang.LangGetStr(10081));
  btRemove_->setText(lang.LangGetStr(10080));
  btCancel_->setText(lang.LangGetStr(10075));
  btHelp_->setText(lang.LangGetStr(10076));
  btOpen_->setText(lang.LangGetStr(10082));
  FlvPictureButton(btPcDirUp_, pictures::PicPaneButton(pictures::PaneButton::UpOneLevel, 16));
  btPcDirUp_->setToolTip(lang.LangGetStr(12612));  // "Up one level"
  FlvPictureButton(btPcDirOpen_, pictures::PicPaneButton(pictures::PaneButton::OpenFolder, 16));
  btPcDirOpen_->setToolTip(lang.LangGetStr(12611));  // "Open Folder"
  HlpSetId(this, 10008);
  HlpSetId(frIpConfig_, 10035);
  HlpSetId(lvIpAddress_, 10036);
  HlpSetId(btCon_, 10030);
  HlpSetId(btDisc_, 10029);
  HlpSetId(btAdd_, 10031);
  HlpSetId(btEdit_, 10033);
  HlpSetId(btRemove_, 10032);
  HlpSetId(btCancel_, 10027);
  HlpSetId(btHelp_, 10028);
  const int16_t type = shell_.prj.PrjGetProjectType();
  // This family's instruments listen on the one port: its column is not shown.
  if (type >= 2 && type <= 4) {
    lvIpAddress_->headerItem()->setText(2, QString());
    // Only the column is hidden. The items still hold their port in text(2), so selectedEntry can
    // build the whole entry.
    lvIpAddress_->setColumnHidden(2, true);
  }
  shell_.dlg.DlgFormLoad(*this, false);
  // Comes last because UpdateDialog replaces the caption set by LangSetForm with the one for the
  // current state.
  InitDialog();
}

// Stores the PC folder as it stands at closing, whether or not a dataset was opened.
void FmConnect::formUnload() {
  const Ini& ini = shell_.ini;
  ini.IniWriteDatasetPcPath(ini.IniGetFileName(), datasets_.FcPcFolder);
  StackedDialog::formUnload();
}

void FmConnect::InitDialog() {
  // The folder must be set up before UpdateDialog lists its contents.
  datasets_.FcInitActiveFolder();
  updating_ = true;
  tcConnect_->setCurrentIndex(ConInitialPage(con_, link_.GetConnected() == 0));
  updating_ = false;
  // Reset before UpdateDialog, which passes con_ on to compute the state. A value left at true
  // would also make CancelDialog refuse to close and Help do nothing.
  con_.conConnecting = false;
  UpdateDialog();
}

void FmConnect::UpdateDialog() {
  // GetConnected gives a status in which 0 means connected, so testing it as a plain boolean would
  // turn the meaning round.
  const bool connected = link_.GetConnected() == 0;
  const int page = tcConnect_->currentIndex();
  const ConnectDialogState s = ConComputeDialog(con_, connected, page);
  setWindowTitle(shell_.lang.LangGetStr(s.captionId));
  btCon_->setEnabled(s.connectEnabled);
  btDisc_->setEnabled(s.disconnectEnabled);
  btAdd_->setEnabled(s.addEnabled);
  btEdit_->setEnabled(s.editEnabled);
  btRemove_->setEnabled(s.removeEnabled);
  tcConnect_->setEnabled(s.pagesEnabled);
  frIpConfig_->setEnabled(s.pagesEnabled);
  frIpConfig_->setVisible(s.entriesVisible);
  frPc_->setVisible(page == kPageDataset);
  btCon_->setVisible(s.connectButtonsVisible);
  btDisc_->setVisible(s.connectButtonsVisible);
  for (QPushButton* b : {btAdd_, btEdit_, btRemove_}) b->setVisible(s.lanButtonsVisible);
  btOpen_->setVisible(s.openVisible);
  // Deletes the items, so no row pointer may be kept across UpdateDialog. selectedEntry returns
  // copied text for this reason.
  lvIpAddress_->clear();
  for (const ConnectionRow& r : s.rows) {
    auto* item = new QTreeWidgetItem(lvIpAddress_, {r.name, r.address, r.port});
    item->setData(0, Qt::UserRole, r.icon);
    item->setIcon(0, FlvIcon(r.icon));
    if (r.selected) {
      item->setSelected(true);
      // Edit, Remove and Connect read the current item, not the selection, so the marked row has
      // to become both.
      lvIpAddress_->setCurrentItem(item);
    }
  }
  FlvFitNameColumn(lvIpAddress_);
  // Enter connects to the chosen row; the list has the keys so that the arrows choose it.
  btCon_->setDefault(s.connectButtonsVisible && s.connectEnabled);
  // Focus already inside the group is left alone. With no focus widget at all isAncestorOf gives
  // false, and the list takes the focus.
  if (s.entriesVisible && s.pagesEnabled && !frIpConfig_->isAncestorOf(focusWidget()))
    lvIpAddress_->setFocus();
  cmbPc_->setVisible(combos != nullptr);
  btPcDirUp_->setVisible(combos != nullptr);
  btPcDirOpen_->setVisible(combos != nullptr);
  if (page == kPageDataset && combos) {
    combos->CmbPcInit(pcCombo_);
    CmbShow(cmbPc_, pcCombo_);
  }
  // Runs at each refresh of the Dataset page, so pcList may be refilled and references into its
  // rows must not outlive an UpdateDialog call.
  if (page == kPageDataset && fillPcList) {
    fillPcList(pcList);
    FlvShow(lvPc_, pcList);
  }
}

void FmConnect::pcFolderUp() {
  if (!combos) return;
  if (combos->CmbPcIsRoot()) {
    shell_.msg.MsgShow(10404);  // "Already at top level"
  } else {
    shell_.sb.SbSetBusy(true);
    combos->CmbPcFolderUp(pcCombo_);
    shell_.sb.SbSetBusy(false);
  }
  lvPc_->setFocus();
  UpdateDialog();
}

// Opens the current row, but only if something is selected: FlvShow can make a row current without
// selecting it. The check for current >= 0 has to stand before the indexing, since FlvRead leaves
// -1 when there is no current row.
void FmConnect::pcFolderOpen() {
  FlvRead(lvPc_, pcList);
  const bool anySelected = std::any_of(pcList.rows.begin(), pcList.rows.end(),
                                       [](const FileRow& r) { return r.selected; });
  if (combos && anySelected && pcList.current >= 0 &&
      TrIsFolderItem(pcList.rows[static_cast<size_t>(pcList.current)])) {
    shell_.sb.SbSetBusy(true);
    combos->CmbPcFolderOpen(pcCombo_, pcList.rows[static_cast<size_t>(pcList.current)].text);
    shell_.sb.SbSetBusy(false);
    UpdateDialog();
  }
  lvPc_->setFocus();
}

void FmConnect::pcDoubleClicked() {
  FlvRead(lvPc_, pcList);
  if (pcList.current < 0 || pcList.current >= static_cast<int>(pcList.rows.size())) return;
  // Refers into pcList, so it must not be used after the UpdateDialog call in the folder branch.
  const FileRow& row = pcList.rows[static_cast<size_t>(pcList.current)];
  if (TrIsFolderItem(row)) {
    if (!combos) return;
    shell_.sb.SbSetBusy(true);
    combos->CmbPcFolderOpen(pcCombo_, row.text);
    shell_.sb.SbSetBusy(false);
    lvPc_->setFocus();
    UpdateDialog();
    return;
  }
  shell_.sb.SbSetBusy(true);
  const QString path = datasets_.FcPcPath(row.key);
  if (!path.isEmpty()) std::ignore = datasets_.DisplayDatasetFile(path);
  shell_.sb.SbSetBusy(false);
  CancelDialog();
}

// The close goes through here so that it is refused while connecting. Result 1 means no connection
// was made here; connectSelected closes with 0.
void FmConnect::CancelDialog() {
  if (con_.conConnecting) return;
  shell_.dlg.DlgClose(*this, 1);
}

// Joins the row as name:address:port, so "Lab", "host1" and "80" give "Lab:host1:80". The two
// colons are there even for blank cells, so an empty result can only mean that no row is current.
QString FmConnect::selectedEntry() const {
  const QTreeWidgetItem* row = lvIpAddress_->currentItem();
  if (!row) return {};
  return row->text(0) + ':' + row->text(1) + ':' + row->text(2);
}

void FmConnect::connectSelected() {
  const QString entry = selectedEntry();
  if (entry.isEmpty()) {
    UpdateDialog();
    return;
  }
  // Has to be set before StartConnecting, which is given no entry of its own.
  con_.conSelectedEntry = entry;
  con_.StartConnecting();
  // Success is read from the link itself. On failure the dialog stays open and is refreshed, so
  // another row can be tried.
  if (link_.GetConnected() == 0) {
    shell_.dlg.DlgClose(*this, 0);
    return;
  }
  UpdateDialog();
}

void FmConnect::editSelected() {
  const QString entry = selectedEntry();
  if (entry.isEmpty()) {
    UpdateDialog();
    return;
  }
  con_.conSelectedEntry = entry;
  showEntryDialog();
  UpdateDialog();
}

}  // namespace vdk
