#include "PortPolicy.h"

#include <cerrno>

#include "Conversions.h"

std::optional<TParity> ParityFromLetter(char letter) noexcept {
  switch (letter) {
    case 'N': case 'n': return TParity::None;
    case 'O': case 'o': return TParity::Odd;
    case 'E': case 'e': return TParity::Even;
    case 'M': case 'm': return TParity::Mark;
    case 'S': case 's': return TParity::Space;
    default: return std::nullopt;
  }
}

char ParityLetterFromText(std::string_view text) noexcept {
  return text.empty() ? kDefaultParityLetter : text.front();
}

std::optional<TStopBits> StopBitsFromCode(int code) noexcept {
  switch (code) {
    case 0: return TStopBits::One;
    case 1: return TStopBits::OneAndHalf;
    case 2: return TStopBits::Two;
    default: return std::nullopt;
  }
}

bool DataBitsValid(int dataBits) noexcept { return dataBits >= 5 && dataBits <= 8; }

bool BaudRateValid(int baudRate) noexcept { return baudRate > 0; }

int PortErrorCode(int systemError) noexcept {
  switch (systemError) {
    case 0: return kPortFailed;
    case EIO:
    case ENXIO:
    case ENODEV: return kPortLost;
    default: return systemError;
  }
}

TPortOutcome ClassifyPortError(int code) noexcept {
  switch (code) {
    case kPortOk: return TPortOutcome::Data;
    case kPortTimeout: return TPortOutcome::Timeout;
    case kPortLost: return TPortOutcome::Lost;
    default: return TPortOutcome::Error;
  }
}

std::optional<std::uint16_t> UdpPortNumber(std::string_view text) noexcept {
  bool ok = false;
  const std::int32_t value = StrToIntStrict(text, ok);
  if (!ok || value > 65535) return std::nullopt;
  return static_cast<std::uint16_t>(value);
}
