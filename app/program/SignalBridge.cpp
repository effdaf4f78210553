/*
 * Carries signals from their handler through a non-blocking pipe to drain(), which calls the
 * callback once per byte. The handler finds the pipe through one file-level descriptor, so bridges
 * cannot coexist.
 */
#include "program/SignalBridge.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cerrno>
#include <tuple>

namespace vdk {

namespace {

// The pipe's writing end for the handler (-1: no bridge).
volatile sig_atomic_t gWriteFd = -1;

extern "C" void WriteSignalNumber(int signalNumber) {
  // write() may change errno, which the interrupted code may be about to read.
  const int saved = errno;
  const unsigned char byte = static_cast<unsigned char>(signalNumber);
  if (gWriteFd >= 0) std::ignore = ::write(gWriteFd, &byte, 1);  // a full pipe: already pending
  errno = saved;
}

}  // namespace

SignalBridge::SignalBridge(std::initializer_list<int> signalNumbers,
                           std::function<void(int)> onSignal)
    : onSignal_(std::move(onSignal)), signals_(signalNumbers) {
  if (::pipe2(fds_, O_CLOEXEC | O_NONBLOCK) != 0) {
    fds_[0] = fds_[1] = -1;
    return;
  }
  notifier_ = new QSocketNotifier(fds_[0], QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, &SignalBridge::drain);
  // Set before the handlers are installed, so that the first signal finds the pipe.
  gWriteFd = fds_[1];
  struct sigaction sa {};
  sa.sa_handler = WriteSignalNumber;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  for (int s : signals_) ::sigaction(s, &sa, nullptr);
}

SignalBridge::~SignalBridge() {
  // The handlers go before the descriptors close, so that no later signal writes to a closed one.
  for (int s : signals_) ::signal(s, SIG_DFL);
  gWriteFd = -1;
  for (int fd : fds_)
    if (fd >= 0) ::close(fd);
}

void SignalBridge::drain() {
  unsigned char bytes[64];
  for (;;) {
    const ssize_t n = ::read(fds_[0], bytes, sizeof bytes);
    // An empty non-blocking pipe gives -1 instead of waiting, which ends the loop.
    if (n <= 0) break;
    for (ssize_t i = 0; i < n; ++i)
      if (onSignal_) onSignal_(bytes[i]);
  }
}

}  // namespace vdk
