#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "TSimChannel.h"
#include "TSimScript.h"

// Everything the simulator is told on its command line.
struct TSimOptions {
  enum class TLinkKind { Pty, Udp, Mqtt };

  TLinkKind link = TLinkKind::Pty;
  std::string symlinkPath;             // --link: fixed name for the pseudo-terminal
  std::string host = "127.0.0.1";      // --host: UDP address of both ends
  std::uint16_t localPort = 15006;     // --local-port
  std::uint16_t remotePort = 15005;    // --remote-port: where Orvana listens
  std::string mqttHost = "127.0.0.1";  // --mqtt HOST[:PORT]: the broker
  std::uint16_t mqttPort = 1883;
  std::string topicOut = "orvana/device/sim";  // --topic-out: where the simulator publishes
  std::string topicIn = "orvana/panel";        // --topic-in: what it subscribes to
  std::vector<TSimChannel> channels;
  double rate = 10.0;                   // --rate: samples per second of every channel
  std::optional<int> echoOffset = 100;  // --echo N / --no-echo
  std::optional<TSimScript> script;     // --script FILE
  std::string replayPath;               // --replay FILE: a capture to send with its timing
  bool loopScript = false;              // --loop: the script or the capture starts over
  std::uint64_t burstCount = 0;         // --burst N
  int burstChannel = 1;                 // --burst-channel
  double duration = 0;                  // --duration seconds; 0 runs until stopped
  bool logSent = false;                 // --log-sent: report "TX frame" for every line sent but the burst
  int fleetDevices = 0;                 // --mqtt-fleet N: N devices at the broker instead of one
  int qos = 0;                          // --qos: of the fleet's messages
  bool showHelp = false;
};

// Reads the arguments after the program name; false with a message on a bad one.
bool ParseSimOptions(const std::vector<std::string>& arguments, TSimOptions& options, std::string& error);

// The text printed by --help.
const char* SimUsage();
