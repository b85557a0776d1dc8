/*
 * Holds the MQTT port's stateless rules: the default port and a random client id, checks for
 * topics and ports, the failure a CONNACK code means and whether it ends the retries, the doubling
 * wait between attempts, and the failure text shown to the user.
 */
#include "ports/MqttPolicy.h"

#include "ports/PortText.h"

#include <algorithm>
#include <random>

int MqttDefaultPort(bool tls) noexcept { return tls ? kMqttDefaultTlsPort : kMqttDefaultPort; }

std::string MqttDefaultClientId() {
  static constexpr char kDigits[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device device;
  // sizeof counts the closing NUL, so the highest index is size - 2 and all 36 letters and digits
  // can be picked.
  std::uniform_int_distribution<std::size_t> pick(0, sizeof kDigits - 2);
  std::string id = "orvana-";
  // Each of the six characters is drawn straight from random_device.
  for (int i = 0; i < 6; ++i) id += kDigits[pick(device)];
  return id;
}

namespace {

constexpr std::size_t kMaxTopicBytes = 65535;

bool TopicValid(std::string_view topic, bool wildcards) noexcept {
  if (topic.empty() || topic.size() > kMaxTopicBytes) return false;
  if (topic.find('\0') != std::string_view::npos) return false;
  std::size_t start = 0;
  for (;;) {
    // A missing '/' gives npos, which is clamped to the end, so the last level is the rest of the
    // topic. Empty levels, as in "a//b", "/a" or "a/", pass.
    const std::size_t end = std::min(topic.find('/', start), topic.size());
    const std::string_view level = topic.substr(start, end - start);
    const bool hasPlus = level.find('+') != std::string_view::npos;
    const bool hasHash = level.find('#') != std::string_view::npos;
    if (hasPlus || hasHash) {
      // A wildcard must be the whole level: "a/+/c" and "a/#" pass, while "a+/b" and "a/#/b" fail.
      // Without wildcards, any '+' or '#' fails the topic.
      if (!wildcards || level.size() != 1) return false;
      if (hasHash && end != topic.size()) return false;  // "#" only as the last level
    }
    if (end == topic.size()) return true;
    start = end + 1;
  }
}

}  // namespace

bool MqttTopicFilterValid(std::string_view filter) noexcept { return TopicValid(filter, true); }

bool MqttTopicValid(std::string_view topic) noexcept { return TopicValid(topic, false); }

bool MqttPortValid(int port) noexcept { return port >= 1 && port <= 65535; }

// Any code other than 0, 4 and 5, even one outside the standard range, counts as Refused.
TMqttFailure MqttFailureFromConnack(int code) noexcept {
  switch (code) {
    case 0:
      return TMqttFailure::None;
    case 4:  // bad user name or password
    case 5:  // not authorised
      return TMqttFailure::BadCredentials;
    default:
      return TMqttFailure::Refused;
  }
}

// UnknownHost, Unreachable, Tls and Lost are not final, so they lead to another attempt.
bool MqttFailureIsFinal(TMqttFailure failure) noexcept {
  return failure == TMqttFailure::BadSetting || failure == TMqttFailure::BadCredentials ||
         failure == TMqttFailure::Refused;
}

// The wait doubles once per failure after the first and stops at the cap, so large counts cannot
// overflow. 1 failure gives 500 ms, 2 give 1000 ms, 4 give 4000 ms, and 5 or more give 8000 ms.
// Zero or negative counts give 500 ms.
std::chrono::milliseconds MqttBackoff(int failedAttempts) noexcept {
  std::chrono::milliseconds wait = kMqttFirstBackoff;
  for (int i = 1; i < failedAttempts && wait < kMqttMaxBackoff; ++i) wait *= 2;
  return std::min(wait, kMqttMaxBackoff);
}

// None gives an empty text even when a detail is passed.
std::string MqttFailureText(TMqttFailure failure, std::string_view broker, std::string_view detail) {
  std::string text;
  switch (failure) {
    case TMqttFailure::None:
      return std::string();
    case TMqttFailure::BadSetting:
      text = PortText(QCoreApplication::translate("MqttPolicy",
                                                  "Die MQTT-Einstellungen von „%1“ sind ungültig (Broker, Port 1 bis "
                                                  "65535, Client-ID, Themen oder CA-Datei, die eine lesbare "
                                                  "gewöhnliche Datei sein muss)."),
                      broker);
      break;
    case TMqttFailure::UnknownHost:
      text = PortText(QCoreApplication::translate("MqttPolicy",
                                                  "Der Broker „%1“ ist unbekannt: der Rechnername lässt sich nicht "
                                                  "auflösen. Stimmt der Name?"),
                      broker);
      break;
    case TMqttFailure::Unreachable:
      text = PortText(
          QCoreApplication::translate(
              "MqttPolicy", "Der Broker „%1“ ist nicht erreichbar. Läuft der Broker, und stimmen Adresse und Port?"),
          broker);
      break;
    case TMqttFailure::Refused:
      text =
          PortText(QCoreApplication::translate("MqttPolicy", "Der Broker „%1“ hat die Verbindung abgelehnt."), broker);
      break;
    case TMqttFailure::BadCredentials:
      text = PortText(QCoreApplication::translate("MqttPolicy",
                                                  "Der Broker „%1“ hat die Anmeldung abgelehnt: Benutzername oder "
                                                  "Passwort sind falsch, oder der Benutzer darf sich nicht anmelden."),
                      broker);
      break;
    case TMqttFailure::Tls:
      text = PortText(QCoreApplication::translate("MqttPolicy",
                                                  "Die verschlüsselte Verbindung (TLS) zum Broker „%1“ ist "
                                                  "gescheitert. Spricht der Broker auf diesem Port TLS, und passt die "
                                                  "CA-Datei zu seinem Zertifikat?"),
                      broker);
      break;
    case TMqttFailure::Lost:
      text = PortText(QCoreApplication::translate("MqttPolicy", "Die Verbindung zum Broker „%1“ ist abgebrochen."),
                      broker);
      break;
  }
  // With Lost, broker "host:1883" and detail "timeout", the text ends in " (timeout)".
  if (!detail.empty()) text += " (" + std::string(detail) + ")";
  return text;
}
