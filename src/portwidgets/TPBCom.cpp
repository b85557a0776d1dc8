/*
 * Shows a serial port's name and baud rate as the box summary, filled at construction and again
 * whenever UpdateInfo is called.
 */
#include "portwidgets/TPBCom.h"

#include <QLabel>

#include "ports/TComPort.h"

TPBCom::TPBCom(QWidget* area, TComPort& port)
    : TPortBox(area, port, tr("Serielle Schnittstelle"), QStringLiteral("44x12_COM")), FComPort(port) {
  UpdateInfo();
}

void TPBCom::UpdateInfo() {
  ShowInfo(QString::fromStdString(FComPort.PortName()) + QStringLiteral(" | ") + QString::number(FComPort.BaudRate()) +
           QStringLiteral(" |"));
}
