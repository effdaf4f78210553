// The managers and dialogs on screens of two sizes: each opens centred on its owner and wholly
// inside the owner's screen, nothing of it lies outside it, every push button's caption can be
// read (or the button is a picture with a tooltip), Help is hidden where this program hides it,
// and a dialog opened over another one belongs to it.
#include <gtest/gtest.h>
#include <sim_process.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QTabBar>
#include <QTest>
#include <QTreeWidget>
#include <functional>
#include <memory>

#include "forms/editors/FmEditorLimitTable.h"
#include "forms/editors/FmEditorStandardAdjacent.h"
#include "forms/instrument/FmConnect.h"
#include "forms/instrument/FmConnecting.h"
#include "forms/instrument/FmConnection.h"
#include "forms/instrument/FmDatasetControl.h"
#include "forms/instrument/FmMultipleSweep.h"
#include "forms/instrument/tests/dataset_managers.h"
#include "forms/shell/FmMessage.h"
#include "forms/shell/tests/workspace_fakes.h"
#include "modules/codes/model.h"
#include "modules/editors/tests/editor_world.h"
#include "modules/editors/tvTableLibrary.h"
#include "modules/files/file.h"
#include "modules/instrument/connect.h"
#include "modules/instrument/controlGeneral.h"
#include "modules/instrument/datasetViewer.h"
#include "modules/instrument/link.h"
#include "modules/instrument/multipleSweep.h"
#include "modules/instrument/tests/fake_clock.h"
#include "modules/shell/shell.h"
#include "tests/fakes.h"
#include "tests/qt_support.h"

namespace vdk {
namespace {

// The caption as the button draws it (an access key's "&" is not drawn).
QString Drawn(QString text) {
  return text.replace(QRegularExpression(QStringLiteral("&(.)")), QStringLiteral("\\1"));
}

bool InsideAScrollArea(const QWidget* w, const QWidget* window) {
  for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
    if (qobject_cast<const QAbstractScrollArea*>(p)) return true;
  return false;
}

// What a user sees wrong in a shown window: the window off its screen, a control outside the
// window, a caption cut off, a button without caption and picture.
std::vector<std::string> Faults(const QWidget& window) {
  std::vector<std::string> faults;
  const auto name = [](const QWidget* w) {
    return w->objectName().isEmpty() ? std::string(w->metaObject()->className())
                                     : w->objectName().toStdString();
  };
  const QScreen* screen = QGuiApplication::screenAt(window.frameGeometry().center());
  if (!screen || !screen->availableGeometry().contains(window.frameGeometry()))
    faults.push_back("window outside its screen");
  for (const QWidget* w : window.findChildren<QWidget*>()) {
    if (!w->isVisibleTo(&window) || w->isWindow() || InsideAScrollArea(w, &window)) continue;
    const QRect r(w->mapTo(&window, QPoint(0, 0)), w->size());
    if (!window.rect().contains(r)) faults.push_back(name(w) + " outside the window");
    const auto* b = qobject_cast<const QPushButton*>(w);
    if (!b) continue;
    const QString text = Drawn(b->text());
    if (text.isEmpty()) {
      if (b->icon().isNull()) faults.push_back(name(w) + " has neither caption nor picture");
      if (b->toolTip().isEmpty()) faults.push_back(name(w) + " is a picture without tooltip");
      continue;
    }
    const QStyle* s = b->style();
    const int room = b->width() - s->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b) -
                     2 * s->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b) -
                     (b->icon().isNull() ? 0 : b->iconSize().width() + 4);
    if (b->fontMetrics().horizontalAdvance(text) > room)
      faults.push_back(name(w) + " cuts its caption \"" + text.toStdString() + "\"");
  }
  return faults;
}

// Where a dialog centred on its owner lies when the screen's edges allow it.
QPoint CentredOn(const QWidget& dialog, const QWidget& owner) {
  const QRect avail = owner.screen()->availableGeometry();
  const QSize size = dialog.frameGeometry().size();
  const QPoint centre = owner.frameGeometry().center();
  return {
      std::clamp(centre.x() - size.width() / 2, avail.left(), avail.right() + 1 - size.width()),
      std::clamp(centre.y() - size.height() / 2, avail.top(), avail.bottom() + 1 - size.height())};
}

// A window standing for the main window near the right edge of a screen, where a dialog centred
// on it would run off the screen.
struct Owner {
  explicit Owner(const QScreen* screen) {
    const QRect avail = screen->availableGeometry();
    window.setGeometry(avail.right() - 420, avail.top() + 60, 400, 300);
    window.show();
  }
  QWidget window;
};

struct Opened {
  std::string what;
  std::function<std::unique_ptr<StackedDialog>(QWidget* owner)> open;
  bool helpHidden = true;
};

// Opens each dialog over an owner on each screen and checks what the user sees.
void CheckOnEveryScreen(const std::vector<Opened>& dialogs) {
  for (const QScreen* screen : QGuiApplication::screens()) {
    Owner owner(screen);
    for (const Opened& o : dialogs) {
      SCOPED_TRACE(o.what + " on " + screen->name().toStdString());
      std::unique_ptr<StackedDialog> dialog = o.open(&owner.window);
      ASSERT_TRUE(dialog->isVisible());
      EXPECT_EQ(QGuiApplication::screenAt(dialog->frameGeometry().center()), screen);
      EXPECT_EQ(Faults(*dialog), std::vector<std::string>{});
      EXPECT_EQ(dialog->frameGeometry().topLeft(), CentredOn(*dialog, owner.window));
      for (const char* help : {"BtHlp", "BtHelp"}) {
        if (const auto* b = dialog->findChild<QPushButton*>(help)) {
          EXPECT_EQ(b->isHidden(), o.helpHidden) << help;
        }
      }
      if (const QString shots = qEnvironmentVariable("VDK_SCREENSHOTS");
          !shots.isEmpty() && screen == QGuiApplication::screens().back())
        dialog->grab().save(QDir(shots).filePath(QString::fromStdString(o.what).replace(' ', '-') +
                                                 QStringLiteral(".png")));
      dialog->done(1);
    }
  }
}

// The instrument's managers and dialogs against the simulated instrument.
struct Instrument : test::DatasetManagers {
  Instrument() {
    // Names as long as a dataset's may be.
    for (const char* name : {"Cable Model Rooftop 3", "Reference at site B"}) {
      test::WriteFile(pc + "/" + name + ".set", "x");
      test::WriteFile(pc + "/" + name + ".CBLMOD", "x");
    }
    QDir().mkpath(pc + "/A folder with a long name");
  }
  std::unique_ptr<StackedDialog> manager(int16_t type, QWidget* owner) {
    std::unique_ptr<FmDatasetControl> d;
    if (type == kModelDataset) {
      model.ModFileInit(kModelDataset);
      d = std::make_unique<FmDatasetControl>(*t, dc, tr, combos, model, link, con, owner);
    } else {
      model.ModFileInit(type);
      d = std::make_unique<FmControlGeneral>(*t, dc, tr, combos, model, link, con, tables, owner);
    }
    d->showModeless();
    // The lists fill once the window shows.
    for (int i = 0; i < 3000 && !d->isReady() && d->isVisible(); ++i) QTest::qWait(5);
    return d;
  }

  RepeatedAcquisition ms{t->mnu, t->msg,     t->sb, t->dlg, t->prj,
                         t->win, t.regional, files, clock,  [] { return int16_t{0}; }};
};

TEST(DialogsOnTheScreen, TheInstrumentsManagersAndDialogs) {
  Instrument m;
  m.t->win.WinInitTable();
  const auto connect = [&m](int page) {
    return Opened{"connection dialog page " + std::to_string(page),
                  [&m, page](QWidget* owner) {
                    auto d = std::make_unique<FmConnect>(*m.t, m.con, m.dc, m.link, owner);
                    d->combos = &m.combos;
                    d->fillPcList = [&m](FileList& list) {
                      m.tr.TrFillPcList(list, int32_t{1} << kModelDataset);
                    };
                    d->showModeless();
                    d->findChild<QTabBar*>("TcConnect")->setCurrentIndex(page);
                    return std::unique_ptr<StackedDialog>(std::move(d));
                  },
                  false};  // Help opens the help's contents here
  };
  CheckOnEveryScreen({
      {"dataset manager",
       [&m](QWidget* owner) {
         auto d = m.manager(kModelDataset, owner);
         // The panes show what the folders hold.
         EXPECT_EQ(d->findChild<QTreeWidget*>("LvPc")->topLevelItemCount(), 3);
         return d;
       }},
      {"screen shot control", [&m](QWidget* owner) { return m.manager(kModelScreenPng, owner); }},
      {"cable model control", [&m](QWidget* owner) { return m.manager(0, owner); }},
      {"limit table control", [&m](QWidget* owner) { return m.manager(13, owner); }},
      connect(0),
      connect(1),
      connect(2),
      {"connection entry",
       [&m](QWidget* owner) {
         auto d = std::make_unique<FmConnection>(*m.t, m.con, owner);
         d->showModeless();
         return std::unique_ptr<StackedDialog>(std::move(d));
       }},
      {"multiple transfers",
       [&m](QWidget* owner) {
         auto d = std::make_unique<FmMultipleSweep>(*m.t, m.ms, m.files, owner);
         d->showModeless();
         return std::unique_ptr<StackedDialog>(std::move(d));
       }},
  });
}

// The managers' panes: their columns and the pictures of their rows.
TEST(DialogsOnTheScreen, TheManagersListsFitTheirNames) {
  Instrument m;
  test::WriteFile(m.pc + "/Locked.set", "x");
  QFile::setPermissions(m.pc + "/Locked.set", QFileDevice::ReadOwner);
  std::unique_ptr<StackedDialog> d = m.manager(kModelDataset, nullptr);
  auto* lv = d->findChild<QTreeWidget*>("LvPc");
  ASSERT_NE(lv, nullptr);
  QHeaderView* h = lv->header();
  // Every name is shown whole, and the name column takes the room the others leave.
  const int longest = static_cast<QAbstractItemView*>(lv)->sizeHintForColumn(0);
  EXPECT_GE(h->sectionSize(0), longest);
  EXPECT_GE(h->sectionSize(0) + h->sectionSize(1) + h->sectionSize(2), lv->viewport()->width());
  for (int c : {1, 2})
    EXPECT_GE(h->sectionSize(c), static_cast<QAbstractItemView*>(lv)->sizeHintForColumn(c));
  // The locked file shows the lock, the folder a folder, the others a page.
  QStringList pictures;
  for (int i = 0; i < lv->topLevelItemCount(); ++i)
    pictures << lv->topLevelItem(i)->data(1, Qt::UserRole).toString();
  QStringList expected = {kIconFolder, kIconFile, kIconLockedFile, kIconFile};
  ASSERT_EQ(pictures, expected);
  const auto image = [&](int row) { return lv->topLevelItem(row)->icon(0).pixmap(16).toImage(); };
  EXPECT_NE(image(2), image(1));
  EXPECT_NE(image(0), image(1));
  d->done(1);
}

// A dialog opened while another one is open belongs to it: its owner stays visible beneath it.
TEST(DialogsOnTheScreen, ADialogOverAnotherBelongsToIt) {
  Instrument m;
  m.t->win.WinInitTable();
  std::unique_ptr<StackedDialog> manager = m.manager(kModelDataset, nullptr);
  {
    FmConnection child(*m.t, m.con);
    EXPECT_EQ(child.parentWidget(), manager.get());
  }
  {
    FmMultipleSweep transfers(*m.t, m.ms, m.files);
    transfers.showModeless();
    EXPECT_EQ(transfers.parentWidget(), manager.get());
    FmMessage box(*m.t);
    EXPECT_EQ(box.parentWidget(), &transfers);
    transfers.done(1);
  }
  manager->done(1);
}

// The editors' dialogs, the limit-table editor with its tallest standard.
TEST(DialogsOnTheScreen, TheEditorsDialogs) {
  test::EditorWorld w;
  TvTableLibrary tv{w.t->libs};
  EgAdjacentRecord rec;
  CheckOnEveryScreen({
      {"limit table editor ISDB-T",
       [&](QWidget* owner) {
         w.open(23);
         auto d = std::make_unique<FmEditorLimitTable>(*w.t, w.services, w.csv, w.lib, tv, owner);
         d->showModeless();
         d->CbLimitTableType()->setCurrentIndex(1);
         Q_EMIT d->CbLimitTableType()->activated(1);
         EXPECT_TRUE(d->frame(2)->isVisible());
         return std::unique_ptr<StackedDialog>(std::move(d));
       }},
      {"adjacent channel dialog",
       [&](QWidget* owner) {
         auto d = std::make_unique<fmEditorStandardAdjacent>(*w.t, rec, owner);
         d->showModeless();
         return std::unique_ptr<StackedDialog>(std::move(d));
       }},
  });
}

}  // namespace
}  // namespace vdk
