/*
 * Keeps the items of two folder combos in step with a current folder, one on the PC and one on the
 * instrument. The PC methods read and write datasets_.FcPcFolder, while the instrument methods ask
 * the link for the directory each time and set it there. An Init method leaves a collapsed combo
 * with a single item, and an Expand method builds the whole chain. Going up or opening a folder
 * expands first, then removes or inserts one item and selects the current folder again. Items are
 * found by their key, the full path, so a path must be spelled the same way everywhere.
 */
#include "modules/instrument/combo.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>
#include <algorithm>

#include "modules/instrument/datasetControl.h"
#include "modules/instrument/link.h"
#include "modules/shell/message.h"

namespace vdk {

namespace {

constexpr int32_t kTextCommError = 10356;  // "Communication error."
constexpr int32_t kTextNotReady = 10400;   // "Drive not ready"
constexpr int32_t kTextNoBrowse = 10424;   // "It is not allowed to browse in this directory."
const QString kOpen = QStringLiteral("OpenFolder");
const QString kClosed = QStringLiteral("ClosedFolder");
const QString kDrive = QStringLiteral("HardDrive");
const QString kRoot = QStringLiteral("\\");

// Gives a path one spelling, so that paths can be compared as text: "/home/a/../b/" becomes
// "/home/b". An empty path becomes the program's working directory.
QString Clean(const QString& path) {
  return QDir::cleanPath(QDir(path).absolutePath());
}

// "/a/b" gives "/a" and "/a" gives "/". The parent of "/" is "/" again, so a loop that climbs with
// this needs its own stop there.
QString ParentOf(const QString& path) {
  const qsizetype slash = path.lastIndexOf('/');
  return slash <= 0 ? QStringLiteral("/") : path.left(slash);
}

QString NameOf(const QString& path) {
  return path.mid(path.lastIndexOf('/') + 1);
}

// A position past the end appends.
void Insert(FolderCombo& c, size_t at, ComboItem item) {
  at = std::min(at, c.items.size());
  c.items.insert(c.items.begin() + static_cast<std::ptrdiff_t>(at), std::move(item));
}

void Remove(FolderCombo& c, const QString& key) {
  const int i = c.find(key);
  if (i >= 0) c.items.erase(c.items.begin() + i);
}

}  // namespace

int FolderCombo::find(const QString& key) const {
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i].key == key) return static_cast<int>(i);
  return -1;
}

std::vector<PcDrive> PcMountedDrives() {
  std::vector<PcDrive> out;
  out.push_back({QStringLiteral("/"), QStorageInfo::root().displayName(), true});
  for (const QStorageInfo& v : QStorageInfo::mountedVolumes()) {
    const QString root = Clean(v.rootPath());
    // The root was put in first, so it is skipped here to keep it from being listed twice.
    if (root == "/") continue;
    PcDrive d;
    d.root = root;
    d.name = v.isReady() ? v.displayName() : QString();
    // A volume that is not ready stays in the list, so that CmbPcSelectItem can refuse it with a
    // message.
    d.ready = v.isValid() && v.isReady();
    out.push_back(d);
  }
  return out;
}

// Tests for the instrument's root, a single backslash; the PC's "/" gives false.
bool CmbIsRootPath(const QString& path) {
  return path == kRoot;
}

FolderCombos::FolderCombos(InstrumentLink& link, Messages& msg, DatasetControl& datasets)
    : link_(link), msg_(msg), datasets_(datasets) {}

// ---- PC -----------------------------------------------------------------------------------------

const PcDrive* FolderCombos::driveOf(const std::vector<PcDrive>& all, const QString& path) const {
  // The drive whose root is the longest one that holds the path.
  const PcDrive* best = nullptr;
  // With drives "/" and "/media/usb", the path "/media/usb/data" belongs to the second, but
  // "/media/usb2" belongs to "/", because the prefix is tested with a slash after it. The result
  // points into the caller's list and is valid only as long as that list is.
  for (const PcDrive& d : all) {
    const bool holds = d.root == "/" || path == d.root || path.startsWith(d.root + '/');
    if (holds && (!best || d.root.size() > best->root.size())) best = &d;
  }
  return best;
}

QString FolderCombos::driveText(const PcDrive& d) const {
  return (d.ready ? d.name : QString()) + " (" + d.root + ")";
}

void FolderCombos::select(FolderCombo& c, const QString& key, const QString& toolTip) {
  // A key that is not in the list leaves nothing selected (-1).
  c.selected = c.find(key);
  c.toolTip = toolTip;
}

bool FolderCombos::CmbPcIsRoot() const {
  const std::vector<PcDrive> all = drives();
  const QString path = Clean(datasets_.FcPcFolder);
  const PcDrive* d = driveOf(all, path);
  return d ? d->root == path : path == "/";
}

void FolderCombos::CmbPcInit(FolderCombo& c) {
  c.expanded = false;
  c.items.clear();
  const QString path = Clean(datasets_.FcPcFolder);
  const std::vector<PcDrive> all = drives();
  const PcDrive* d = driveOf(all, path);
  if (d && d->root == path) {
    c.items.push_back({path, driveText(*d), d->image, 1});
  } else {
    // The indent must equal the one CmbPcExpand gives the same folder. For "/media/usb/a/b" on
    // drive "/media/usb" the rest is "a/b", the depth 2 and the indent 3.
    const QString rel = d ? path.mid(d->root == "/" ? 1 : d->root.size() + 1) : path;
    const int depth = static_cast<int>(rel.count('/')) + 1;
    c.items.push_back({path, NameOf(path), kOpen, 1 + depth});
  }
  select(c, path, path);
}

void FolderCombos::CmbPcExpand(FolderCombo& c) {
  if (c.expanded) return;
  c.items.clear();
  const std::vector<PcDrive> all = drives();
  for (const PcDrive& d : all) c.items.push_back({d.root, driveText(d), d.image, 1});
  const QString path = Clean(datasets_.FcPcFolder);
  const PcDrive* d = driveOf(all, path);
  if (d) {
    // The drive is always found, since the items were just made from the same list.
    const int at = c.find(d->root);
    // The chain from the drive's root down to the current folder, below the drive item.
    std::vector<QString> chain;
    // Climbing collects the deepest folder first, so the chain is inserted in reverse. The first
    // folder below the drive gets level 2, the next level 3.
    for (QString p = path; p != d->root && p != "/"; p = ParentOf(p)) chain.push_back(p);
    size_t pos = static_cast<size_t>(at) + 1;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
      const int level = static_cast<int>(pos - static_cast<size_t>(at)) + 1;
      Insert(c, pos++, {*it, NameOf(*it), *it == path ? kOpen : kClosed, level});
    }
  }
  // Must be set before the next call: CmbPcSelectCurrent expands a combo that is not expanded, and
  // the two would call each other without end.
  c.expanded = true;
  CmbPcSelectCurrent(c);
}

void FolderCombos::CmbPcSelectCurrent(FolderCombo& c) {
  if (!c.expanded) CmbPcExpand(c);
  const QString path = Clean(datasets_.FcPcFolder);
  const int i = c.find(path);
  // Items at indent 1 are drives and keep their drive image.
  if (i >= 0 && c.items[static_cast<size_t>(i)].indent > 1)
    c.items[static_cast<size_t>(i)].image = kOpen;
  select(c, path, path);
}

void FolderCombos::CmbPcFolderUp(FolderCombo& c) {
  if (!c.expanded) CmbPcExpand(c);
  const QString path = Clean(datasets_.FcPcFolder);
  // Stops at the root of the drive, so going up from a mount point does not lead into the file
  // system around it.
  if (CmbPcIsRoot()) return;
  // The parent is already in the expanded chain, so taking out the old folder's item is enough.
  Remove(c, path);
  datasets_.FcPcFolder = ParentOf(path);
  CmbPcSelectCurrent(c);
}

void FolderCombos::CmbPcFolderOpen(FolderCombo& c, const QString& name) {
  if (!c.expanded) CmbPcExpand(c);
  const QString path = Clean(datasets_.FcPcFolder);
  // Only a single folder name is taken. A separator, "." or ".." would give a key that does not
  // fit directly below the current item.
  if (name.isEmpty() || name.contains('/') || name == "." || name == "..") return;
  const QString target = path == "/" ? "/" + name : path + '/' + name;
  if (!QFileInfo(target).isDir()) return;
  const int at = c.find(path);
  if (at >= 0) {
    ComboItem& cur = c.items[static_cast<size_t>(at)];
    // Asked before FcPcFolder changes, because CmbPcIsRoot judges the folder stored there.
    const bool root = CmbPcIsRoot();
    if (!root) cur.image = kClosed;
    // The indent is read from cur before the insertion, which can move the items and leave the
    // reference dangling.
    Insert(c, static_cast<size_t>(at) + 1, {target, name, kOpen, root ? 2 : cur.indent + 1});
  }
  datasets_.FcPcFolder = target;
  CmbPcSelectCurrent(c);
}

void FolderCombos::CmbPcSelectItem(FolderCombo& c, int index) {
  if (index < 0 || index >= static_cast<int>(c.items.size())) return;
  // A copy, because the removals below shift the items.
  const QString key = c.items[static_cast<size_t>(index)].key;
  const QString old = Clean(datasets_.FcPcFolder);
  const std::vector<PcDrive> all = drives();
  const PcDrive* oldDrive = driveOf(all, old);
  const PcDrive* chosenDrive = nullptr;
  for (const PcDrive& d : all)
    if (d.root == key) chosenDrive = &d;
  // Only a change to another drive is checked for readiness. On refusal the old folder is selected
  // again.
  if (chosenDrive && chosenDrive != oldDrive && !chosenDrive->ready) {
    msg_.MsgShow(kTextNotReady);
    datasets_.FcPcFolder = old;
    CmbPcSelectCurrent(c);
    return;
  }
  if (!QFileInfo(key).isDir()) return;
  datasets_.FcPcFolder = key;
  // The items of the folders below the chosen one go; after a change of drive all of the old
  // drive's folder items.
  const QString stop = chosenDrive && chosenDrive != oldDrive ? oldDrive->root : key;
  for (QString p = old; p != stop && p != "/" && !(oldDrive && p == oldDrive->root);
       p = ParentOf(p))
    Remove(c, p);
  // Looked up after the removals, as the index passed in may no longer fit.
  c.selected = c.find(key);
  c.toolTip = key;
}

// ---- instrument ---------------------------------------------------------------------------------

bool FolderCombos::CmbInstrInit(FolderCombo& c) {
  c.expanded = false;
  c.items.clear();
  // Starts as a failure, so a call that leaves it untouched is not taken for a success.
  int16_t status = 1;
  QString path;
  link_.RunAside([&] { path = link_.GetCurrentDirectory(status); });
  if (status != 0) {
    link_.Disconnect();
    msg_.MsgShow(kTextCommError);
    // A blank placeholder gives the combo an item to select after a failure.
    c.items.push_back({" ", " ", kDrive, 1});
    c.selected = 0;
    return false;
  }
  if (path == kRoot)
    c.items.push_back({path, kRoot, kDrive, 1});
  else
    c.items.push_back({path, path.mid(path.lastIndexOf('\\') + 1), kOpen,
                       1 + static_cast<int>(path.count('\\'))});
  c.selected = path.isEmpty() ? -1 : 0;
  c.toolTip = path;
  return true;
}

// False means that nothing was built: either the combo was already expanded or the link failed.
bool FolderCombos::CmbInstrExpand(FolderCombo& c) {
  if (c.expanded) return false;
  c.items.clear();
  int16_t status = 1;
  const QString path = link_.GetCurrentDirectory(status);
  if (status != 0) {
    link_.Disconnect();
    msg_.MsgShow(kTextCommError);
    return false;
  }
  c.items.push_back({kRoot, kRoot, kDrive, 1});
  QString component;
  QString soFar = kRoot;
  // Starts at 1 to skip the leading backslash. For "\A\BC" the second backslash closes "A" with
  // key "\A" and indent 2, and the last character closes "BC" with key "\A\BC" and indent 3. The
  // separator is added to soFar only after the push, so no key below the root ends in a backslash.
  for (qsizetype i = 1; i < path.size(); ++i) {
    const QChar ch = path[i];
    const int indent = c.items.back().indent + 1;
    if (ch == '\\') {
      c.items.push_back({soFar, component, kClosed, indent});
      component.clear();
      soFar += '\\';
    } else if (i == path.size() - 1) {
      component += ch;
      soFar += ch;
      c.items.push_back({soFar, component, kOpen, indent});
    } else {
      component += ch;
      soFar += ch;
    }
  }
  c.expanded = true;
  CmbInstrSelectCurrent(c);
  return true;
}

void FolderCombos::CmbInstrSelectCurrent(FolderCombo& c) {
  if (!c.expanded) CmbInstrExpand(c);
  int16_t status = 1;
  const QString path = link_.GetCurrentDirectory(status);
  // A failure here is silent and leaves the selection as it was.
  if (status != 0) return;
  const int i = c.find(path);
  if (i >= 0 && path != kRoot) c.items[static_cast<size_t>(i)].image = kOpen;
  select(c, path, path);
}

bool FolderCombos::CmbInstrFolderUp(FolderCombo& c) {
  if (!c.expanded) CmbInstrExpand(c);
  int16_t status = 1;
  const QString path = link_.GetCurrentDirectory(status);
  if (status != 0) return false;
  const qsizetype last = path.lastIndexOf('\\');
  // "\A\B" gives "\A"; "\A" has its only backslash at 0 and gives the root.
  const QString parent = last <= 0 ? kRoot : path.left(last);
  link_.SetCurrentDirectory(status, parent);
  if (status == 0) {
    Remove(c, path);
    CmbInstrSelectCurrent(c);
  } else if (status == 2) {
    msg_.MsgShow(kTextNoBrowse);
  }
  // Also true when the instrument refused the folder; false means only that the current folder
  // could not be read.
  return true;
}

bool FolderCombos::CmbInstrFolderOpen(FolderCombo& c, const QString& name) {
  if (!c.expanded) CmbInstrExpand(c);
  int16_t status = 1;
  const QString path = link_.GetCurrentDirectory(status);
  if (status != 0) return false;
  const QString target = path == kRoot ? path + name : path + '\\' + name;
  // The instrument decides first; the item is added only once it has accepted the folder.
  link_.SetCurrentDirectory(status, target);
  if (status == 0) {
    const int at = c.find(path);
    if (path == kRoot) {
      Insert(c, static_cast<size_t>(std::max(at, 0)) + 1, {target, name, kOpen, 2});
    } else if (at >= 0) {
      c.items[static_cast<size_t>(at)].image = kClosed;
      const int indent = c.items[static_cast<size_t>(at)].indent + 1;
      Insert(c, static_cast<size_t>(at) + 1, {target, name, kOpen, indent});
    }
    CmbInstrSelectCurrent(c);
  } else if (status == 2) {
    msg_.MsgShow(kTextNoBrowse);
  }
  return true;
}

bool FolderCombos::CmbInstrSelectItem(FolderCombo& c, int index) {
  bool ok = false;
  if (index >= 0 && index < static_cast<int>(c.items.size())) {
    int16_t status = 1;
    link_.SetCurrentDirectory(status, c.items[static_cast<size_t>(index)].key);
    ok = status == 0;
    if (status == 2) msg_.MsgShow(kTextNoBrowse);
  }
  // The chain is rebuilt from the folder the instrument now reports, so after a refused choice the
  // list shows where it really stands.
  c.expanded = false;
  CmbInstrExpand(c);
  return ok;
}

}  // namespace vdk
