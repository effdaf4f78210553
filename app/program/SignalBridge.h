// UNIX signals into the event loop: the handler only writes the signal's number into a pipe
// (async-signal-safe); a socket notifier on the pipe's other end calls the program back in the
// event loop, where Qt may be used.
#pragma once

#include <QObject>
#include <functional>
#include <initializer_list>

class QSocketNotifier;

namespace vdk {

class SignalBridge : public QObject {
 public:
  // Takes over the signals; each arrival calls `onSignal` with its number in the event loop.
  // One bridge at a time.
  SignalBridge(std::initializer_list<int> signalNumbers, std::function<void(int)> onSignal);
  // Gives the signals back their default handling.
  ~SignalBridge() override;
  SignalBridge(const SignalBridge&) = delete;
  SignalBridge& operator=(const SignalBridge&) = delete;

 private:
  void drain();

  std::function<void(int)> onSignal_;
  std::vector<int> signals_;
  int fds_[2] = {-1, -1};
  QSocketNotifier* notifier_ = nullptr;
};

}  // namespace vdk
