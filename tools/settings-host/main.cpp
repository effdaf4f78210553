// settings-host: the instrument side of the settings channel. One application,
// "DVB_TH_Receiver" (id 7), whose settings are a TV setup built with a host, served through the
// connection manager and the router "Instrument" until SIGINT or SIGTERM.
//
//   settings-host [--namespace NS] [--state-folder DIR] [--ack-timeouts FIRST_MS SECOND_MS]
//                 [--dvbt2-hardware] [--dataset FILE]
//
// Prints "ready <namespace>" once the application is selected and clients may connect.
#include <signal.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "Ipc/ApplicationManager.h"
#include "Ipc/ConnectionManager.h"
#include "Ipc/Interface.h"
#include "Ipc/IpcRouter.h"
#include "Serialization/File.h"
#include "setups/tv/Dataset.h"
#include "setups/tv/Setup.h"

namespace {

struct Options {
  std::string nameSpace = std::to_string(::getuid());
  std::filesystem::path stateFolder;
  uint32_t firstTimeoutMs = 20000;
  uint32_t secondTimeoutMs = 20000;
  bool dvbt2Hardware = false;
  std::filesystem::path dataset;
};

void Usage() {
  std::fputs(
      "usage: settings-host [--namespace NS] [--state-folder DIR] "
      "[--ack-timeouts FIRST_MS SECOND_MS] [--dvbt2-hardware] [--dataset FILE]\n",
      stderr);
}

std::optional<uint32_t> Number(std::string_view text) {
  uint32_t v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return v;
}

std::optional<Options> Parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    const bool more = i + 1 < argc;
    if (a == "--namespace" && more) {
      o.nameSpace = argv[++i];
    } else if (a == "--state-folder" && more) {
      o.stateFolder = argv[++i];
    } else if (a == "--ack-timeouts" && i + 2 < argc) {
      const auto first = Number(argv[++i]);
      const auto second = Number(argv[++i]);
      if (!first || !second) return std::nullopt;
      o.firstTimeoutMs = *first;
      o.secondTimeoutMs = *second;
    } else if (a == "--dvbt2-hardware") {
      o.dvbt2Hardware = true;
    } else if (a == "--dataset" && more) {
      o.dataset = argv[++i];
    } else {
      return std::nullopt;
    }
  }
  if (!Kdl::Common::ShmChannel::IsValidNamespace(o.nameSpace)) return std::nullopt;
  return o;
}

// The TV application: the setup is its settings root, the container its front end and the
// setup's host.
class TvApplication : public Kdl::Common::Application, public Kdl::Ta::Dvb::SetupHost {
 public:
  explicit TvApplication(bool dvbt2Hardware) : dvbt2Hardware_(dvbt2Hardware) {
    setup_ = std::make_unique<Kdl::Ta::Dvb::Setup>(this);
  }
  ~TvApplication() override { setup_.reset(); }

  Kdl::Common::InterfaceContainer& interfaces() override { return container_; }
  Kdl::Common::InterfaceContainer& interfaceContainer() override { return container_; }
  Sys::Serialization::Serializeable& settingsRoot() override { return *setup_; }
  bool dvbt2HardwareFitted() const override { return dvbt2Hardware_; }
  Kdl::Ta::Dvb::Setup& setup() { return *setup_; }

 private:
  bool dvbt2Hardware_;
  Kdl::Common::InterfaceContainer container_;  // outlives the setup
  std::unique_ptr<Kdl::Ta::Dvb::Setup> setup_;
};

int Run(const Options& options) {
  // The signals are taken by sigwait below, never by a handler on another thread.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  std::unique_ptr<Kdl::Ta::Dvb::Dataset> dataset;
  if (!options.dataset.empty()) {
    dataset = std::make_unique<Kdl::Ta::Dvb::Dataset>();
    Sys::Serialization::LoadFile(*dataset, options.dataset);
  }

  TvApplication tv(options.dvbt2Hardware);
  if (dataset) tv.setup().attachMeasurement(&dataset->getMeasurement());

  Kdl::Common::ApplicationManager applications;
  applications.addApplication(7, "DVB_TH_Receiver", tv, [] { return true; });
  applications.setAcknowledgementTimeouts(options.firstTimeoutMs, options.secondTimeoutMs);
  Kdl::Common::StatePaths paths;
  paths.stateFolder = options.stateFolder;
  applications.setStatePaths(paths);

  auto* connections = Kdl::Common::ConnectionManager::instance();
  connections->setRequestHandler(&applications);
  {
    Kdl::Common::IpcRouter router(options.nameSpace, *connections);
    connections->setTransport(&router);
    applications.selectApplication(7);
    applications.waitIdle(Sys::kInfinite);

    std::printf("ready %s\n", options.nameSpace.c_str());
    std::fflush(stdout);
    int signal = 0;
    sigwait(&stopSignals, &signal);

    applications.waitIdle(Sys::kInfinite);
    connections->setTransport(nullptr);
  }
  connections->setRequestHandler(nullptr);
  tv.setup().attachMeasurement(nullptr);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const auto options = Parse(argc, argv);
  if (!options) {
    Usage();
    return 2;
  }
  try {
    return Run(*options);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "settings-host: %s\n", e.what());
    return 1;
  }
}
