// The program's help: an HTML folder beside the program with two maps, from help context id to
// page and from What's This id to popup text, built by app/help/make_help.py with a page per
// topic (the desktop's generic launcher drops "#section" and "?query"). Pages open in the
// desktop's browser.
#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <cstdint>
#include <functional>
#include <map>

class QObject;

namespace vdk {

class Messages;

// The lines "<id> <text>" of a map file; blank lines, "#" comments and lines without a number
// are skipped.
std::map<int32_t, QString> HlpReadMap(const QByteArray& text);

// Opens an address in the desktop's browser through xdg-open (QDesktopServices where there is
// none) without waiting for it: `failed` is called later, in the event loop, when xdg-open
// cannot start or ends without showing the page (no browser, or one that refused). False only
// when QDesktopServices is taken and fails.
bool HlpStartBrowser(QObject* owner, const QUrl& url, std::function<void()> failed);

class HelpViewer {
 public:
  // The folder holds index.html, topics.html, search.html, contexts.txt and popups.txt.
  HelpViewer(Messages& msg, QString folder);

  // Reads the maps; false when the folder has none.
  bool HlpLoad();
  // Shows the topic of a context id; an id without a topic (or a browser that does not start)
  // gives message 10349 unless one of the program's message boxes is open.
  void HlpShowContext(int32_t helpId);
  // Help > Contents (10113), Index (10114), Find (10115, the search page with an empty query)
  // and the home page (10117); a browser that does not start is reported unless one of the
  // program's message boxes is open.
  void HlpMenuCommand(int32_t number);
  // A page that was handed to the browser and not shown: said as for one that did not start.
  void HlpBrowserFailed(const QUrl& url);
  // The popup text of a What's This id ("" when none).
  QString HlpPopupText(int32_t whatsThisId) const;
  bool HlpHasTopic(int32_t helpId) const { return pages_.count(helpId) != 0; }
  const QString& folder() const { return folder_; }

  // Opens an address in the desktop's browser; true when it started (a later failure comes
  // through HlpBrowserFailed).
  std::function<bool(const QUrl&)> openUrl;
  // The home page of command 10117: a setting, the folder's start page unless set.
  QString HlpHomePage;

 private:
  bool open(const QUrl& url) const { return openUrl && openUrl(url); }
  QUrl page(const QString& file) const;
  // "No web browser could be started to show <url>."
  void NoBrowser(const QUrl& url);

  Messages& msg_;
  QString folder_;
  std::map<int32_t, QString> pages_;
  std::map<int32_t, QString> popups_;
};

}  // namespace vdk
