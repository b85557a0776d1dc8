#pragma once

#include "portwidgets/TPortBox.h"

class QTimer;
class TMQTTPort;

// The box of an MQTT port: "MQTT-Broker", the broker and both topics, and
// in the box's state line the state of the client ("verbunden (1× neu)",
// "Warte auf Broker (Versuch 5) …"), read from the port while the box is
// shown (the port's client thread keeps it in atomics).
class TPBMQTT final : public TPortBox {
  Q_OBJECT

 public:
  TPBMQTT(QWidget* area, TMQTTPort& port);
  void UpdateInfo() override;

  static constexpr int kStatePeriodMs = 250;

 protected:
  QString StateText() const override;
  // Why the last attempt failed.
  QString StateTip() const override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  TMQTTPort& FMqttPort;
  QTimer* FStateTimer;
};
