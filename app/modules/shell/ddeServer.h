// The remote-control link: a local socket that only this user can reach, one request per LF-ended
// line. Executes run one at a time, in arrival order, and not before the start-up has ended;
// item requests are answered at once.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <deque>
#include <functional>
#include <map>

class QLocalServer;
class QLocalSocket;

namespace vdk {

struct DdeLinkHandler {
  // Runs a command; true when the program must end.
  std::function<bool(const QString& command)> execute;
  // The text of an item (DDEStatus, DDESettings).
  std::function<QString(const QString& item)> item;
  std::function<void()> opened;
  std::function<void()> closed;
  // Executes may run: the start-up has ended and no command of the user's is in hand (a wait
  // for the instrument, a message box, a dialog). An execute that finds it false waits its turn.
  std::function<bool()> ready;
  // Ends the program after "Exit" was answered.
  std::function<void()> quit;
};

// A folder for the socket when the user has no runtime folder: a folder of this user's own
// under the temporary folder, created with 0700; empty when it exists with other owners or
// rights (never taken over).
QString DdePrivateFolder(const QString& tempFolder);

class DdeServer : public QObject {
  Q_OBJECT

 public:
  enum class Listen { Listening, InUse, Failed };

  explicit DdeServer(DdeLinkHandler handler, QObject* parent = nullptr);
  ~DdeServer() override;

  // Listens on the path. A stale socket there is removed; a live one (a server answers) is left
  // alone (InUse); anything that is not a socket is never removed (Failed). `why` says what
  // went wrong.
  Listen listen(const QString& path, QString* why = nullptr);
  void close();
  QString path() const { return path_; }
  // Start-up has ended, or a command finished: runs the executes that wait.
  void runPending();
  // Bytes a client may leave unanswered before it is cut off.
  static constexpr qsizetype kMaxBuffered = 64 * 1024;

 private:
  void accept();
  void readFrom(QLocalSocket* socket);
  void dropped(QLocalSocket* socket);
  bool handleLine(QLocalSocket* socket, const QByteArray& line);
  void cutOff(QLocalSocket* socket, const QString& reason);

  struct Client {
    QByteArray buffer;
    bool waiting = false;  // an execute of this client is queued or running
  };
  struct Pending {
    QPointer<QLocalSocket> socket;
    QString command;
  };

  DdeLinkHandler handler_;
  QLocalServer* server_ = nullptr;
  QString path_;
  std::map<QLocalSocket*, Client> clients_;
  std::deque<Pending> pending_;
  bool running_ = false;
  QTimer* retry_ = nullptr;  // looks again while executes wait for `ready`
};

}  // namespace vdk
