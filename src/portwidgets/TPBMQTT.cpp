#include "portwidgets/TPBMQTT.h"

#include <QLabel>
#include <QTimer>

#include "ports/TMQTTPort.h"

TPBMQTT::TPBMQTT(QWidget* area, TMQTTPort& port)
    : TPortBox(area, port, QStringLiteral("MQTT-Broker"), QStringLiteral("44x12_MQTT")), FMqttPort(port) {
  FStateLabel = new QLabel(this);
  FStateLabel->setObjectName(QStringLiteral("MqttState"));
  FStateLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
  FStateLabel->move(200, 5);
  FStateTimer = new QTimer(this);
  FStateTimer->setInterval(kStatePeriodMs);
  connect(FStateTimer, &QTimer::timeout, this, &TPBMQTT::UpdateState);
  UpdateInfo();
}

void TPBMQTT::UpdateInfo() {
  const auto text = [](const std::string& s) { return QString::fromStdString(s); };
  InfoLabel()->setText(text(FMqttPort.Host()) + QStringLiteral(":") + QString::number(FMqttPort.Port()) +
                       QStringLiteral(" | ") + text(FMqttPort.TopicIn()) + QStringLiteral(" → ") +
                       text(FMqttPort.TopicOut()) + QStringLiteral(" |"));
  InfoLabel()->adjustSize();
  UpdateState();
}

void TPBMQTT::UpdateState() {
  const QString state = QString::fromStdString(FMqttPort.StateText());
  if (FStateLabel->text() == state) return;
  FStateLabel->setText(state);
  FStateLabel->setToolTip(QString::fromStdString(FMqttPort.LastFailureText()));
  FStateLabel->adjustSize();
  FStateLabel->move(std::max(width() - FStateLabel->width() - 6, 120), 5);
}

void TPBMQTT::showEvent(QShowEvent* event) {
  TPortBox::showEvent(event);
  UpdateState();
  FStateTimer->start();
}

void TPBMQTT::hideEvent(QHideEvent* event) {
  FStateTimer->stop();
  TPortBox::hideEvent(event);
}
