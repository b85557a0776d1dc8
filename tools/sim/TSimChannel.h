#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>

// One simulated signal the device sends on a channel: a sine, a ramp, a
// counter, random numbers or a counting text. Frame(n, seconds) builds the
// frame of the n-th sample (n counts from 1) taken `seconds` after the start.
class TSimChannel {
 public:
  enum class TKind { Sine, Ramp, Counter, Random, Text };

  // Reads "CHANNEL:KIND[:AMPLITUDE[:PERIOD]]" (for text "CHANNEL:text[:PREFIX]"),
  // e.g. "1:sine:50:4" or "25:text:Messung". No value on a bad description.
  static std::optional<TSimChannel> Parse(std::string_view description);

  TSimChannel(int channel, TKind kind, double amplitude = 100.0, double period = 5.0, std::string prefix = "Text");

  int Channel() const noexcept { return FChannel; }
  TKind Kind() const noexcept { return FKind; }

  std::string Frame(std::uint64_t n, double seconds);

 private:
  int FChannel;
  TKind FKind;
  double FAmplitude;
  double FPeriod;  // seconds, > 0
  std::string FPrefix;
  std::mt19937 FRandom;
};

// "#12F3.5;" for a number (point as decimal mark, at most six decimals, no
// trailing zeros) and "#12SText;" for a text.
std::string NumberFrame(int channel, double value);
std::string TextFrame(int channel, std::string_view text);
