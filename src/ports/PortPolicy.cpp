/*
 * Turns stored line settings and device error numbers into typed settings, port codes and
 * receive-loop outcomes, and turns codes into German user texts translated through Qt. The serial
 * and UDP classes check settings with these functions before touching a device. They map a failed
 * call's errno through PortErrorCode, and the receive loops branch on ClassifyPortError.
 * OpenFailureText and WaitingText word a failed open and a wait for a lost device, and
 * NewSerialPortName picks a default from the comma list TBlockSerial::SerialPortNames builds. No
 * function keeps state.
 */
#include "ports/PortPolicy.h"

#include <cerrno>

#include "core/Conversions.h"
#include "ports/PortText.h"

// Both cases map to one setting; any other letter gives nullopt, which TBlockSerial::Open reports
// as kPortBadSetting.
std::optional<TParity> ParityFromLetter(char letter) noexcept {
  switch (letter) {
    case 'N':
    case 'n':
      return TParity::None;
    case 'O':
    case 'o':
      return TParity::Odd;
    case 'E':
    case 'e':
      return TParity::Even;
    case 'M':
    case 'm':
      return TParity::Mark;
    case 'S':
    case 's':
      return TParity::Space;
    default:
      return std::nullopt;
  }
}

// Only the first character counts, so "Even" reads as 'E' and "x" as 'x', which ParityFromLetter
// then rejects.
char ParityLetterFromText(std::string_view text) noexcept { return text.empty() ? kDefaultParityLetter : text.front(); }

std::optional<TStopBits> StopBitsFromCode(int code) noexcept {
  switch (code) {
    case 0:
      return TStopBits::One;
    case 1:
      return TStopBits::OneAndHalf;
    case 2:
      return TStopBits::Two;
    default:
      return std::nullopt;
  }
}

bool DataBitsValid(int dataBits) noexcept { return dataBits >= 5 && dataBits <= 8; }

bool BaudRateValid(int baudRate) noexcept { return baudRate > 0; }

// Folding the three "device gone" numbers into one code lets ClassifyPortError detect a loss by a
// single value. ENXIO becomes kPortLost and EBUSY stays EBUSY. A 0 becomes kPortFailed, so a
// failure never reads as kPortOk.
int PortErrorCode(int systemError) noexcept {
  switch (systemError) {
    case 0:
      return kPortFailed;
    case EIO:
    case ENXIO:
    case ENODEV:
      return kPortLost;
    default:
      return systemError;
  }
}

// Every other code, system number or port code alike, counts as Error.
TPortOutcome ClassifyPortError(int code) noexcept {
  switch (code) {
    case kPortOk:
      return TPortOutcome::Data;
    case kPortTimeout:
      return TPortOutcome::Timeout;
    case kPortLost:
      return TPortOutcome::Lost;
    default:
      return TPortOutcome::Error;
  }
}

// "8080" gives 8080; "70000" and any text StrToIntStrict does not accept as a whole give nullopt.
std::optional<std::uint16_t> UdpPortNumber(std::string_view text) noexcept {
  bool ok = false;
  const std::int32_t value = StrToIntStrict(text, ok);
  if (!ok || value > 65535) return std::nullopt;
  return static_cast<std::uint16_t>(value);
}

// ENOENT and kPortLost share one message. For EACCES or EPERM, the owner group and the usermod
// command appear only when group is non-empty. A code without its own case, such as EINVAL, is
// shown by its number.
std::string OpenFailureText(std::string_view device, int code, std::string_view group) {
  switch (code) {
    case ENOENT:
    case kPortLost:
      return PortText(QCoreApplication::translate("PortPolicy",
                                                  "Die Schnittstelle „%1“ gibt es nicht (kein solches Gerät). Ist "
                                                  "das Gerät angeschlossen und der Name richtig?"),
                      device);
    case EACCES:
    case EPERM: {
      if (group.empty())
        return PortText(QCoreApplication::translate("PortPolicy", "Keine Berechtigung für „%1“."), device);
      return PortText(QCoreApplication::translate("PortPolicy",
                                                  "Keine Berechtigung für „%1“. Das Gerät gehört der Gruppe „%2“; "
                                                  "nehmen Sie Ihr Benutzerkonto in diese Gruppe auf (sudo usermod "
                                                  "-aG %2 $USER) und melden Sie sich neu an."),
                      device, group);
    }
    case EBUSY:
      return PortText(QCoreApplication::translate("PortPolicy",
                                                  "Die Schnittstelle „%1“ ist belegt: ein anderes Programm benutzt "
                                                  "sie. Schließen Sie es und verbinden Sie erneut."),
                      device);
    case EADDRINUSE:
      return PortText(QCoreApplication::translate("PortPolicy",
                                                  "Die Adresse „%1“ ist belegt: ein anderes Programm benutzt diesen "
                                                  "UDP-Port. Wählen Sie einen anderen Port oder schließen Sie das "
                                                  "Programm."),
                      device);
    case EADDRNOTAVAIL:
      return PortText(
          QCoreApplication::translate(
              "PortPolicy", "Die Adresse „%1“ gehört nicht zu diesem Rechner. Tragen Sie eine eigene Adresse ein."),
          device);
    case kPortBadSetting:
      return PortText(
          QCoreApplication::translate(
              "PortPolicy", "Die Einstellungen von „%1“ sind ungültig (Baudrate, Datenbit, Parität oder Stoppbit)."),
          device);
    case kPortBadAddress:
      return PortText(QCoreApplication::translate("PortPolicy", "Die Adresse „%1“ ist keine gültige IP-Adresse."),
                      device);
    case kPortBadPortNumber:
      return PortText(
          QCoreApplication::translate("PortPolicy", "Die Portnummer von „%1“ ist ungültig (erlaubt sind 1 bis 65535)."),
          device);
    default:
      return PortText(
          QCoreApplication::translate("PortPolicy", "Die Schnittstelle „%1“ kann nicht geöffnet werden (Fehler %2)."),
          device, std::to_string(code));
  }
}

namespace {

// Short reason for the brackets of WaitingText; it also covers the two network errors, and an
// unmatched code reads as "Fehler" with its number.
std::string WaitCause(int code) {
  switch (code) {
    case kPortLost:
      return PortText(QCoreApplication::translate("PortPolicy", "Verbindung unterbrochen"));
    case ENOENT:
      return PortText(QCoreApplication::translate("PortPolicy", "Gerät nicht vorhanden"));
    case EACCES:
    case EPERM:
      return PortText(QCoreApplication::translate("PortPolicy", "keine Berechtigung"));
    case EBUSY:
      return PortText(QCoreApplication::translate("PortPolicy", "Gerät belegt"));
    case EADDRNOTAVAIL:
      return PortText(QCoreApplication::translate("PortPolicy", "Adresse nicht vorhanden"));
    case ENETUNREACH:
    case ENETDOWN:
      return PortText(QCoreApplication::translate("PortPolicy", "Netz nicht erreichbar"));
    default:
      return PortText(QCoreApplication::translate("PortPolicy", "Fehler %1"), std::to_string(code));
  }
}

}  // namespace

std::string WaitingText(std::string_view device, int code) {
  return PortText(QCoreApplication::translate("PortPolicy", "Warte auf Gerät „%1“ (%2)"), device, WaitCause(code));
}

// Walks the list one comma-separated name at a time, skipping empty ones. The first /dev/ttyUSB or
// /dev/ttyACM name wins at once; otherwise the first name outside /dev/ttyS is kept.
// "/dev/ttyS0,/dev/pts/3,/dev/ttyACM0" gives "/dev/ttyACM0", "/dev/ttyS0,,/dev/pts/3" gives
// "/dev/pts/3", and "/dev/ttyS0" gives the fallback.
std::string NewSerialPortName(std::string_view present) {
  std::string_view first;
  while (!present.empty()) {
    const std::size_t comma = present.find(',');
    const std::string_view name = present.substr(0, comma);
    // For the last name find gives npos, so substr takes the rest and the remainder becomes empty,
    // ending the loop.
    present = comma == std::string_view::npos ? std::string_view() : present.substr(comma + 1);
    if (name.empty()) continue;
    if (name.rfind("/dev/ttyUSB", 0) == 0 || name.rfind("/dev/ttyACM", 0) == 0) return std::string(name);
    if (first.empty() && name.rfind("/dev/ttyS", 0) != 0) first = name;
  }
  return first.empty() ? std::string(kNewSerialFallback) : std::string(first);
}
