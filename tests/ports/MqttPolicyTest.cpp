/*
 * Checks the MQTT policy helpers that need no broker. It covers which strings pass as topic
 * filters and as publish topics, the reconnect backoff schedule, how CONNACK return codes map to
 * failure kinds, which kinds stop retrying, and the exact German text of one failure message.
 */
#include <gtest/gtest.h>

#include "ports/MqttPolicy.h"

using namespace std::chrono_literals;

TEST(MqttPolicyTest, TopicsAndFilters) {
  struct Case {
    const char* topic;
    bool filter;
    bool topicOk;
  };
  // Wildcards make a valid filter but never a publish topic. Empty levels ("a//b", "/") pass both
  // checks. An empty string, "#" that is not the last level, or a wildcard sharing its level with
  // other characters fails both.
  const Case cases[] = {
      {"orvana/device/#", true, false},
      {"#", true, false},
      {"+/frames", true, false},
      {"a/+/b", true, false},
      {"a/b", true, true},
      {"a//b", true, true},
      {"", false, false},
      {"a/#/b", false, false},
      {"a/b#", false, false},
      {"a+/b", false, false},
      {"a/+b", false, false},
      {"/", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.topic);
    EXPECT_EQ(MqttTopicFilterValid(c.topic), c.filter);
    EXPECT_EQ(MqttTopicValid(c.topic), c.topicOk);
  }
  // The length is given explicitly so the embedded zero byte reaches the check and is refused.
  EXPECT_FALSE(MqttTopicFilterValid(std::string_view("a\0b", 3)));
  // 65536 bytes is one more than an MQTT string length field can hold.
  EXPECT_FALSE(MqttTopicValid(std::string(65536, 'a')));
}

TEST(MqttPolicyTest, BackoffDoublesUpToItsLimit) {
  // Attempt n waits 500 ms · 2^(n−1): for attempt 4 that is 500·8 = 4000 ms. From attempt 5 on the
  // wait stays at 8000 ms, even for a huge attempt count.
  EXPECT_EQ(MqttBackoff(1), 500ms);
  EXPECT_EQ(MqttBackoff(2), 1000ms);
  EXPECT_EQ(MqttBackoff(4), 4000ms);
  EXPECT_EQ(MqttBackoff(5), 8000ms);
  EXPECT_EQ(MqttBackoff(1000000), 8000ms);
}

TEST(MqttPolicyTest, OnlyRefusalsAreFinal) {
  EXPECT_EQ(MqttFailureFromConnack(0), TMqttFailure::None);
  EXPECT_EQ(MqttFailureFromConnack(4), TMqttFailure::BadCredentials);
  EXPECT_EQ(MqttFailureFromConnack(5), TMqttFailure::BadCredentials);
  EXPECT_EQ(MqttFailureFromConnack(2), TMqttFailure::Refused);
  // Login and settings failures end retrying; network and TLS failures are retried.
  for (TMqttFailure f : {TMqttFailure::BadCredentials, TMqttFailure::Refused, TMqttFailure::BadSetting})
    EXPECT_TRUE(MqttFailureIsFinal(f));
  for (TMqttFailure f : {TMqttFailure::Unreachable, TMqttFailure::UnknownHost, TMqttFailure::Tls, TMqttFailure::Lost})
    EXPECT_FALSE(MqttFailureIsFinal(f));
  EXPECT_EQ(MqttFailureText(TMqttFailure::Unreachable, "h:1", "Connection refused"),
            "Der Broker \u201Eh:1\u201C ist nicht erreichbar. Läuft der Broker, und stimmen Adresse und Port? "
            "(Connection refused)");
}
