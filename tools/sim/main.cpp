// orvana-sim: a device on a pseudo-terminal or on UDP for trying Orvana
// without hardware. See SimUsage() for the options.
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "TSimMqttFleet.h"
#include "TSimOptions.h"
#include "TSimulator.h"

namespace {

std::atomic<bool> gStop{false};

void RequestStop(int) { gStop.store(true); }

void PrintLine(std::string_view line) {
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

int RunFleet(const TSimOptions& options) {
  TSimMqttFleet fleet({.host = options.mqttHost,
                       .port = options.mqttPort,
                       .devices = options.fleetDevices,
                       .rate = options.rate,
                       .qos = options.qos});
  std::string error;
  if (!fleet.Open(error)) {
    std::fprintf(stderr, "orvana-sim: %s\n", error.c_str());
    return 1;
  }
  PrintLine(fleet.Describe());
  fleet.Run(gStop, options.duration);
  PrintLine("PUBLISHED " + std::to_string(fleet.Published()) + " ACKNOWLEDGED " + std::to_string(fleet.Acknowledged()) +
            " BROKEN " + std::to_string(fleet.Broken()));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  TSimOptions options;
  std::string error;
  if (!ParseSimOptions(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
    std::fprintf(stderr, "orvana-sim: %s\n\n%s", error.c_str(), SimUsage());
    return 2;
  }
  if (options.showHelp) {
    std::fputs(SimUsage(), stdout);
    return 0;
  }
  // Every signal that ends a program from outside ends the run instead, so
  // the pseudo-terminal's link is removed on the way out.
  for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) std::signal(signal, RequestStop);
  std::signal(SIGPIPE, SIG_IGN);
  if (options.fleetDevices > 0) return RunFleet(options);
  TSimulator simulator(std::move(options), PrintLine);
  if (!simulator.Open(error)) {
    std::fprintf(stderr, "orvana-sim: %s\n", error.c_str());
    return 1;
  }
  PrintLine(simulator.Describe());
  simulator.Run(gStop);
  return 0;
}
