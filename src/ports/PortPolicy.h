#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Decisions of the port layer that need no device: line settings from the
// letters and codes a port stores, the meaning of an error code, and the
// checks on the texts a UDP port is configured with. The platform classes
// TBlockSerial and TUDPBlockSocket translate the results into device calls.

enum class TParity { None, Odd, Even, Mark, Space };
enum class TStopBits { One, OneAndHalf, Two };

// The letter an empty "parity" text stands for: no parity.
inline constexpr char kDefaultParityLetter = 'N';

// N none, O odd, E even, M mark, S space, in either case; any other letter has
// no setting and makes the connect fail.
std::optional<TParity> ParityFromLetter(char letter) noexcept;
// The letter a stored parity text stands for: its first character, or
// kDefaultParityLetter for an empty text.
char ParityLetterFromText(std::string_view text) noexcept;
// Stop-bit code: 0 one, 1 one and a half, 2 two; other codes have no setting.
std::optional<TStopBits> StopBitsFromCode(int code) noexcept;
// Data bits the line can carry: 5 to 8.
bool DataBitsValid(int dataBits) noexcept;
// Any positive rate; whether the system accepts it is up to the driver.
bool BaudRateValid(int baudRate) noexcept;

// Error codes of a serial or UDP device call, as the receive threads keep them
// and as "LastError:" shows them. Codes below kFirstPortCode are the system's
// own error numbers.
inline constexpr int kPortOk = 0;
// The device vanished while open (a pulled USB adapter, a closed pseudo-terminal).
inline constexpr int kPortLost = 5;
inline constexpr int kFirstPortCode = 9990;
inline constexpr int kPortBadSetting = 9990;     // a setting with no line equivalent
inline constexpr int kPortBadAddress = 9991;     // an address text that is no IP address
inline constexpr int kPortBadPortNumber = 9992;  // a UDP port text that is no port number
inline constexpr int kPortBacklogFull = 9993;    // a frame dropped: the device takes no more
inline constexpr int kPortNotOpen = 9994;
inline constexpr int kPortForeignSender = 9995;  // a datagram of another host, dropped
inline constexpr int kPortFailed = 9996;         // a failure the system gave no number for
inline constexpr int kPortTimeout = 9997;        // nothing arrived within the time-out

// What a device call's outcome means to the receive loop.
enum class TPortOutcome { Data, Timeout, Error, Lost };

// The code of a failed call from the system's error number: the numbers that
// mean "the device is gone" (EIO, ENXIO, ENODEV) all become kPortLost, 0
// (no number known) becomes kPortFailed, every other number stays itself.
int PortErrorCode(int systemError) noexcept;
TPortOutcome ClassifyPortError(int code) noexcept;

// The name a new serial port gets: of the serial devices present (device
// paths separated by commas, as TBlockSerial::SerialPortNames gives them) the
// first USB adapter (/dev/ttyUSB…, /dev/ttyACM…), else the first other device
// but the built-in UARTs /dev/ttyS… (a PC lists them whether or not anything
// is wired to them), else kNewSerialFallback.
inline constexpr const char* kNewSerialFallback = "/dev/ttyUSB0";
std::string NewSerialPortName(std::string_view present);

// Why a port could not be opened, in words the user can act on. device is
// the port's name or address; group the owner group of the device file, used
// when access was denied (empty when unknown).
std::string OpenFailureText(std::string_view device, int code, std::string_view group);

// What a port waiting for its device shows: "Warte auf Gerät" with the
// device's name and, in brackets, why it is missing (the code of the loss or
// of the last failed attempt to open it again).
std::string WaitingText(std::string_view device, int code);

// A UDP port number as text: digits only, 0 to 65535 (0 lets the system pick a
// local port; a remote port must not be 0).
std::optional<std::uint16_t> UdpPortNumber(std::string_view text) noexcept;
