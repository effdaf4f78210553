// The remote-control socket with real clients on a socket in a temporary folder.
#include "modules/shell/ddeServer.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QLocalSocket>
#include <cstring>
#include <functional>
#include <utility>

#include "modules/shell/ddeWire.h"
#include "qt_support.h"

namespace vdk {
namespace {

// Pumps events until the condition holds; a real socket needs a real bound.
template <class F>
bool Until(F done) {
  QDeadlineTimer deadline(10000);
  while (!done()) {
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return true;
}

struct Client {
  explicit Client(const QString& path) {
    socket.connectToServer(path);
    connected = socket.waitForConnected(5000);
  }
  void send(const QByteArray& bytes) {
    socket.write(bytes);
    socket.flush();
  }
  // One answer: an "ERROR ..." line, or "DATA n" and its n bytes (given back as the text).
  std::optional<QByteArray> answer() {
    const bool got = Until([this] {
      buffer += socket.readAll();
      const qsizetype end = buffer.indexOf('\n');
      if (end < 0) return socket.state() != QLocalSocket::ConnectedState;
      if (!buffer.startsWith("DATA ")) return true;
      return buffer.size() >= end + 1 + buffer.mid(5, end - 5).toLongLong();
    });
    const qsizetype end = buffer.indexOf('\n');
    if (!got || end < 0) return std::nullopt;
    QByteArray r;
    if (buffer.startsWith("DATA ")) {
      const qsizetype n = buffer.mid(5, end - 5).toLongLong();
      r = buffer.mid(end + 1, n);
      buffer.remove(0, end + 1 + n);
    } else {
      r = buffer.left(end);
      buffer.remove(0, end + 1);
    }
    return r;
  }
  QLocalSocket socket;
  QByteArray buffer;
  bool connected = false;
};

// A server whose executes are recorded; `during` runs inside the next execute.
struct Fixture {
  Fixture() : server(handler()) { path = test::FolderOf(dir) + "link"; }
  DdeLinkHandler handler() {
    DdeLinkHandler h;
    h.execute = [this](const QString& command) {
      EXPECT_FALSE(running) << "two executes at once";
      running = true;
      executed << command;
      if (during) std::exchange(during, nullptr)();
      status = command == "Exit" ? " 0" : " 25";
      running = false;
      return command == "Exit";
    };
    h.item = [this](const QString& item) { return item == "DDEStatus" ? status : settings; };
    h.opened = [this] { ++opened; };
    h.closed = [this] { ++closed; };
    h.ready = [this] { return ready; };
    h.quit = [this] { quit = true; };
    return h;
  }
  test::TempDir dir;
  QString path;
  DdeServer server;
  QStringList executed;
  QString status = " 26";
  QString settings = QString::fromUtf8("Span\t10 MHz \xc2\xb5");
  bool running = false;
  std::function<void()> during;
  bool ready = true;
  bool quit = false;
  int opened = 0;
  int closed = 0;
};

TEST(DdeServer, RequestsAndAnswers) {
  Fixture f;
  ASSERT_EQ(f.server.listen(f.path), DdeServer::Listen::Listening);
  Client c(f.path);
  ASSERT_TRUE(c.connected);
  ASSERT_TRUE(Until([&] { return f.opened == 1; }));
  struct Case {
    QByteArray line;
    QByteArray answer;
  } cases[] = {
      {"REQUEST DDEStatus\n", " 26"},
      {"REQUEST DDESettings\n", f.settings.toUtf8()},  // the byte count, not characters
      {"REQUEST DDEstatus\n", "ERROR unknown item"},
      {"REQUEST  DDEStatus\n", "ERROR unknown item"},
      {"EXECUTE Exit\r\n", " 25"},  // nothing stripped but the LF
      {"EXECUTE \n", " 25"},
      {"EXECUTE\n", "ERROR unknown request"},
      {"execute Connect\n", "ERROR unknown request"},
      {"\n", "ERROR unknown request"},
      {"EXECUTE " + QByteArray(ddewire::kMaxLine - 8, 'x') + '\n', " 25"},
      {"EXECUTE " + QByteArray(ddewire::kMaxLine - 7, 'x') + '\n', "ERROR line too long"},
  };
  for (const Case& k : cases) {
    c.send(k.line);
    EXPECT_EQ(c.answer(), k.answer) << k.line.left(40).toStdString();
  }
  EXPECT_EQ(f.executed, QStringList({"Exit\r", "", QString(ddewire::kMaxLine - 8, 'x')}));
  c.socket.disconnectFromServer();
  EXPECT_TRUE(Until([&] { return f.closed == 1; }));
}

TEST(DdeServer, AnEndlessLineIsCutOff) {
  Fixture f;
  ASSERT_EQ(f.server.listen(f.path), DdeServer::Listen::Listening);
  Client c(f.path);
  c.send(QByteArray(3 * ddewire::kMaxLine, 'E'));
  EXPECT_EQ(c.answer(), "ERROR line too long");
  EXPECT_TRUE(Until([&] { return c.socket.state() == QLocalSocket::UnconnectedState; }));
  EXPECT_TRUE(f.executed.isEmpty());
}

TEST(DdeServer, ExecutesRunInTurnAndWaitForTheStartUp) {
  Fixture f;
  f.ready = false;
  ASSERT_EQ(f.server.listen(f.path), DdeServer::Listen::Listening);
  Client a(f.path), b(f.path);
  a.send("EXECUTE first\n");
  // While starting, executes wait; item requests are answered.
  Client probe(f.path);
  probe.send("REQUEST DDEStatus\n");
  EXPECT_EQ(probe.answer(), " 26");
  EXPECT_TRUE(f.executed.isEmpty());
  // An execute that arrives while one runs (which pumps events) waits its turn, and so does
  // the request behind it.
  f.during = [&] {
    b.send("EXECUTE second\nREQUEST DDEStatus\n");
    Client other(f.path);
    other.send("REQUEST DDEStatus\n");
    EXPECT_EQ(other.answer(), " 26");
    EXPECT_EQ(f.executed, QStringList({"first"}));
  };
  f.ready = true;
  f.server.runPending();  // the start-up's end
  EXPECT_EQ(f.executed, QStringList({"first", "second"}));
  EXPECT_EQ(a.answer(), " 25");
  EXPECT_EQ(b.answer(), " 25");
  EXPECT_EQ(b.answer(), " 25");
}

TEST(DdeServer, ExitAnswersThenEnds) {
  Fixture f;
  ASSERT_EQ(f.server.listen(f.path), DdeServer::Listen::Listening);
  Client c(f.path);
  c.send("EXECUTE Exit\n");
  EXPECT_EQ(c.answer(), " 0");
  EXPECT_TRUE(f.quit);
  EXPECT_TRUE(Until([&] { return c.socket.state() == QLocalSocket::UnconnectedState; }));
  Client late(f.path);
  EXPECT_FALSE(late.connected);
}

TEST(DdeServer, SocketIsTheUsersOwn) {
  Fixture f;
  // A socket left behind by an ended instance: a bound socket nobody listens on.
  {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const QByteArray native = QFile::encodeName(f.path);
    std::memcpy(addr.sun_path, native.constData(), size_t(native.size()));
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ::close(fd);
  }
  ASSERT_EQ(f.server.listen(f.path), DdeServer::Listen::Listening);
  struct stat st {};
  ASSERT_EQ(::lstat(QFile::encodeName(f.path).constData(), &st), 0);
  EXPECT_TRUE(S_ISSOCK(st.st_mode));
  EXPECT_EQ(st.st_mode & 0077, 0u) << std::oct << st.st_mode;

  // A live one is not taken: the second instance runs without, the first keeps serving.
  Fixture second;
  QString why;
  EXPECT_EQ(second.server.listen(f.path, &why), DdeServer::Listen::InUse);
  EXPECT_TRUE(why.contains(f.path));
  Client c(f.path);
  c.send("REQUEST DDEStatus\n");
  EXPECT_EQ(c.answer(), " 26");

  // Something that is not a socket is never removed.
  const QString file = test::FolderOf(f.dir) + "file";
  test::WriteFile(file, "keep");
  EXPECT_EQ(second.server.listen(file, &why), DdeServer::Listen::Failed);
  EXPECT_EQ(test::FileBytes(file), "keep");
  EXPECT_EQ(second.server.listen(QString(), &why), DdeServer::Listen::Failed);
}

TEST(DdeServer, SocketPlace) {
  EXPECT_EQ(ddewire::SocketPath("/t/s", "/run/user/1"), "/t/s");
  EXPECT_EQ(ddewire::SocketPath("", "/run/user/1"), "/run/user/1/KXViewLink");
  EXPECT_EQ(ddewire::SocketPath("", "/run/user/1/"), "/run/user/1/KXViewLink");
  EXPECT_EQ(ddewire::SocketPath("", ""), "");

  test::TempDir tmp;
  const QString own = DdePrivateFolder(test::FolderOf(tmp));
  ASSERT_FALSE(own.isEmpty());
  struct stat st {};
  ASSERT_EQ(::lstat(QFile::encodeName(own).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_EQ(DdePrivateFolder(test::FolderOf(tmp)), own);  // reused
  // A folder others may enter is not used.
  ASSERT_EQ(::chmod(QFile::encodeName(own).constData(), 0755), 0);
  EXPECT_EQ(DdePrivateFolder(test::FolderOf(tmp)), "");
}

}  // namespace
}  // namespace vdk
