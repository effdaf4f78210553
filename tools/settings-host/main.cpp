// settings-host: the instrument side of the settings channel. One application,
// "DVB_TH_Receiver" (id 7), whose settings are a TV setup built with a host, served through the
// connection manager and the router "Instrument" until SIGINT or SIGTERM.
//
//   settings-host [--namespace NS] [--state-folder DIR] [--ack-timeouts FIRST_MS SECOND_MS]
//                 [--dvbt2-hardware] [--dataset FILE]
//
// Prints "ready <namespace>" once the application is selected and clients may connect.
#include <platform/cli.h>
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

#include "Serialization/File.h"
#include "ipc/ApplicationManager.h"
#include "ipc/ConnectionManager.h"
#include "ipc/Interface.h"
#include "ipc/IpcRouter.h"
#include "setups/tv/Dataset.h"
#include "setups/tv/Setup.h"

namespace {

// Turns the command line into an Options value and serves one TV setup from it until a stop signal
// arrives. main refuses bad input with a reason, then Run joins the optional dataset, the
// application, its manager and the router, and blocks. An exception from Run ends in main as a
// message on stderr and exit status 1. The objects in Run hold plain references to one another, so
// their order of declaration and the detaching steps at the end must stay as they are.
struct Options {
  std::string nameSpace = std::to_string(::getuid());
  std::filesystem::path stateFolder;
  uint32_t firstTimeoutMs = 20000;
  uint32_t secondTimeoutMs = 20000;
  bool dvbt2Hardware = false;
  std::filesystem::path dataset;
};

constexpr const char* kUsage =
    "usage: settings-host [--namespace NS] [--state-folder DIR]\n"
    "                     [--ack-timeouts FIRST_MS,SECOND_MS] [--dvbt2-hardware] [--dataset FILE]\n"
    "The instrument side of the settings channel: serves a TV setup until SIGINT or SIGTERM;\n"
    "prints \"ready NS\" once clients may connect.\n"
    "  --namespace NS       the channel's namespace (default: the user id)\n"
    "  --state-folder DIR   where the channel keeps its state\n"
    "  --ack-timeouts F,S   the two acknowledgement time-outs in milliseconds\n"
    "  --dvbt2-hardware     the instrument has the DVB-T2 hardware\n"
    "  --dataset FILE       the setup is read from this dataset\n"
    "  -h, --help           print this help and end\n";

// Accepts only text that is a decimal number from start to end: "250" gives 250, while "", "-1",
// "25ms" and "4294967296" (one past the 32-bit range) give nothing.
std::optional<uint32_t> Number(std::string_view text) {
  uint32_t v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return v;
}

// The options; nothing (with the reason) when they are wrong.
std::optional<Options> Parse(const platform::cli::CommandLine& line, std::string& why) {
  Options o;
  if (!line.arguments.empty()) {
    why = "unexpected argument " + line.arguments.front();
    return std::nullopt;
  }
  // A name that main accepts but that has no branch here is ignored without an error, so a new
  // option needs both places.
  for (const auto& [a, v] : line.options) {
    if (a == "namespace") {
      o.nameSpace = v;
    } else if (a == "state-folder") {
      o.stateFolder = v;
    } else if (a == "ack-timeouts") {
      const size_t comma = v.find(',');
      // Without a comma, substr takes the whole text as the first number and the second stays
      // empty, so the pair is refused. "20,500" gives 20 and 500; "1,2,3" fails because "2,3" is
      // not a number.
      const auto first = Number(std::string_view(v).substr(0, comma));
      const auto second =
          comma == std::string::npos ? std::nullopt : Number(std::string_view(v).substr(comma + 1));
      if (!first || !second) {
        why = "--ack-timeouts needs FIRST_MS,SECOND_MS";
        return std::nullopt;
      }
      o.firstTimeoutMs = *first;
      o.secondTimeoutMs = *second;
    } else if (a == "dvbt2-hardware") {
      o.dvbt2Hardware = true;
    } else if (a == "dataset") {
      o.dataset = v;
    }
  }
  // The reason is filled in before the check, so it is also set on success; callers must test the
  // returned optional, not the text. The default user id passes through the same check.
  why = "--namespace: not a valid namespace";
  if (!Kdl::Common::ShmChannel::IsValidNamespace(o.nameSpace)) return std::nullopt;
  return o;
}

// The TV application: the setup is its settings root, the container its front end and the
// setup's host.
class TvApplication : public Kdl::Common::Application, public Kdl::Ta::Dvb::SetupHost {
 public:
  explicit TvApplication(bool dvbt2Hardware) : dvbt2Hardware_(dvbt2Hardware) {
    // Built in the body, when the flag and the container are already initialised, because the
    // setup receives this object as its host and may call back at once.
    setup_ = std::make_unique<Kdl::Ta::Dvb::Setup>(this);
  }
  // The setup ends first, while the container and the overrides it can reach still work.
  // settingsRoot() and setup() dereference the pointer and must not be called after this.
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
  // New threads inherit this mask, so it is set before anything below can start one. A signal that
  // comes during start-up stays pending until sigwait takes it.
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  // Declared before the application so that it is destroyed after it: the setup is given a pointer
  // into this dataset.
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
  // The handler is in place before the router exists, so no request can arrive without a receiver.
  connections->setRequestHandler(&applications);
  {
    Kdl::Common::IpcRouter router(options.nameSpace, *connections);
    connections->setTransport(&router);
    applications.selectApplication(7);
    applications.waitIdle(Sys::kInfinite);

    std::printf("ready %s\n", options.nameSpace.c_str());
    // Output to a pipe is buffered, and a parent process waiting for this line would not see it
    // while sigwait blocks.
    std::fflush(stdout);
    int signal = 0;
    sigwait(&stopSignals, &signal);

    // Pending work finishes while the router is still attached; the pointer is then cleared before
    // the scope destroys the router.
    applications.waitIdle(Sys::kInfinite);
    connections->setTransport(nullptr);
  }
  // The connection manager is not owned here, so it must let go of the local manager before Run
  // returns.
  connections->setRequestHandler(nullptr);
  tv.setup().attachMeasurement(nullptr);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const platform::cli::CommandLine line = platform::cli::Parse(argc, argv,
                                                               {{"namespace", true},
                                                                {"state-folder", true},
                                                                {"ack-timeouts", true},
                                                                {"dvbt2-hardware"},
                                                                {"dataset", true}});
  if (line.help) return platform::cli::Help(kUsage);
  if (!line.error.empty()) return platform::cli::Refuse("settings-host", line.error);
  std::string why;
  const auto options = Parse(line, why);
  if (!options) return platform::cli::Refuse("settings-host", why);
  try {
    return Run(*options);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "settings-host: %s\n", e.what());
    return 1;
  }
}
