/*
 * Serves remote-control clients over a local socket: readFrom gathers each client's bytes and cuts
 * them into lines, and handleLine answers a line at once or queues it as an execute. runPending
 * runs the queue, writes the answers and then calls readFrom again for the lines that waited
 * behind. A client with an execute in hand is marked waiting and its later lines stay in its
 * buffer, so its answers leave in the order of its requests. Commands may drop clients or close
 * the server while they run, so clients_ and server_ are looked at again afterwards.
 */
#include "modules/shell/ddeServer.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <cerrno>

#include "modules/shell/ddeWire.h"

namespace vdk {

QString DdePrivateFolder(const QString& tempFolder) {
  const QString folder = QDir(tempFolder).filePath(QStringLiteral("vdkview-%1").arg(getuid()));
  const QByteArray native = QFile::encodeName(folder);
  // EEXIST is no failure, since a folder from an earlier run is used again; the checks below
  // decide whether it qualifies.
  if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST) return {};
  struct stat st {};
  // lstat does not follow a symbolic link, so a link to a folder fails the S_ISDIR test. A mode of
  // 0750 fails too, as 0750 & 0077 leaves 0050.
  if (::lstat(native.constData(), &st) != 0) return {};
  // Another user's folder, a link or a folder others can enter is never used.
  if (!S_ISDIR(st.st_mode) || st.st_uid != getuid() || (st.st_mode & 0077) != 0) return {};
  return folder;
}

DdeServer::DdeServer(DdeLinkHandler handler, QObject* parent)
    : QObject(parent), handler_(std::move(handler)), retry_(new QTimer(this)) {
  // Single-shot: runPending starts it again only while executes are still held back, so nothing is
  // polled when the queue is empty.
  retry_->setSingleShot(true);
  retry_->setInterval(50);
  connect(retry_, &QTimer::timeout, this, &DdeServer::runPending);
}

DdeServer::~DdeServer() {
  close();
}

DdeServer::Listen DdeServer::listen(const QString& path, QString* why) {
  const auto fail = [why](const QString& reason) {
    if (why) *why = reason;
    return Listen::Failed;
  };
  // A second call ends the earlier listening and its clients first, even when this one then fails.
  close();
  if (path.isEmpty()) return fail(QStringLiteral("no place for the socket"));
  const QByteArray native = QFile::encodeName(path);
  struct stat st {};
  if (::lstat(native.constData(), &st) == 0) {
    if (!S_ISSOCK(st.st_mode)) return fail(path + QStringLiteral(" exists and is not a socket"));
    QLocalSocket probe;
    probe.connectToServer(path);
    if (probe.waitForConnected(1000)) {
      probe.disconnectFromServer();
      if (why) *why = QStringLiteral("another instance answers on ") + path;
      return Listen::InUse;
    }
    // Nobody answers: a socket left by an ended instance. Only our own is removed.
    if (st.st_uid != getuid()) return fail(path + QStringLiteral(" belongs to another user"));
    // ENOENT is accepted because the socket may have vanished since the lstat above.
    if (::unlink(native.constData()) != 0 && errno != ENOENT)
      return fail(QStringLiteral("cannot remove the stale socket ") + path);
  }
  server_ = new QLocalServer(this);
  // The option takes effect only when set before listen().
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  if (!server_->listen(path)) {
    // Read before the server that holds the text is deleted.
    const QString reason = server_->errorString();
    delete server_;
    server_ = nullptr;
    return fail(reason);
  }
  ::chmod(native.constData(), 0600);
  path_ = path;
  connect(server_, &QLocalServer::newConnection, this, &DdeServer::accept);
  return Listen::Listening;
}

void DdeServer::close() {
  if (!server_) return;
  for (auto& [socket, client] : clients_) {
    // abort() can emit disconnected, and dropped() would then erase from clients_ while this loop
    // walks it. deleteLater is used because close() can run inside a slot of one of these sockets.
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
  }
  clients_.clear();
  pending_.clear();
  server_->close();
  delete server_;
  server_ = nullptr;
}

void DdeServer::accept() {
  // server_ is tested on each pass, since a command run from this loop can end the program and
  // close() then sets it to null.
  while (QLocalSocket* socket = server_ ? server_->nextPendingConnection() : nullptr) {
    clients_[socket] = Client{};
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
      readFrom(socket);
      runPending();
    });
    connect(socket, &QLocalSocket::disconnected, this, [this, socket] { dropped(socket); });
    if (handler_.opened) handler_.opened();
    // Bytes that came before readyRead was connected may not be signalled again, so they are read
    // here.
    if (socket->bytesAvailable() > 0) {
      readFrom(socket);
      runPending();
    }
  }
}

void DdeServer::dropped(QLocalSocket* socket) {
  // A socket without a record was dealt with before, which keeps deleteLater and closed to one
  // call per client.
  if (clients_.erase(socket) == 0) return;
  socket->deleteLater();
  if (handler_.closed) handler_.closed();
}

void DdeServer::readFrom(QLocalSocket* socket) {
  const auto it = clients_.find(socket);
  if (it == clients_.end()) return;
  Client& client = it->second;
  client.buffer += socket->readAll();
  while (!client.waiting) {
    const qsizetype end = client.buffer.indexOf('\n');
    if (end < 0) {
      // 4097 bytes without an LF end the connection, while a complete line of that length only
      // gets an error answer from ParseRequest.
      if (client.buffer.size() > ddewire::kMaxLine) {
        // No line end in sight: answer once and cut the client off.
        cutOff(socket, QStringLiteral("line too long"));
      }
      return;
    }
    const QByteArray line = client.buffer.left(end);
    // end + 1 takes the LF away too. After "EXECUTE a", LF, "REQUEST DDEStatus", LF, the first
    // line is queued and the second stays here until runPending has answered the first.
    client.buffer.remove(0, end + 1);
    if (!handleLine(socket, line)) return;
  }
  // Lines that wait behind an execute are kept, up to a bound.
  if (client.buffer.size() > kMaxBuffered) cutOff(socket, QStringLiteral("too many requests"));
}

void DdeServer::cutOff(QLocalSocket* socket, const QString& reason) {
  // Disconnecting may drop the client's record at once.
  clients_[socket].buffer.clear();
  socket->write(ddewire::ErrorAnswer(reason));
  socket->flush();
  socket->disconnectFromServer();
}

// False means that an execute was queued: the caller must stop reading, and runPending writes the
// answer later.
bool DdeServer::handleLine(QLocalSocket* socket, const QByteArray& line) {
  const ddewire::Request r = ddewire::ParseRequest(line);
  switch (r.kind) {
    case ddewire::Request::Bad:
      socket->write(ddewire::ErrorAnswer(r.text));
      break;
    case ddewire::Request::Get:
      socket->write(ddewire::DataAnswer(handler_.item ? handler_.item(r.text) : QString()));
      break;
    case ddewire::Request::Execute:
      clients_[socket].waiting = true;
      pending_.push_back({socket, r.text});
      return false;
  }
  socket->flush();
  return true;
}

void DdeServer::runPending() {
  // A command may spin an event loop in which readyRead calls this again. The inner call returns,
  // and the outer loop takes the new execute in its turn.
  if (running_) return;
  running_ = true;
  while (!pending_.empty() && (!handler_.ready || handler_.ready())) {
    // Copied and removed before it runs, because the command can lead to changes of pending_.
    Pending next = pending_.front();
    pending_.pop_front();
    if (!next.socket) continue;
    const bool end = handler_.execute ? handler_.execute(next.command) : false;
    // Fetched after the command, during which the client may have left. It then gets no answer,
    // but a command that ends the program still does so.
    QLocalSocket* socket = next.socket;
    if (!socket || !clients_.count(socket)) {
      if (!end) continue;
    } else {
      socket->write(
          ddewire::DataAnswer(handler_.item ? handler_.item(QStringLiteral("DDEStatus")) : ""));
      socket->flush();
      // Must be cleared before readFrom below, whose loop reads no line of a waiting client.
      clients_[socket].waiting = false;
    }
    // The answer is given up to two seconds to go out, because close() aborts the socket and drops
    // unsent bytes.
    if (end) {
      if (socket && socket->state() == QLocalSocket::ConnectedState)
        socket->waitForBytesWritten(2000);
      running_ = false;
      close();
      if (handler_.quit) handler_.quit();
      return;
    }
    // The client's next execute joins the end of the queue: with A1 and A2 sent by one client and
    // B1 already queued by another, the order is A1, B1, A2.
    readFrom(socket);
  }
  running_ = false;
  // Executes held back by a command of the user's run once it has ended.
  if (!pending_.empty()) retry_->start();
}

}  // namespace vdk
