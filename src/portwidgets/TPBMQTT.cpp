/*
 * Shows an MQTT port's broker address and both topics as the box summary, and polls the client's
 * state every kStatePeriodMs only while the box is visible. Showing the box refreshes the state at
 * once and starts the timer; hiding stops it.
 */
#include "portwidgets/TPBMQTT.h"

#include <QLabel>
#include <QTimer>

#include "ports/TMQTTPort.h"

TPBMQTT::TPBMQTT(QWidget* area, TMQTTPort& port)
    : TPortBox(area, port, tr("MQTT-Broker"), QStringLiteral("44x12_MQTT")), FMqttPort(port) {
  FStateTimer = new QTimer(this);
  FStateTimer->setInterval(kStatePeriodMs);
  connect(FStateTimer, &QTimer::timeout, this, &TPBMQTT::UpdateState);
  UpdateInfo();
}

void TPBMQTT::UpdateInfo() {
  const auto text = [](const std::string& s) { return QString::fromStdString(s); };
  ShowInfo(text(FMqttPort.Host()) + QStringLiteral(":") + QString::number(FMqttPort.Port()) + QStringLiteral(" | ") +
           text(FMqttPort.TopicIn()) + QStringLiteral(" → ") + text(FMqttPort.TopicOut()) + QStringLiteral(" |"));
  // Ending with UpdateState means a settings change also refreshes the state line at once.
  UpdateState();
}

QString TPBMQTT::StateText() const { return QString::fromStdString(FMqttPort.StateText()); }

QString TPBMQTT::StateTip() const { return QString::fromStdString(FMqttPort.LastFailureText()); }

void TPBMQTT::showEvent(QShowEvent* event) {
  TPortBox::showEvent(event);
  UpdateState();
  FStateTimer->start();
}

void TPBMQTT::hideEvent(QHideEvent* event) {
  FStateTimer->stop();
  TPortBox::hideEvent(event);
}
