// vdkview-dde: sends one remote-control request to a running vdkview and prints the answer.
//   vdkview-dde [--socket PATH] [--timeout SECONDS] exec COMMAND | request ITEM
// Exit status: 0 answered with data, 1 answered with an error (or a wrong call), 2 no server
// answered.
#include <unistd.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QLocalSocket>
#include <algorithm>
#include <iostream>

#include "modules/shell/ddeWire.h"

namespace {

constexpr int kAnswered = 0, kError = 1, kNoServer = 2;

int Usage() {
  std::cerr
      << "usage: vdkview-dde [--socket PATH] [--timeout SECONDS] exec COMMAND | request ITEM\n"
         "  exec COMMAND   runs a command; prints its result code (\" 0\", \" 25\", ...)\n"
         "  request ITEM   prints DDEStatus or DDESettings\n"
         "  --socket PATH  the program's socket (default $VDKVIEW_DDE_SOCKET, else\n"
         "                 $XDG_RUNTIME_DIR/KXViewLink)\n"
         "exit status: 0 answered, 1 an error answer, 2 no server answered\n";
  return kError;
}

QString DefaultSocket() {
  const QString path = vdk::ddewire::SocketPath(qEnvironmentVariable("VDKVIEW_DDE_SOCKET"),
                                                qEnvironmentVariable("XDG_RUNTIME_DIR"));
  if (!path.isEmpty()) return path;
  return QDir(QDir::tempPath()).filePath(QStringLiteral("vdkview-%1/").arg(getuid())) +
         QLatin1String(vdk::ddewire::kSocketName);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QStringList args = app.arguments().mid(1);
  QString socketPath = DefaultSocket();
  int timeoutSeconds = 300;
  while (!args.isEmpty() && args.front().startsWith(QLatin1String("--"))) {
    const QString option = args.takeFirst();
    if (args.isEmpty()) return Usage();
    const QString value = args.takeFirst();
    if (option == QLatin1String("--socket")) {
      socketPath = value;
    } else if (option == QLatin1String("--timeout")) {
      bool ok = false;
      timeoutSeconds = value.toInt(&ok);
      if (!ok || timeoutSeconds <= 0) return Usage();
    } else {
      return Usage();
    }
  }
  if (args.size() != 2) return Usage();
  QByteArray line;
  if (args[0] == QLatin1String("exec")) {
    line = "EXECUTE " + args[1].toUtf8();
  } else if (args[0] == QLatin1String("request")) {
    line = "REQUEST " + args[1].toUtf8();
  } else {
    return Usage();
  }
  if (line.contains('\n') || line.size() > vdk::ddewire::kMaxLine) {
    std::cerr << "vdkview-dde: the request must be one line of at most " << vdk::ddewire::kMaxLine
              << " bytes\n";
    return kError;
  }

  QLocalSocket socket;
  socket.connectToServer(socketPath);
  if (!socket.waitForConnected(3000)) {
    std::cerr << "vdkview-dde: no server answers on " << socketPath.toStdString() << '\n';
    return kNoServer;
  }
  socket.write(line + '\n');
  socket.flush();

  const QDeadlineTimer deadline(qint64{timeoutSeconds} * 1000);
  QByteArray buffer;
  for (;;) {
    buffer += socket.readAll();
    const qsizetype end = buffer.indexOf('\n');
    if (end >= 0 && buffer.startsWith("ERROR ")) {
      std::cerr << "vdkview-dde: " << buffer.left(end).toStdString() << '\n';
      return kError;
    }
    if (end >= 0 && buffer.startsWith("DATA ")) {
      bool ok = false;
      const qsizetype n = buffer.mid(5, end - 5).toLongLong(&ok);
      if (!ok || n < 0) break;
      if (buffer.size() >= end + 1 + n) {
        std::cout << buffer.mid(end + 1, n).toStdString() << '\n';
        return kAnswered;
      }
    } else if (end >= 0) {
      break;  // not an answer of this protocol
    }
    if (deadline.hasExpired()) break;
    if (socket.bytesAvailable() > 0) continue;
    if (socket.state() != QLocalSocket::ConnectedState) break;
    socket.waitForReadyRead(static_cast<int>(std::min<qint64>(deadline.remainingTime(), 1000)));
  }
  std::cerr << "vdkview-dde: no answer from " << socketPath.toStdString() << '\n';
  return kNoServer;
}
