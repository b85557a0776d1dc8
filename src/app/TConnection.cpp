#include "app/TConnection.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include "app/TCons.h"
#include "app/TStatusDisplay.h"
#include "app/TTerm.h"
#include "app/TTerminalSheet.h"
#include "core/DebugLog.h"
#include "core/TTerminal.h"
#include "ports/TOVPort.h"
#include "workspace/Recalculation.h"
#include "workspace/TRunSheet.h"

TConnection::TConnection(QWidget* window, const TParts& parts)
    : QObject(window), FWindow(window), FParts(parts), FRefreshTimer(new QTimer(this)), FWaitLoop(new QTimer(this)) {
  setObjectName(QStringLiteral("Connection"));
  FRefreshTimer->setObjectName(QStringLiteral("RefreshTimer"));
  FRefreshTimer->setInterval(kRefreshInterval);
  connect(FRefreshTimer, &QTimer::timeout, this, &TConnection::RefreshChanged);
  FWaitLoop->setObjectName(QStringLiteral("WaitLoop"));
  FWaitLoop->setInterval(kWaitLoopInterval);
  connect(FWaitLoop, &QTimer::timeout, this, &TConnection::WaitLoopRound);
}

bool TConnection::IsConnected() const { return FParts.terminal.IsConnected(); }

void TConnection::Connect() {
  DebugLog("Terminal.Connect");
  if (FParts.terminal.IsConnected()) return;
  if (OnConnecting) OnConnecting();
  FParts.status.ShowConnecting();
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  const bool connected = TOVPort::ConnectAll();
  FParts.terminal.SetConnected(connected);
  UpdateStatusFrames();
  if (connected) {
    TOVPort::StartAll();
    StartInstruments();
    FParts.status.ShowConnected();
    FWaitLoop->start();
  } else {
    StopInstruments();
    FParts.status.ShowDisconnected();
    // Once per attempt, and never waiting for the user.
    if (!TOVPort::LastConnectFailure().empty()) ShowPortMessage(QString::fromStdString(TOVPort::LastConnectFailure()));
  }
}

void TConnection::WaitLoopRound() {
  if (!FParts.terminal.IsConnected()) {
    FWaitLoop->stop();
    return;
  }
  FlushViews();
  if (TOVPort::AnyPortLost()) Disconnect();
}

// The views show what the receive side produced since the last round; each
// is rebuilt at most once per round and only when something changed.
void TConnection::FlushViews() {
  if (FParts.term.Active()) FParts.term.Flush();
  FParts.cons.Flush();
  FParts.terminalSheet.ShowDropped(TOVPort::TotalDroppedDatagrams());
}

void TConnection::UpdateStatusFrames() {
  FParts.term.UpdateStatusFrame(FParts.terminal.IsConnected());
  FParts.cons.UpdateStatusFrame(FParts.terminal.IsConnected());
}

void TConnection::ShowPortMessage(const QString& text) {
  if (!FPortMessage) {
    FPortMessage = new QMessageBox(QMessageBox::Warning, QStringLiteral("Orvana"), text, QMessageBox::Ok, FWindow);
    FPortMessage->setObjectName(QStringLiteral("PortMessage"));
    FPortMessage->setAttribute(Qt::WA_DeleteOnClose);
    FPortMessage->setWindowModality(Qt::NonModal);
  } else {
    FPortMessage->setText(text);
  }
  FPortMessage->show();
}

void TConnection::Disconnect() {
  DebugLog("TTerminal.Disconnect");
  if (!FParts.terminal.IsConnected()) return;
  FWaitLoop->stop();
  TOVPort::DisconnectAll();
  FParts.terminal.SetConnected(false);
  StopInstruments();
  RefreshChanged();
  FlushViews();
  FParts.status.ShowDisconnected();
  UpdateStatusFrames();
}

void TConnection::StartInstruments() {
  FRefreshTimer->start();
  FParts.recalc.StartInstruments(FParts.runSheet.SheetList());
}

void TConnection::StopInstruments() {
  FRefreshTimer->stop();
  FParts.recalc.StopInstruments(FParts.runSheet.SheetList());
}

void TConnection::RefreshChanged() {
  FParts.recalc.RefreshChanged();
  FParts.status.Blink();
}
