#pragma once

#include "portwidgets/TPortBox.h"

class QLabel;
class QTimer;
class TMQTTPort;

// The box of an MQTT port: "MQTT-Broker", the broker and both topics, and
// on the right the state of the connection, read from the port while the box
// is shown (the port's client thread keeps it in atomics).
class TPBMQTT final : public TPortBox {
 public:
  TPBMQTT(QWidget* area, TMQTTPort& port);
  void UpdateInfo() override;
  // Reads the port's state into the state label.
  void UpdateState();

  QLabel* StateLabel() const noexcept { return FStateLabel; }

  static constexpr int kStatePeriodMs = 250;

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  TMQTTPort& FMqttPort;
  QLabel* FStateLabel;
  QTimer* FStateTimer;
};
