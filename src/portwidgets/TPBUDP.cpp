#include "portwidgets/TPBUDP.h"

#include <QLabel>

#include "ports/TUDPPort.h"

TPBUDP::TPBUDP(QWidget* area, TUDPPort& port)
    : TPortBox(area, port, tr("IP/UDP Socket"), QStringLiteral("44x12_UDP")), FUdpPort(port) {
  UpdateInfo();
}

void TPBUDP::UpdateInfo() {
  const auto text = [](const std::string& s) { return QString::fromStdString(s); };
  ShowInfo(text(FUdpPort.LocalIp()) + QStringLiteral(" /") + text(FUdpPort.LocalPort()) + QStringLiteral(" | ") +
           text(FUdpPort.ClientIp()) + QStringLiteral(" /") + text(FUdpPort.ClientPort()) + QStringLiteral(" |"));
}
