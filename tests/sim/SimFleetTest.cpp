// The simulator's fleet at a broker of the test's own (127.0.0.1 only).
#include <gtest/gtest.h>

#include <atomic>
#include <charconv>
#include <map>
#include <string>
#include <vector>

#include "MqttTestSupport.h"
#include "TSimMqttFleet.h"
#include "TSimOptions.h"

// Every device's messages arrive once each and in order, on its own topic's
// channel, counting from 1; QoS 1 leaves nothing unacknowledged.
TEST(SimMqttFleet, EveryDevicePublishesItsCountInTurn) {
  // A broker of the test's own; when Start fails, Error gives the reason.
  TestBroker broker;
  ASSERT_TRUE(broker.Start()) << broker.Error();
  TestClient panel(broker.Port());
  ASSERT_TRUE(panel.Connected());
  // Through the wildcard, the panel takes every device's topic under fleet/.
  ASSERT_TRUE(panel.Subscribe("fleet/#"));
  constexpr int kDevices = 20;
  TSimMqttFleet fleet({.host = "127.0.0.1", .port = broker.Port(), .devices = kDevices, .rate = 40, .qos = 1});
  std::string error;
  ASSERT_TRUE(fleet.Open(error)) << error;
  std::map<int, std::uint64_t> hooked;
  // Keeps each device's last published count, to compare with what the panel received.
  fleet.SetPublishHook([&](int device, std::uint64_t n, TSimMqttFleet::Clock::time_point) { hooked[device] = n; });
  const std::atomic<bool> stop{false};
  // stop stays false, so the run ends by its 0.5 second duration.
  fleet.Run(stop, 0.5);
  EXPECT_EQ(fleet.Broken(), 0);
  EXPECT_GE(fleet.Published(), 300u);  // 20 devices at 40 Hz for 0.5 s, allowing for a busy machine
  // With QoS 1, every publish must have been acknowledged.
  EXPECT_EQ(fleet.Acknowledged(), fleet.Published());

  // Asks for as many messages as were published.
  const std::vector<std::string> received = panel.Received(fleet.Published());
  ASSERT_EQ(received.size(), fleet.Published());
  std::map<int, std::uint64_t> last;
  for (const std::string& frame : received) {
    SCOPED_TRACE(frame);
    // A frame reads #<channel>F<count>;, so #7F12; is the twelfth message of channel 7.
    ASSERT_TRUE(frame.size() > 4 && frame.front() == '#' && frame.back() == ';');
    const std::size_t f = frame.find('F');
    ASSERT_NE(f, std::string::npos);
    int channel = 0;
    std::uint64_t n = 0;
    // The channel is parsed from after the '#' up to the 'F', and the count from after the 'F' up
    // to the ';'.
    ASSERT_EQ(std::from_chars(frame.data() + 1, frame.data() + f, channel).ec, std::errc());
    ASSERT_EQ(std::from_chars(frame.data() + f + 1, frame.data() + frame.size() - 1, n).ec, std::errc());
    ASSERT_GE(channel, 1);
    ASSERT_LE(channel, kDevices);
    // last[channel] starts at 0, so each channel must begin at 1 and rise by one.
    EXPECT_EQ(n, last[channel] + 1);
    last[channel] = n;
  }
  EXPECT_EQ(last, hooked);
  // The devices took turns: none is more than one message ahead of another.
  for (const auto& [device, n] : last) EXPECT_LE(last.begin()->second - n, 1u) << device;
}

TEST(SimMqttFleet, OptionsAreReadOrRefused) {
  TSimOptions options;
  std::string error;
  ASSERT_TRUE(ParseSimOptions({"--mqtt-fleet", "1000", "--mqtt", "127.0.0.1:18830", "--qos", "1", "--rate", "10"},
                              options, error))
      << error;
  // The port comes from the host:port argument of --mqtt.
  EXPECT_EQ(options.fleetDevices, 1000);
  EXPECT_EQ(options.qos, 1);
  EXPECT_EQ(options.mqttPort, 18830);
  const struct {
    std::vector<std::string> arguments;
    const char* message;
  } bad[] = {
      {{"--mqtt-fleet", "0"}, "bad value for --mqtt-fleet: 0 (1 to 100000 devices)"},
      {{"--mqtt-fleet", "100001"}, "bad value for --mqtt-fleet: 100001 (1 to 100000 devices)"},
      {{"--qos", "2"}, "bad value for --qos: 2"},
  };
  for (const auto& c : bad) {
    SCOPED_TRACE(c.message);
    // A fresh options object for each case, so a refused argument is judged alone.
    TSimOptions ignored;
    EXPECT_FALSE(ParseSimOptions(c.arguments, ignored, error));
    EXPECT_EQ(error, c.message);
  }
  // A fleet with a rate of 0 fails to open.
  TSimMqttFleet none({.devices = 10, .rate = 0});
  EXPECT_FALSE(none.Open(error));
}
