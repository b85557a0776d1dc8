/*
 * Turns the simulator's command-line arguments into a TSimOptions and holds the help text.
 * ParseSimOptions walks the arguments once, in order. An option that takes a value consumes the
 * next argument, and each value is checked against its range before it is kept, so a later
 * occurrence of an option overwrites an earlier one. A script file is read and parsed right here,
 * so a bad script fails the command line itself. The first bad or unknown argument stops parsing,
 * with the message in error.
 */
#include "TSimOptions.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// Accepts a number only if from_chars reads the whole text: "12" parses, while "12x", " 12" or
// "+12" fail. For integer types a value out of the type's range fails too, so "70000" is rejected
// for a 16-bit port.
template <class Number>
bool ParseNumber(const std::string& text, Number& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

// Upper bound on a script file's size, checked before the file is read into memory.
constexpr std::size_t kMaxScriptBytes = 16 * 1024 * 1024;
constexpr double kMinRate = 0.001;
constexpr double kMaxRate = 1e6;
// The same range as kMinRate and kMaxRate, written out for the error message.
constexpr const char* kRateRange = "0.001 to 1000000";

}  // namespace

const char* SimUsage() {
  return "orvana-sim: a device that speaks Orvana's frame protocol\n"
         "\n"
         "  orvana-sim [--pty [--link PATH] | --udp [--host IP] [--local-port N] [--remote-port N]\n"
         "             | --mqtt HOST[:PORT] [--topic-out TOPIC] [--topic-in FILTER]]\n"
         "             [--channel CH:KIND[:AMPLITUDE[:PERIOD]]]... [--rate HZ]\n"
         "             [--echo OFFSET | --no-echo] [--script FILE | --replay FILE] [--loop]\n"
         "             [--burst N [--burst-channel CH]] [--duration SECONDS] [--log-sent]\n"
         "  orvana-sim --mqtt-fleet N [--mqtt HOST[:PORT]] [--rate HZ] [--qos 0|1] [--duration SECONDS]\n"
         "\n"
         "  --pty            serve a pseudo-terminal (default); its device is printed as\n"
         "                   \"DEVICE /dev/pts/N\"; --link makes a symbolic link to it\n"
         "  --udp            serve UDP on 127.0.0.1: bind --local-port (15006), send to\n"
         "                   --remote-port (15005, Orvana's default); 0 binds any free port\n"
         "  --mqtt           publish to --topic-out (orvana/device/sim) at the broker\n"
         "                   HOST:PORT (port 1883) and receive --topic-in (orvana/panel)\n"
         "  --channel        send a signal on a channel: sine, ramp, counter, random\n"
         "                   (amplitude 100, period 5 s) or text (CH:text[:PREFIX])\n"
         "  --rate           samples per second of every channel (10): 0 (none) or\n"
         "                   0.001 to 1000000\n"
         "  --echo           send every received frame back on its channel + OFFSET (100)\n"
         "  --script         replay a file: lines are sent as written, \"wait MS\" pauses,\n"
         "                   \"//\" starts a comment; --loop starts it over\n"
         "  --replay         send a capture file (\"# Orvana capture 1 ...\") block by block\n"
         "                   at its captured times: a datagram or message per block on\n"
         "                   UDP and MQTT, the bytes as they come on a pseudo-terminal;\n"
         "                   --loop starts it over\n"
         "  --burst          after the first received frame, send #CH F1; to #CH F N; as\n"
         "                   fast as the line takes them, so a receiver can count gaps\n"
         "  --duration       stop after this many seconds\n"
         "  --log-sent       print every sample, echo and script line the link took as\n"
         "                   \"TX frame\" (burst frames are only counted)\n"
         "  --mqtt-fleet     N devices (1 to 100000) in this one process, one connection\n"
         "                   each to the broker of --mqtt: device ID publishes\n"
         "                   #(ID mod 1000)F(count); to fleet/ID at --rate (10 Hz), the\n"
         "                   devices spread evenly over each period; --qos of these\n"
         "                   messages (0); prints \"PUBLISHED N ACKNOWLEDGED N BROKEN N\"\n"
         "                   at the end. A broker serving many devices needs as many\n"
         "                   open files (its ulimit -n)\n"
         "\n"
         "Received frames are printed as \"RX frame\"; \"BURST DONE N\" ends a burst.\n";
}

bool ParseSimOptions(const std::vector<std::string>& arguments, TSimOptions& options, std::string& error) {
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& name = arguments[i];
    // Takes the argument after the option and advances i past it, so the loop never treats that
    // value as an option. With no argument left, it sets error.
    const auto value = [&](std::string& text) {
      if (i + 1 >= arguments.size()) {
        error = name + " needs a value";
        return false;
      }
      text = arguments[++i];
      return true;
    };
    // Always returns false, so a branch can end with return bad(text).
    const auto bad = [&](const std::string& text) {
      error = "bad value for " + name + ": " + text;
      return false;
    };
    std::string text;
    // Only records the request; parsing goes on, so a bad argument after --help still fails.
    if (name == "--help" || name == "-h") {
      options.showHelp = true;
    } else if (name == "--pty") {
      options.link = TSimOptions::TLinkKind::Pty;
    } else if (name == "--udp") {
      options.link = TSimOptions::TLinkKind::Udp;
    } else if (name == "--mqtt") {
      options.link = TSimOptions::TLinkKind::Mqtt;
      if (!value(text)) return false;
      // The last colon splits the host from the port: "broker:1884" gives host broker and port
      // 1884, and "broker" leaves the port as it was. ":1884" fails on the empty host, and port 0
      // is rejected.
      const std::size_t colon = text.rfind(':');
      options.mqttHost = text.substr(0, colon);
      if (colon != std::string::npos) {
        const std::string port = text.substr(colon + 1);
        if (!ParseNumber(port, options.mqttPort) || options.mqttPort == 0) return bad(text);
      }
      if (options.mqttHost.empty()) return bad(text);
    } else if (name == "--topic-out") {
      if (!value(options.topicOut)) return false;
    } else if (name == "--topic-in") {
      if (!value(options.topicIn)) return false;
    } else if (name == "--no-echo") {
      options.echoOffset.reset();
    } else if (name == "--loop") {
      options.loopScript = true;
    } else if (name == "--log-sent") {
      options.logSent = true;
    } else if (name == "--link") {
      if (!value(options.symlinkPath)) return false;
    } else if (name == "--host") {
      if (!value(options.host)) return false;
    } else if (name == "--local-port" || name == "--remote-port") {
      // Port 0 is accepted here; as the local port it binds any free port.
      if (!value(text)) return false;
      std::uint16_t port = 0;
      if (!ParseNumber(text, port)) return bad(text);
      (name == "--local-port" ? options.localPort : options.remotePort) = port;
    } else if (name == "--channel") {
      if (!value(text)) return false;
      auto channel = TSimChannel::Parse(text);
      if (!channel) return bad(text);
      options.channels.push_back(std::move(*channel));
    } else if (name == "--rate") {
      if (!value(text)) return false;
      // from_chars may read "inf" or "nan". Neither passes the range test below, because NaN fails
      // every comparison and infinity is above kMaxRate.
      double number = 0;
      // 0 sends no samples; other rates from one sample in 1000 s up to a
      // million a second, so the period between samples is a sane duration.
      if (!ParseNumber(text, number) || !(number == 0 || (number >= kMinRate && number <= kMaxRate)))
        return bad(text + " (0 or " + kRateRange + " samples per second)");
      options.rate = number;
    } else if (name == "--duration") {
      if (!value(text)) return false;
      double number = 0;
      // isfinite is tested because from_chars accepts "inf" and "nan". A duration of 0 means
      // running until stopped.
      if (!ParseNumber(text, number) || !std::isfinite(number) || number < 0 || number > 1e6) return bad(text);
      options.duration = number;
    } else if (name == "--mqtt-fleet") {
      if (!value(text)) return false;
      // 1 to 100000, the same bound as TSimMqttFleet::kMaxDevices.
      if (!ParseNumber(text, options.fleetDevices) || options.fleetDevices < 1 || options.fleetDevices > 100000)
        return bad(text + " (1 to 100000 devices)");
    } else if (name == "--qos") {
      if (!value(text)) return false;
      // Only 0 and 1 pass, the two levels the fleet settings describe.
      if (!ParseNumber(text, options.qos) || (options.qos != 0 && options.qos != 1)) return bad(text);
    } else if (name == "--echo") {
      if (!value(text)) return false;
      int offset = 0;
      if (!ParseNumber(text, offset) || offset < -999 || offset > 999) return bad(text);
      options.echoOffset = offset;
    } else if (name == "--burst") {
      if (!value(text)) return false;
      // Any unsigned 64-bit count is accepted, 0 included; a minus sign fails to parse.
      if (!ParseNumber(text, options.burstCount)) return bad(text);
    } else if (name == "--burst-channel") {
      if (!value(text)) return false;
      if (!ParseNumber(text, options.burstChannel) || options.burstChannel < 1 || options.burstChannel > 999)
        return bad(text);
    } else if (name == "--replay") {
      // Only the path is kept here; unlike a script, the capture is not opened while parsing.
      if (!value(options.replayPath)) return false;
    } else if (name == "--script") {
      if (!value(text)) return false;
      // The error_code overloads keep filesystem failures from throwing, so only the results below
      // decide.
      std::error_code ignored;
      std::ifstream file(text, std::ios::binary);
      std::ostringstream content;
      // A missing path, anything other than a regular file, or a file above kMaxScriptBytes fails
      // before the contents are copied. file_size reports an error as the largest value, so an
      // error also fails the size test.
      if (!std::filesystem::is_regular_file(text, ignored) ||
          std::filesystem::file_size(text, ignored) > kMaxScriptBytes || !file || !(content << file.rdbuf())) {
        error = "cannot read script " + text;
        return false;
      }
      TSimScript script;
      std::string scriptError;
      if (!script.Parse(content.view(), scriptError)) {
        error = text + ": " + scriptError;
        return false;
      }
      // Replaces any script from an earlier --script.
      options.script = std::move(script);
    } else {
      error = "unknown option " + name;
      return false;
    }
  }
  // Every argument was used without error; options not given keep the defaults from TSimOptions.
  return true;
}
