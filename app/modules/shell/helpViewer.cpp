/*
 * Turns help ids and menu commands into page addresses and hands them to a browser. HlpLoad has to
 * run before topics or popup texts can be found; menu pages need no map. A start that fails at
 * once is reported on the spot, a later one through HlpBrowserFailed, and both stay silent while a
 * message box is open.
 */
#include "modules/shell/helpViewer.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QList>
#include <QProcess>
#include <QStandardPaths>

#include "modules/shell/message.h"

namespace vdk {

std::map<int32_t, QString> HlpReadMap(const QByteArray& text) {
  std::map<int32_t, QString> map;
  for (const QByteArray& raw : text.split('\n')) {
    const QString line = QString::fromUtf8(raw).trimmed();
    if (line.isEmpty() || line.startsWith('#')) continue;
    const qsizetype blank = line.indexOf(' ');
    bool ok = false;
    const int32_t id = line.left(blank).toInt(&ok);
    // Without a blank, left(-1) returns the whole line, so a bare number would parse; the second
    // test drops it.
    if (!ok || blank < 0) continue;
    const QString value = line.mid(blank + 1).trimmed();
    // emplace keeps the first entry when an id occurs twice.
    if (!value.isEmpty()) map.emplace(id, value);
  }
  return map;
}

bool HlpStartBrowser(QObject* owner, const QUrl& url, std::function<void()> failed) {
  const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
  if (opener.isEmpty()) return QDesktopServices::openUrl(url);
  auto* p = new QProcess(owner);
  p->setProcessChannelMode(QProcess::ForwardedChannels);
  p->setStandardInputFile(QProcess::nullDevice());
  // `failed` is copied into both handlers and runs after this function has returned, so whatever
  // it refers to must still exist then.
  QObject::connect(p, &QProcess::finished, p, [p, failed](int code, QProcess::ExitStatus status) {
    if ((status != QProcess::NormalExit || code != 0) && failed) failed();
    p->deleteLater();
  });
  QObject::connect(p, &QProcess::errorOccurred, p, [p, failed](QProcess::ProcessError e) {
    // A process that fails to start never emits finished, so this handler must report and clean up
    // itself. Handling the other errors here too would report them twice.
    if (e != QProcess::FailedToStart) return;  // the others end in finished
    if (failed) failed();
    p->deleteLater();
  });
  p->start(opener, {url.toString(QUrl::FullyEncoded)});
  return true;
}

HelpViewer::HelpViewer(Messages& msg, QString folder) : msg_(msg), folder_(std::move(folder)) {
  if (!folder_.endsWith('/')) folder_ += '/';
}

bool HelpViewer::HlpLoad() {
  const auto read = [this](const char* name) {
    QFile f(folder_ + QLatin1String(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  };
  pages_ = HlpReadMap(read("contexts.txt"));
  popups_ = HlpReadMap(read("popups.txt"));
  // A file that cannot be read counts as an empty map, and missing popups alone do not make the
  // load fail.
  return !pages_.empty();
}

QUrl HelpViewer::page(const QString& file) const {
  const qsizetype hash = file.indexOf('#');
  // The section is split off first, because fromLocalFile would treat "#" as part of the file
  // name: "a.html#b" becomes the file a.html with fragment b.
  QUrl url = QUrl::fromLocalFile(QDir::cleanPath(folder_ + file.left(hash)));
  if (hash >= 0) url.setFragment(file.mid(hash + 1));
  return url;
}

void HelpViewer::HlpShowContext(int32_t helpId) {
  const auto it = pages_.find(helpId);
  // A topic name may not leave the folder.
  const bool known = it != pages_.end() && !it->second.contains(QLatin1String("..")) &&
                     !QDir::isAbsolutePath(it->second);
  if (!known) {
    if (!msg_.MsgOpen())
      msg_.MsgShow1Arg(10349, QString::number(helpId));  // "Help ID %s not found."
    return;
  }
  const QUrl url = page(it->second);
  // An unset openUrl counts as a browser that did not start.
  if (!open(url) && !msg_.MsgOpen()) NoBrowser(url);
}

void HelpViewer::NoBrowser(const QUrl& url) {
  msg_.MsgShowText(
      QStringLiteral("No web browser could be started to show %1.").arg(url.toDisplayString()), 0);
}

void HelpViewer::HlpMenuCommand(int32_t number) {
  QUrl url;
  switch (number) {
    case 10113:
      url = page(QStringLiteral("index.html"));  // a missing folder: the browser says so
      break;
    case 10114:
      url = page(QStringLiteral("topics.html"));
      break;
    case 10115:
      url = page(QStringLiteral("search.html"));
      break;
    case 10117:
      url = HlpHomePage.isEmpty() ? page(QStringLiteral("index.html"))
                                  : QUrl::fromUserInput(HlpHomePage);
      break;
    default:
      return;
  }
  if (!open(url) && !msg_.MsgOpen()) NoBrowser(url);
}

void HelpViewer::HlpBrowserFailed(const QUrl& url) {
  if (!msg_.MsgOpen()) NoBrowser(url);
}

QString HelpViewer::HlpPopupText(int32_t whatsThisId) const {
  const auto it = popups_.find(whatsThisId);
  return it == popups_.end() ? QString() : it->second;
}

}  // namespace vdk
