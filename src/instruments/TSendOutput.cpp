/*
 * Builds an output frame and sends it through the instrument's host terminal once the connection,
 * the compiled output channel and the frame length allow it.
 */
#include "instruments/TSendOutput.h"

#include "core/TTerminal.h"
#include "instruments/TInstrumentHost.h"
#include "instruments/TOVElement.h"
#include "services/TAnim.h"

// For channel 3, type 'S' and payload "ab" the frame is "#3Sab;".
std::string TSendOutput::Frame(int channel, char type, std::string_view payload) {
  std::string frame = "#" + std::to_string(channel);
  frame += type;
  frame += payload;
  frame += ';';
  return frame;
}

TSendOutput::Outcome TSendOutput::Send(TOVElement& instrument, char type, std::string_view payload) {
  TTerminal& terminal = instrument.Host().Terminal();
  Outcome outcome = kSent;
  std::string frame;
  if (!terminal.IsConnected()) {
    outcome = kNotConnected;
  } else if (!instrument.Compiled()) {
    outcome = kInvalid;
  } else {
    frame = Frame(instrument.OutChannel(), type, payload);
    if (frame.size() > TTerminal::kMaxFrameLength) outcome = kInvalid;
  }
  // The indicator is made for every outcome, so a refused send shows as well; only kSent reaches
  // the terminal.
  new TAnim(&instrument, instrument.width(), kIndicatorHeight, outcome);
  if (outcome == kSent) terminal.Send(frame);
  return outcome;
}
