/*
 * Tests the pure rules that ports apply to their settings: parity letters and stored parity text,
 * stop-bit codes, data-bit and baud-rate limits, the sorting of system errors into lost, error,
 * data and timeout, UDP port-number parsing, and the default device a new serial port takes. Most
 * tests run a table of cases through one function and compare each result, with the case printed
 * on failure.
 */
#include <gtest/gtest.h>

#include <cerrno>

#include "ports/PortPolicy.h"

// Upper and lower case give the same parity; any other letter, a space or the zero byte gives no
// value at all rather than a default.
TEST(PortPolicyTest, ParityLetters) {
  struct Case {
    char letter;
    std::optional<TParity> parity;
  };
  const Case cases[] = {
      {'N', TParity::None}, {'n', TParity::None}, {'O', TParity::Odd},  {'o', TParity::Odd},   {'E', TParity::Even},
      {'e', TParity::Even}, {'M', TParity::Mark}, {'m', TParity::Mark}, {'S', TParity::Space}, {'s', TParity::Space},
      {'X', std::nullopt},  {' ', std::nullopt},  {'\0', std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "letter code " << int(c.letter));
    EXPECT_EQ(ParityFromLetter(c.letter), c.parity);
  }
}

// The stored text's first character is kept as written, case included, so "odd" gives 'o'; only
// empty text falls back to 'N', which then reads as no parity.
TEST(PortPolicyTest, StoredParityTextTakesItsFirstLetterAndEmptyMeansNone) {
  EXPECT_EQ(ParityLetterFromText("E"), 'E');
  EXPECT_EQ(ParityLetterFromText("odd"), 'o');
  EXPECT_EQ(ParityLetterFromText(""), 'N');
  EXPECT_EQ(ParityFromLetter(ParityLetterFromText("")), TParity::None);
}

// Codes 0, 1 and 2 are the only stop-bit codes; data bits are valid from 5 to 8; a baud rate only
// has to be positive.
TEST(PortPolicyTest, StopBitCodesAndLineLimits) {
  EXPECT_EQ(StopBitsFromCode(0), TStopBits::One);
  EXPECT_EQ(StopBitsFromCode(1), TStopBits::OneAndHalf);
  EXPECT_EQ(StopBitsFromCode(2), TStopBits::Two);
  EXPECT_EQ(StopBitsFromCode(3), std::nullopt);
  EXPECT_EQ(StopBitsFromCode(-1), std::nullopt);
  EXPECT_FALSE(DataBitsValid(4));
  EXPECT_TRUE(DataBitsValid(5));
  EXPECT_TRUE(DataBitsValid(8));
  EXPECT_FALSE(DataBitsValid(9));
  EXPECT_FALSE(BaudRateValid(0));
  EXPECT_FALSE(BaudRateValid(-9600));
  EXPECT_TRUE(BaudRateValid(250000));  // not a standard rate, still allowed
}

// EIO, ENXIO and ENODEV all collapse to kPortLost and count as a vanished device; other errno
// values pass through unchanged as errors, and errno 0 becomes kPortFailed, also an error.
TEST(PortPolicyTest, VanishedDeviceErrorsAreLostOthersAreMessages) {
  struct Case {
    int systemError;
    int code;
    TPortOutcome outcome;
  };
  const Case cases[] = {
      {EIO, kPortLost, TPortOutcome::Lost},    {ENXIO, kPortLost, TPortOutcome::Lost},
      {ENODEV, kPortLost, TPortOutcome::Lost}, {ENOENT, ENOENT, TPortOutcome::Error},
      {EACCES, EACCES, TPortOutcome::Error},   {EBUSY, EBUSY, TPortOutcome::Error},
      {0, kPortFailed, TPortOutcome::Error},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "errno " << c.systemError);
    EXPECT_EQ(PortErrorCode(c.systemError), c.code);
    EXPECT_EQ(ClassifyPortError(PortErrorCode(c.systemError)), c.outcome);
  }
  EXPECT_EQ(ClassifyPortError(kPortOk), TPortOutcome::Data);
  EXPECT_EQ(ClassifyPortError(kPortTimeout), TPortOutcome::Timeout);
}

// Only plain decimal digits within 0 to 65535 parse: a leading space, a sign, trailing letters,
// empty text or a number too large for any integer give no value.
TEST(PortPolicyTest, UdpPortNumbers) {
  struct Case {
    const char* text;
    std::optional<std::uint16_t> number;
  };
  const Case cases[] = {
      {"15005", 15005},
      {"0", 0},
      {"65535", 65535},
      {"65536", std::nullopt},
      {"", std::nullopt},
      {"-1", std::nullopt},
      {"15x", std::nullopt},
      {" 15005", std::nullopt},
      {"99999999999999999999", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(UdpPortNumber(c.text), c.number);
  }
}

// In these cases, empty entries are skipped and /dev/ttyS devices are passed over for the first
// other entry in list order, so ttyACM0 beats a later ttyUSB0; with nothing else present the name
// is /dev/ttyUSB0.
TEST(PortPolicyTest, ANewSerialPortTakesTheFirstDevicePresent) {
  const struct {
    const char* present;
    const char* name;
  } cases[] = {
      {"", "/dev/ttyUSB0"},
      {"/dev/ttyUSB1", "/dev/ttyUSB1"},
      {"/dev/ttyS0,/dev/ttyS1,/dev/ttyACM0,/dev/ttyUSB0", "/dev/ttyACM0"},
      {"/dev/ttyS4,/dev/ttyS5", "/dev/ttyUSB0"},
      {",,/dev/ttyAMA0,", "/dev/ttyAMA0"},
      {"/dev/ttyS0,/dev/serial/by-id/usb-Board_123-if00", "/dev/serial/by-id/usb-Board_123-if00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.present);
    EXPECT_EQ(NewSerialPortName(c.present), c.name);
  }
}
