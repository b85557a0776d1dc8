/*
 * Turns simulator channel descriptions into TSimChannel objects and each sample into a device
 * frame. Parse splits a description at colons, checks the channel number and kind, and fills in
 * defaults for amplitude, period or text prefix. Frame computes a sample from the sample count or
 * the elapsed seconds and hands it to NumberFrame or TextFrame. The random kind draws from a
 * generator seeded with its channel number, so a run repeats its values.
 */
#include "TSimChannel.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <numbers>
#include <utility>
#include <vector>

namespace {

// Always yields one more part than there are colons, empty parts included. "1::" gives "1", "" and
// "", and an empty text gives one empty part.
std::vector<std::string_view> SplitColons(std::string_view text) {
  std::vector<std::string_view> parts;
  while (true) {
    const auto colon = text.find(':');
    parts.push_back(text.substr(0, colon));
    if (colon == std::string_view::npos) return parts;
    text.remove_prefix(colon + 1);
  }
}

// Below this magnitude values are rounded to six decimals (at most 15
// significant digits, within a double's precision); larger ones go out with
// all their digits.
constexpr double kRoundedBelow = 1e9;

// Succeeds only when the whole text is one finite number. "4x" fails on the leftover characters,
// and "inf" or "nan", which from_chars accepts, fail the finiteness check.
bool ParseDouble(std::string_view text, double& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && std::isfinite(value);
}

}  // namespace

// Six decimals at most for ordinary values (a sine does not need more), then
// the shortest text that reads back as the same double: plain digits or an
// exponent, both within the frame grammar, and at most 24 characters for any
// double. Not-a-number and the infinities have no frame form; the infinities
// become the largest finite values.
std::string NumberFrame(int channel, double value) {
  if (std::isnan(value)) value = 0.0;
  value = std::clamp(value, -std::numeric_limits<double>::max(), std::numeric_limits<double>::max());
  // Example: 0.12345678 becomes 0.123457. Values of 1e9 or more keep their full precision.
  if (std::abs(value) < kRoundedBelow) value = std::round(value * 1e6) / 1e6;
  if (value == 0.0) value = 0.0;  // no "-0"
  char number[32];
  const auto result = std::to_chars(number, number + sizeof number, value);
  return "#" + std::to_string(channel) + "F" + std::string(number, result.ptr) + ";";
}

std::string TextFrame(int channel, std::string_view text) {
  std::string frame = "#" + std::to_string(channel) + "S";
  // A semicolon would end the frame early, so it becomes a space, as does every control character.
  // "a;b\n" goes out as "#7Sa b ;".
  for (const char c : text) frame += (c == ';' || static_cast<unsigned char>(c) < 32) ? ' ' : c;
  return frame + ";";
}

std::optional<TSimChannel> TSimChannel::Parse(std::string_view description) {
  const auto parts = SplitColons(description);
  // Two to four parts: the channel, the kind and at most two values. A text channel is narrowed
  // further below.
  if (parts.size() < 2 || parts.size() > 4) return std::nullopt;
  int channel = -1;
  const auto [end, error] = std::from_chars(parts[0].data(), parts[0].data() + parts[0].size(), channel);
  // The channel must be all digits from 1 to 999. "12a" or "0" give no value.
  if (error != std::errc() || end != parts[0].data() + parts[0].size() || channel < 1 || channel > 999)
    return std::nullopt;
  static constexpr std::pair<std::string_view, TKind> kKinds[] = {{"sine", TKind::Sine},
                                                                  {"ramp", TKind::Ramp},
                                                                  {"counter", TKind::Counter},
                                                                  {"random", TKind::Random},
                                                                  {"text", TKind::Text}};
  for (const auto& [name, kind] : kKinds) {
    if (parts[1] != name) continue;
    if (kind == TKind::Text) {
      // A text channel takes at most a prefix. Its amplitude and period are unused and set to 0
      // and 1.
      if (parts.size() > 3) return std::nullopt;
      const std::string prefix = parts.size() == 3 ? std::string(parts[2]) : std::string("Text");
      if (prefix.find(';') != std::string::npos) return std::nullopt;
      return TSimChannel(channel, kind, 0, 1, prefix);
    }
    double amplitude = 100.0;
    double period = 5.0;
    if (parts.size() > 2 && !ParseDouble(parts[2], amplitude)) return std::nullopt;
    // The amplitude may be any finite number, including negative or zero. The period must be above
    // zero because Frame divides by it.
    if (parts.size() > 3 && (!ParseDouble(parts[3], period) || period <= 0)) return std::nullopt;
    return TSimChannel(channel, kind, amplitude, period);
  }
  // Any kind not in the table gives no value.
  return std::nullopt;
}

// A non-positive period from a direct call becomes 1 second, so the divisions in Frame stay
// defined.
TSimChannel::TSimChannel(int channel, TKind kind, double amplitude, double period, std::string prefix)
    : FChannel(channel),
      FKind(kind),
      FAmplitude(amplitude),
      FPeriod(period > 0 ? period : 1.0),
      FPrefix(std::move(prefix)),
      FRandom(static_cast<std::mt19937::result_type>(channel)) {}

std::string TSimChannel::Frame(std::uint64_t n, double seconds) {
  switch (FKind) {
    case TKind::Sine:
      // Example: amplitude 50 and period 4 give 50·sin(π/2) = 50 at 1 second and 0 again at 2
      // seconds.
      return NumberFrame(FChannel, FAmplitude * std::sin(2 * std::numbers::pi * seconds / FPeriod));
    case TKind::Ramp: {
      const double phase = seconds / FPeriod;
      // A sawtooth from 0 up to the amplitude. With period 5 and amplitude 100, at 7 s the phase
      // is 1.4, its fraction 0.4, and the value 40.
      return NumberFrame(FChannel, FAmplitude * (phase - std::floor(phase)));
    }
    case TKind::Counter:
      return NumberFrame(FChannel, static_cast<double>(n));
    case TKind::Random:
      // A zero amplitude sends 0 without drawing. Otherwise a negative amplitude draws from
      // amplitude..0 and a positive one from 0..amplitude.
      if (FAmplitude == 0) return NumberFrame(FChannel, 0);
      return NumberFrame(FChannel, std::uniform_real_distribution<double>(std::min(0.0, FAmplitude),
                                                                          std::max(0.0, FAmplitude))(FRandom));
    case TKind::Text:
      // Example: prefix "Messung" at sample 3 gives "#25SMessung 3;" on channel 25.
      return TextFrame(FChannel, FPrefix + " " + std::to_string(n));
  }
  // Reached only for a kind outside the switch, giving an empty frame.
  return {};
}
