// vdkview-dde: sends one remote-control request to a running vdkview and prints the answer.
//   vdkview-dde [--socket PATH] [--timeout SECONDS] exec COMMAND | request ITEM
// Exit status: 0 answered with data, 1 answered with an error (or a wrong call), 2 no server
// answered.
#include <unistd.h>

#include <QByteArray>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QLocalSocket>
#include <algorithm>
#include <iostream>

#include "modules/shell/ddeWire.h"

namespace {

constexpr int kAnswered = 0, kError = 1, kNoServer = 2;

constexpr const char* kUsage =
    "usage: vdkview-dde [--socket PATH] [--timeout SECONDS] exec COMMAND | request ITEM\n"
    "Sends one remote-control request to a running vdkview and prints the answer.\n"
    "  exec COMMAND       runs a command; prints its result code (\" 0\", \" 25\", ...)\n"
    "  request ITEM       prints DDEStatus or DDESettings\n"
    "  --socket PATH      the program's socket (default $VDKVIEW_DDE_SOCKET, else\n"
    "                     $XDG_RUNTIME_DIR/KXViewLink)\n"
    "  --timeout SECONDS  how long to wait for the answer (default 300)\n"
    "  -h, --help         print this help and end\n"
    "exit status: 0 answered, 1 an error answer or a wrong call, 2 no server answered\n";

int Refuse(const QString& why) {
  std::cerr << "vdkview-dde: " << why.toLocal8Bit().constData()
            << "\nTry 'vdkview-dde --help' for more information.\n";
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
  QCommandLineParser parser;
  const QCommandLineOption help({"h", "help"}, "help");
  const QCommandLineOption socketOption("socket", "socket", "PATH", DefaultSocket());
  const QCommandLineOption timeoutOption("timeout", "timeout", "SECONDS", "300");
  parser.addOptions({help, socketOption, timeoutOption});
  // What follows "exec" or "request" is the request's text, dashes and all.
  parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
  if (!parser.parse(app.arguments())) return Refuse(parser.errorText());
  if (parser.isSet(help)) {
    std::cout << kUsage;
    return kAnswered;
  }
  const QString socketPath = parser.value(socketOption);
  bool ok = false;
  const int timeoutSeconds = parser.value(timeoutOption).toInt(&ok);
  if (!ok || timeoutSeconds <= 0) return Refuse("--timeout: a number of seconds above 0");
  const QStringList args = parser.positionalArguments();
  if (args.size() != 2) return Refuse("exec COMMAND or request ITEM expected");
  QByteArray line;
  if (args[0] == QLatin1String("exec")) {
    line = "EXECUTE " + args[1].toUtf8();
  } else if (args[0] == QLatin1String("request")) {
    line = "REQUEST " + args[1].toUtf8();
  } else {
    return Refuse("exec COMMAND or request ITEM expected, not " + args[0]);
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
