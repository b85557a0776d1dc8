/*
 * Decodes one "#…;" frame into the channel store and notifies the instruments that read that
 * channel, or the console for channel 0. The other methods register, unregister and reset
 * instruments per channel, and Send passes frames on only while connected.
 */
#include "core/TTerminal.h"

#include "core/Conversions.h"
#include "core/DebugLog.h"

TTerminal::TTerminal() { ResetChannels(); }

bool TTerminal::DecodeCommand(std::string_view frame) {
  DebugLog("Decoder:Instruction=", frame);
  const std::size_t len = frame.size();
  if (len < 2 || frame.front() != '#' || frame.back() != ';') return false;

  // The type letter stands at position 3, 4 or 5 (1-based), after one to three
  // channel digits; the first "F" or "S" found in that order wins. It never is
  // the final ";", so it lies inside the frame.
  std::size_t typeIndex = 0;
  // Example: "#12F3.5;" has len 8; at i=2 the character is '2', and at i=3 it is 'F', so typeIndex
  // becomes 3. The i + 1 < len bound keeps the final ";" out of the search.
  for (std::size_t i = 2; i <= 4 && i + 1 < len; ++i) {
    if (frame[i] == 'F' || frame[i] == 'S') {
      typeIndex = i;
      break;
    }
  }
  if (typeIndex == 0) return false;

  // One to three digits, so no overflow: the same as StrToIntStrict.
  int channel = 0;
  // The unsigned subtraction turns any character below '0' into a huge value, so the single test
  // rejects non-digits on both sides of the digit range.
  for (std::size_t i = 1; i < typeIndex; ++i) {
    const unsigned digit = static_cast<unsigned char>(frame[i]) - static_cast<unsigned>('0');
    if (digit > 9) return false;
    channel = channel * 10 + static_cast<int>(digit);
  }
  DebugLog("Kanal=", channel);

  // The console gets the type letter and payload without the "#", the digits or the ";". With no
  // console, or an inactive one, the frame counts as not forwarded.
  if (channel == 0) {
    TConsoleSink* console = FConsole.load(std::memory_order_acquire);
    if (console == nullptr || !console->IsActive()) return false;
    console->Write(frame.substr(typeIndex, len - 1 - typeIndex));
    return true;
  }

  TKanal& kanal = FChannelArray[static_cast<std::size_t>(channel)];
  // The payload lies between the type letter and the ";". For "#12F3.5;" this is start 4, length
  // 8-2-3=3, so the payload is "3.5".
  const std::string_view payload = frame.substr(typeIndex + 1, len - 2 - typeIndex);
  bool forwarded = false;
  if (frame[typeIndex] == 'F') {
    bool ok = false;
    const double value = StrToFloatAny(payload, ok);
    if (!ok) return false;
    kanal.FValue.store(value, std::memory_order_relaxed);
    DebugLog("Kanal=", channel, " Wert=", value);
    // forwarded becomes true only if at least one dependent exists; a value that nobody reads
    // returns false.
    for (TChannelDependent* dependent : kanal.FDependents) {
      dependent->Calculate(*this);
      forwarded = true;
    }
  } else {
    kanal.FText.assign(payload);
    DebugLog("Stringeingang:", payload);
    for (TChannelDependent* dependent : kanal.FDependents) {
      dependent->UpdateText(*this);
      forwarded = true;
    }
  }
  return forwarded;
}

void TTerminal::Send(std::string_view frame) {
  DebugLog("Send \"", frame, "\"");
  if (IsConnected() && FSendHook) FSendHook(frame);
}

void TTerminal::AddDependent(int channel, TChannelDependent* instrument) {
  FChannelArray[static_cast<std::size_t>(channel)].AddDependent(instrument);
}

void TTerminal::AddOutput(int channel, TChannelDependent* instrument) {
  FChannelArray[static_cast<std::size_t>(channel)].AddOutput(instrument);
}

void TTerminal::ClearDependents() {
  for (TKanal& kanal : FChannelArray) kanal.FDependents.clear();
}

void TTerminal::ClearOutputs() {
  for (TKanal& kanal : FChannelArray) kanal.FOutputs.clear();
}

void TTerminal::RemoveInstrument(const TChannelDependent* instrument) {
  for (TKanal& kanal : FChannelArray) kanal.Remove(instrument);
}

void TTerminal::ResetChannels() {
  // Texts and output lists are left unchanged.
  for (TKanal& kanal : FChannelArray) {
    kanal.FValue.store(0.0, std::memory_order_relaxed);
    kanal.FDependents.clear();
  }
}
