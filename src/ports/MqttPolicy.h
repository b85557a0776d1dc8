#pragma once

#include <QtGlobal>

#include <chrono>
#include <string>
#include <string_view>

// Decisions of the MQTT port that need no broker: which settings are usable,
// what a failed attempt means and how it reads for the user, how long to wait
// before the next attempt. TMQTTThread applies them to the client library.

inline constexpr int kMqttDefaultPort = 1883;
inline constexpr int kMqttDefaultTlsPort = 8883;

// Why an attempt to reach the broker failed.
enum class TMqttFailure {
  None,
  BadSetting,      // host, port, client id or a topic that no broker would take
  UnknownHost,     // the broker's name does not resolve
  Unreachable,     // no connection: refused, no route, no answer in time
  Refused,         // the broker answered and refused (protocol, client id, busy)
  BadCredentials,  // the broker refused the user name or password
  Tls,             // the encrypted connection could not be set up
  Lost,            // an established connection ended
};

// The standard port for plain or encrypted connections.
int MqttDefaultPort(bool tls) noexcept;
// "orvana-" followed by six random lower-case letters and digits.
std::string MqttDefaultClientId();

// A topic filter to subscribe to: levels separated by "/", "+" only as a
// whole level, "#" only as the whole last level; not empty, no NUL, at most
// 65535 bytes.
bool MqttTopicFilterValid(std::string_view filter) noexcept;
// A topic to publish to: as a filter, but without wildcards.
bool MqttTopicValid(std::string_view topic) noexcept;
// A broker port: 1 to 65535.
bool MqttPortValid(int port) noexcept;

// The failure a CONNACK return code (MQTT 3.1.1) stands for: 4 and 5 are the
// broker's refusal of the credentials, every other code a refusal.
TMqttFailure MqttFailureFromConnack(int code) noexcept;
// Whether another attempt can help: not after the broker refused the
// credentials or the client, nor with settings that cannot work.
bool MqttFailureIsFinal(TMqttFailure failure) noexcept;

// The wait before attempt n + 1 after n failed attempts (n >= 1): 500 ms,
// doubled per failure, at most kMqttMaxBackoff.
inline constexpr std::chrono::milliseconds kMqttFirstBackoff{500};
inline constexpr std::chrono::milliseconds kMqttMaxBackoff{8000};
std::chrono::milliseconds MqttBackoff(int failedAttempts) noexcept;

// The detail of a BadSetting failure whose CA file cannot be taken.
inline constexpr const char* kCaFileNotUsable =
    QT_TRANSLATE_NOOP("MqttPolicy", "die CA-Datei ist keine lesbare gewöhnliche Datei");

// The failure in words the user can act on. broker is "host:port"; detail
// is the library's or the system's own words, added in brackets when not empty.
std::string MqttFailureText(TMqttFailure failure, std::string_view broker, std::string_view detail);
