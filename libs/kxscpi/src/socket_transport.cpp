/*
 * Carries bytes over one non-blocking IPv4 TCP socket, with each wait bounded by a poll. The calls
 * share a single descriptor: open stores it only after the connect has succeeded, close sets it
 * back to -1, and sending or receiving without one fails at once. Both directions try the system
 * call first and poll only when it would block, then report errors as Io values.
 */
#include "socket_transport.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace kxscpi {
namespace {

// These four errors mean the connection itself is gone; keeping them apart from Failed lets a
// caller decide to connect again.
Io ErrnoToIo(int e) {
  switch (e) {
    case ECONNRESET:
    case EPIPE:
    case ENOTCONN:
    case ECONNABORTED:
      return Io::Reset;
    default:
      return Io::Failed;
  }
}

}  // namespace

SocketTransport::~SocketTransport() {
  close();
}

bool SocketTransport::open(const std::string& address, uint16_t port, int32_t timeoutMs) {
  close();
  if (address.size() > kMaxAddressLength) return false;
  sockaddr_in sa{};
  sa.sin_family = AF_INET;
  sa.sin_port = htons(port);
  if (inet_pton(AF_INET, address.c_str(), &sa.sin_addr) != 1) return false;

  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  const int one = 1;
  setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);

  bool connected = false;
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&sa), sizeof sa) == 0) {
    connected = true;
  } else if (errno == EINPROGRESS) {
    // A time-out of 5000 ms gives ten polls of 500 ms; below 10 ms the division yields 0 and the
    // polls do not wait. An interrupted poll uses up its slice.
    const int slice = timeoutMs > 0 ? timeoutMs / 10 : 0;
    for (int i = 0; i < 10 && !connected; ++i) {
      pollfd p{fd, POLLOUT, 0};
      const int r = ::poll(&p, 1, slice);
      if (r < 0 && errno != EINTR) break;
      if (r <= 0) continue;
      // POLLOUT is also raised when a connect has failed, so only a zero SO_ERROR proves success.
      int err = 0;
      socklen_t len = sizeof err;
      if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) != 0 || err != 0) break;  // refused
      connected = true;
    }
  }
  if (!connected) {
    ::close(fd);
    return false;
  }
  fd_ = fd;
  return true;
}

void SocketTransport::close() {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
}

bool SocketTransport::peerGone() {
  if (fd_ < 0) return true;
  pollfd p{fd_, POLLRDHUP, 0};
  if (::poll(&p, 1, 0) <= 0) return false;
  return (p.revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0;
}

Io SocketTransport::send(const char* data, size_t n, std::chrono::milliseconds idle) {
  if (fd_ < 0) return Io::Failed;
  while (n > 0) {
    const ssize_t w = ::send(fd_, data, n, MSG_NOSIGNAL);
    if (w > 0) {
      data += w;
      n -= static_cast<size_t>(w);
      continue;
    }
    if (w < 0 && errno == EINTR) continue;
    if (w < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      // The deadline starts anew at each full socket buffer, so `idle` limits one stall and not
      // the whole send. Interrupted polls do not extend it.
      const Deadline d = Deadline::In(idle);
      for (;;) {
        pollfd p{fd_, POLLOUT, 0};
        const int r = ::poll(&p, 1, d.remainingMs());
        if (r > 0) break;
        if (r == 0) return Io::TimedOut;
        if (errno != EINTR) return Io::Failed;
      }
      continue;
    }
    return ErrnoToIo(w < 0 ? errno : EPIPE);
  }
  return Io::Ok;
}

Io SocketTransport::receive(char* buf, size_t cap, size_t& got, Deadline deadline) {
  got = 0;
  if (fd_ < 0) return Io::Failed;
  for (;;) {
    // Reading before polling lets a passed deadline still take waiting bytes. `cap` must be above
    // zero: a zero-length recv returns 0, which reads here as Closed.
    const ssize_t r = ::recv(fd_, buf, cap, MSG_DONTWAIT);
    if (r > 0) {
      got = static_cast<size_t>(r);
      return Io::Ok;
    }
    if (r == 0) return Io::Closed;
    if (errno == EINTR) continue;
    if (errno != EAGAIN && errno != EWOULDBLOCK) return ErrnoToIo(errno);
    pollfd p{fd_, POLLIN, 0};
    const int pr = ::poll(&p, 1, deadline.remainingMs());
    if (pr == 0) return Io::TimedOut;
    if (pr < 0 && errno != EINTR) return Io::Failed;
  }
}

}  // namespace kxscpi
