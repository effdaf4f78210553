// The help folder: its maps, the topics and menu commands it opens, and that every help id the
// program gives a control has a topic.
#include "modules/shell/help.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <set>

#include "fakes.h"
#include "forms/shell/tests/workspace_fakes.h"
#include "modules/shell/helpViewer.h"
#include "program/MfMain.h"
#include "qt_support.h"
#include "tests/composed_program.h"
#include "tests/opener_stand_in.h"

namespace vdk {
namespace {

const QString kShippedHelp = QStringLiteral(VDK_SOURCE_DIR "/app/help/");

struct Viewer {
  Viewer() : help(t->msg, kShippedHelp) {
    help.openUrl = [this](const QUrl& url) {
      opened.push_back(url.toString());
      return browserStarts;
    };
  }
  test::TestWorkspace t;
  HelpViewer help;
  std::vector<QString> opened;
  bool browserStarts = true;
};

QString Page(const QString& rest) {
  return QUrl::fromLocalFile(kShippedHelp + rest.section('#', 0, 0)).toString() +
         (rest.contains('#') ? '#' + rest.section('#', 1) : QString());
}

TEST(Help, MapFiles) {
  const auto map = HlpReadMap(
      "# comment\n10043 menus.html#h10043\n\n  10026   menus.html#h10026 \nx 1\n10001\n12 a b c\n");
  EXPECT_EQ(map, (std::map<int32_t, QString>{
                     {10043, "menus.html#h10043"}, {10026, "menus.html#h10026"}, {12, "a b c"}}));
}

TEST(Help, TopicsAndTheMissingOnes) {
  Viewer v;
  ASSERT_TRUE(v.help.HlpLoad());
  v.help.HlpShowContext(10043);
  EXPECT_EQ(v.opened, std::vector<QString>{Page("menus.html#h10043")});
  EXPECT_TRUE(v.t.presenter->shown.empty());

  v.help.HlpShowContext(10999);
  ASSERT_EQ(v.t.presenter->shown.size(), 1u);
  EXPECT_EQ(v.t.presenter->shown[0].textId, 10349);
  // A topic without a browser to show it: the user is told so, not that the topic is missing.
  v.browserStarts = false;
  v.help.HlpShowContext(10043);
  ASSERT_EQ(v.t.presenter->shown.size(), 2u);
  EXPECT_NE(v.t.presenter->shown[1].textId, 10349);
  EXPECT_TRUE(v.t.presenter->shown[1].text.startsWith("No web browser could be started to show "))
      << v.t.presenter->shown[1].text.toStdString();
  EXPECT_TRUE(v.t.presenter->shown[1].text.contains("menus.html"));
}

// A box whose Help asks for a topic while the box is open.
class HelpFromABox : public MessagePresenter {
 public:
  HelpFromABox(Shell& shell, HelpViewer& help) : shell_(shell), help_(help) {}
  void present() override {
    ++boxes;
    shell_.msg.onLoad();
    if (boxes == 1) help_.HlpShowContext(10999);
    shell_.msg.onButton(kBtOk);
    shell_.msg.onUnload();
  }
  void systemBox(const QString&, const QString&, bool) override {}
  int boxes = 0;

 private:
  Shell& shell_;
  HelpViewer& help_;
};

TEST(Help, NoMessageOverAnOpenMessageBox) {
  Viewer v;
  std::ignore = v.help.HlpLoad();
  HelpFromABox box(*v.t, v.help);
  v.t->presenter = &box;
  v.t->msg.MsgShowText("first", 0);
  EXPECT_EQ(box.boxes, 1);
}

TEST(Help, MenuCommands) {
  Viewer v;
  struct Case {
    int32_t number;
    QString url;
  } cases[] = {
      {10113, Page("index.html")},
      {10114, Page("topics.html")},
      {10115, Page("search.html")},  // an empty query
      {10117, Page("index.html")},
      {10116, ""},
      {10025, ""},
  };
  for (const Case& c : cases) {
    v.opened.clear();
    v.help.HlpMenuCommand(c.number);
    EXPECT_EQ(v.opened, c.url.isEmpty() ? std::vector<QString>{} : std::vector<QString>{c.url})
        << c.number;
  }
  EXPECT_TRUE(v.t.presenter->shown.empty());
  v.opened.clear();
  v.help.HlpHomePage = "https://example.org/vdk";
  v.help.HlpMenuCommand(10117);
  EXPECT_EQ(v.opened, std::vector<QString>{"https://example.org/vdk"});
}

// Without a browser the user is told which page could not be shown; nothing for other numbers.
TEST(Help, MenuCommandsWithoutABrowser) {
  Viewer v;
  v.browserStarts = false;
  v.help.HlpMenuCommand(10113);
  v.help.HlpMenuCommand(10116);
  ASSERT_EQ(v.t.presenter->shownTexts().size(), 1u);
  EXPECT_TRUE(v.t.presenter->shownTexts()[0].startsWith("No web browser could be started"));
  EXPECT_TRUE(v.t.presenter->shownTexts()[0].contains("index.html"));
}

// Every topic the context map names exists on its page and says what it is for in a text of its
// own: no placeholder ("Help topic 10027."), two to five sentences, no copy of another topic.
TEST(Help, EveryTopicHasContentOfItsOwn) {
  QFile map(kShippedHelp + "contexts.txt");
  ASSERT_TRUE(map.open(QIODevice::ReadOnly));
  const std::map<int32_t, QString> topics = HlpReadMap(map.readAll());
  ASSERT_GT(topics.size(), 200u);
  std::map<QString, QString> pages;
  std::map<QString, int32_t> seen;
  QStringList faults;
  for (const auto& [id, target] : topics) {
    const QString file = target.section('#', 0, 0), anchor = target.section('#', 1);
    if (!pages.count(file)) {
      QFile f(kShippedHelp + file);
      pages[file] = f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    const QString& page = pages[file];
    const QString head = "<h2 id=\"" + anchor + "\">";
    const qsizetype at = page.indexOf(head);
    if (at < 0) {
      faults << QString::number(id) + ": no topic " + target;
      continue;
    }
    const qsizetype end = page.indexOf(QRegularExpression("<h[12] |</body>"), at + head.size());
    QString body = page.mid(at, end - at);
    body = body.mid(body.indexOf("</h2>") + 5);
    body.remove(QRegularExpression("<[^>]*>"));
    body = body.simplified();
    const qsizetype sentences = body.count(QRegularExpression("[.!?](\\s|$)"));
    if (body.contains(QRegularExpression("^Help topic \\d+\\.?$")) || sentences < 2 ||
        sentences > 5)
      faults << QString::number(id) + ": \"" + body + "\"";
    if (const auto [it, fresh] = seen.emplace(body, id); !fresh && !body.isEmpty())
      faults << QString::number(id) + ": the same text as " + QString::number(it->second);
  }
  EXPECT_EQ(faults, QStringList{});
}

// The help ids the program's windows give their controls: the main window's menus, toolbar and
// status bar as built, and every form's HlpSetId calls in the sources.
std::set<int32_t> IdsOfTheProgram(const MfMain& main) {
  std::set<int32_t> ids;
  const auto add = [&ids](const QObject* o) {
    if (const int32_t id = HlpGetId(o)) ids.insert(id);
    if (const int32_t w = o->property("whatsThisHelpId").toInt()) ids.insert(w);
  };
  add(&main);
  for (const QObject* o : main.findChildren<QObject*>()) add(o);
  const QRegularExpression call(R"(HlpSetId\([^,;]+,\s*(\w+)\))");
  QDirIterator it(VDK_SOURCE_DIR "/app/forms", {"*.cpp"}, QDir::Files,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    QFile f(it.next());
    if (!f.open(QIODevice::ReadOnly)) continue;
    const QString source = QString::fromUtf8(f.readAll());
    for (auto m = call.globalMatch(source); m.hasNext();) {
      const QString arg = m.next().captured(1);
      bool number = false;
      int32_t id = arg.toInt(&number);
      if (!number && !arg.startsWith('k')) continue;  // a variable: its ids are walked above
      if (!number) {                                  // a named constant of the file
        const QRegularExpression def(arg + R"(\s*=\s*(\d+))");
        id = def.match(source).captured(1).toInt();
      }
      if (id != 0) ids.insert(id);
      EXPECT_NE(id, 0) << arg.toStdString() << " in " << it.filePath().toStdString();
    }
  }
  return ids;
}

TEST(Help, EveryHelpIdOfTheProgramHasATopic) {
  test::TestWorkspace t;
  MfMain main(*t);
  t->mnu.MnuInit();
  Viewer v;
  ASSERT_TRUE(v.help.HlpLoad());
  const std::set<int32_t> ids = IdsOfTheProgram(main);
  EXPECT_GT(ids.size(), 100u);
  for (const int32_t id : ids) EXPECT_TRUE(v.help.HlpHasTopic(id)) << id;
  // What's This ids have popup texts.
  for (const QObject* o : main.findChildren<QObject*>()) {
    if (const int32_t w = o->property("whatsThisHelpId").toInt()) {
      EXPECT_FALSE(v.help.HlpPopupText(w).isEmpty()) << w;
    }
  }
}

// The help folder the build makes, which the program finds beside itself.
const QString kBuiltHelp = QStringLiteral(VDK_BIN_DIR "/help/");

// The text of HTML text without its entities.
QString Unescaped(QString html) {
  return html.replace("&gt;", ">").replace("&lt;", "<").replace("&amp;", "&");
}

// The first heading of a page file.
QString FirstHeading(const QString& file) {
  const QString page = QString::fromUtf8(test::FileBytes(QUrl::fromPercentEncoding(file.toUtf8())));
  const auto m = QRegularExpression("<h1[^>]*>(.*?)</h1>").match(page);
  return Unescaped(m.captured(1));
}

// A caption as the user reads it: no accelerator mark, shortcut or trailing "...".
QString Readable(QString caption) {
  caption = caption.section('\t', 0, 0);
  caption.replace("&&", "\x01").remove('&').replace("\x01", "&");
  caption = caption.trimmed();
  if (caption.endsWith("...")) caption.chop(3);
  return caption.trimmed();
}

// The menu path of every help id of the menu bar's items that this program shows ("File > Open"),
// the first in menu order.
void MenuPaths(const QMenu* menu, const QString& path, std::map<int32_t, QString>& paths) {
  for (const QAction* a : menu->actions()) {
    if (a->isSeparator() || !a->isVisible() || Readable(a->text()).isEmpty()) continue;
    const QString here = path + " > " + Readable(a->text());
    if (const int32_t id = HlpGetId(a)) paths.emplace(id, here);
    if (a->menu()) MenuPaths(a->menu(), here, paths);
  }
}
std::map<int32_t, QString> MenuPaths(const MfMain& main) {
  std::map<int32_t, QString> paths;
  for (const QAction* top : main.menuBar()->actions()) {
    if (!top->menu() || !top->isVisible() || Readable(top->text()).isEmpty()) continue;
    if (const int32_t id = HlpGetId(top)) paths.emplace(id, Readable(top->text()) + " menu");
    MenuPaths(top->menu(), Readable(top->text()), paths);
  }
  return paths;
}

// Every topic the program can reach, from its menus, its toolbar and status bar and its windows'
// and dialogs' controls, opened as F1 opens it through the generic xdg-open: the page shown is
// the topic's own, headed by its title; a menu item's title is its menu path as the user reads
// it, and no title is a bare number or an internal name.
TEST(HelpTopics, EveryTopicOpensAtItsTitleWithoutItsSection) {
  test::ComposedProgram c;
  ASSERT_TRUE(c.started);
  MfMain& main = c.program.main;
  test::OpenerStandIn opener;
  const std::map<int32_t, QString> paths = MenuPaths(main);
  ASSERT_GT(paths.size(), 60u);
  const std::set<int32_t> ids = IdsOfTheProgram(main);
  QStringList faults;
  const QRegularExpression internal(
      R"(\d{4,}|^(File|Edit|View|Instr|Tools|Options|Window|Help) [A-Z]|Dialog element|;)");
  qsizetype asked = 0;
  for (const int32_t id : ids) {
    c.program.shell.nb.HlpShowContext(id);
    ASSERT_TRUE(opener.waitForShown(++asked)) << id;
    const QString title = FirstHeading(opener.shown().back());
    const auto menu = paths.find(id);
    if (menu != paths.end() ? title != menu->second : title.isEmpty() || title.contains(internal))
      faults << QString::number(id) + ": \"" + title + "\"" +
                    (menu != paths.end() ? " for \"" + menu->second + "\"" : QString());
  }
  EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
  EXPECT_EQ(opener.asked().filter("#"), QStringList{});
  // The index (Help > Index) names every topic by its title, those no id of this program reaches
  // too.
  const QString index = QString::fromUtf8(test::FileBytes(kBuiltHelp + "topics.html"));
  QStringList entries;
  for (auto m = QRegularExpression("<li><a href=\"[^\"]+\">([^<]*)</a>").globalMatch(index);
       m.hasNext();) {
    const QString title = Unescaped(m.next().captured(1));
    entries << title;
    EXPECT_FALSE(title.contains(internal)) << title.toStdString();
  }
  EXPECT_GE(entries.size(), static_cast<qsizetype>(ids.size()));

  // The Help menu's pages: each opens where it begins, the search page with an empty query.
  const std::pair<const char*, const char*> commands[] = {
      {"MnHelpContents", "VDK View Help"}, {"MnHelpIndex", "Index"}, {"MnHelpSearch", "Search"}};
  for (const auto& [item, heading] : commands) {
    ASSERT_NE(main.item(item), nullptr) << item;
    main.item(item)->trigger();
    ASSERT_TRUE(opener.waitForShown(++asked)) << item;
    EXPECT_EQ(FirstHeading(opener.shown().back()), heading);
    EXPECT_FALSE(opener.asked().back().contains('?')) << opener.asked().back().toStdString();
  }
}

// The search page searches the topics it carries in itself: it reads no other file (browsers
// refuse that to file:// pages) and reaches no network, and lists every topic where scripts do
// not run. Its search function is run by node over the page's own topics, as a browser runs it.
TEST(HelpTopics, TheSearchPageFindsATopicByAWordOfItsText) {
  const QString page = QString::fromUtf8(test::FileBytes(kBuiltHelp + "search.html"));
  ASSERT_FALSE(page.isEmpty());
  for (const char* reach :
       {"fetch(", "XMLHttpRequest", "import(", "<script src", "http:", "https:"})
    EXPECT_FALSE(page.contains(reach)) << reach;
  EXPECT_GT(page.section("<noscript>", 1).section("</noscript>", 0, 0).count("<li>"), 200);

  const QString node = QStandardPaths::findExecutable("node");
  if (node.isEmpty()) GTEST_SKIP() << "node is not installed: the search function cannot run";
  const char* run = R"(
    const page = require('fs').readFileSync(process.argv[1], 'utf8');
    const part = re => page.match(re)[1];
    const topics = JSON.parse(part(/<script type="application\/json" id="topics">([^]*?)<\/script>/));
    const search = require('vm').runInNewContext(
        part(/<script id="search">([^]*?)<\/script>/) + ';vdkSearch', {});
    const queries = JSON.parse(process.argv[2]);
    console.log(JSON.stringify(queries.map(([q, titles]) => search(topics, q, titles).map(t => t.u))));
  )";
  struct Case {
    const char* query;
    bool titlesOnly;
    QStringList found;  // all of them, or (with `among`) some of them
    bool among;
  } cases[] = {
      {"proportions", false, {"h10163.html"}, false},  // a word of one topic's text only
      {"PROPORTIONS picture", false, {"h10163.html"}, false},
      {"proportions", true, {}, false},  // not in a title
      {"transducer editor", true, {"h10088.html"}, true},
      {"  ", false, {}, false},
  };
  QJsonArray queries;
  for (const Case& k : cases) queries.append(QJsonArray{k.query, k.titlesOnly});
  QProcess p;
  p.start(node, {"-e", run, kBuiltHelp + "search.html",
                 QString::fromUtf8(QJsonDocument(queries).toJson(QJsonDocument::Compact))});
  ASSERT_TRUE(p.waitForFinished(30000));
  ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  const QJsonArray answers = QJsonDocument::fromJson(p.readAllStandardOutput()).array();
  ASSERT_EQ(answers.size(), static_cast<qsizetype>(std::size(cases)));
  for (size_t i = 0; i < std::size(cases); ++i) {
    QStringList found;
    for (const QJsonValue& v : answers[static_cast<qsizetype>(i)].toArray()) found << v.toString();
    if (cases[i].among) {
      for (const QString& f : cases[i].found) EXPECT_TRUE(found.contains(f)) << cases[i].query;
    } else {
      EXPECT_EQ(found, cases[i].found) << cases[i].query;
    }
  }
}

}  // namespace
}  // namespace vdk
