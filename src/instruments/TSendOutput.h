#pragma once

#include <string>
#include <string_view>

class TOVElement;

// The sending step the output instruments share (string sender, push button,
// switch bar): checks the connection and the compiled output channel, hands
// the frame to the channel store of the instrument's host, which passes it to
// every port, and shows the outcome with a send indicator on the instrument.
// GUI thread only.
class TSendOutput {
 public:
  // Indicator kinds: sent, not connected, output invalid.
  enum Outcome { kSent = 1, kNotConnected = 2, kInvalid = 3 };
  static constexpr int kIndicatorHeight = 6;

  // "#" + channel in decimal + type letter + payload + ";".
  static std::string Frame(int channel, char type, std::string_view payload);

  // Sends payload as a frame of the given type to the instrument's output
  // channel and reports the indicator kind it showed. A frame longer than the
  // frame limit is not sent (the device's assembler could not take it) and
  // counts as an invalid output.
  static Outcome Send(TOVElement& instrument, char type, std::string_view payload);
};
