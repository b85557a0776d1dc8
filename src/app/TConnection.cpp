#include "app/TConnection.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <algorithm>

#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include "app/NonModalMessage.h"
#include "app/TCons.h"
#include "app/TStatusDisplay.h"
#include "app/TTerm.h"
#include "app/TTerminalSheet.h"
#include "app/TWriteConsent.h"
#include "core/DebugLog.h"
#include "core/TTerminal.h"
#include "instruments/TOVElement.h"
#include "ports/TOVPort.h"
#include "ports/TPortList.h"
#include "ports/TUDPPort.h"
#include "portwidgets/TInterfaceSheet.h"
#include "portwidgets/TPortBox.h"
#include "workspace/Recalculation.h"
#include "workspace/TDisplayCycle.h"
#include "workspace/TRunSheet.h"
#include "workspace/TSheet.h"

TConnection::TConnection(QWidget* window, const TParts& parts)
    : QObject(window), FWindow(window), FParts(parts), FWaitLoop(new QTimer(this)) {
  setObjectName(QStringLiteral("Connection"));
  FParts.cycle.Timer()->setObjectName(QStringLiteral("RefreshTimer"));
  connect(FParts.cycle.Timer(), &QTimer::timeout, this, &TConnection::RefreshChanged);
  FWaitLoop->setObjectName(QStringLiteral("WaitLoop"));
  connect(FWaitLoop, &QTimer::timeout, this, &TConnection::WaitLoopRound);
}

bool TConnection::IsConnected() const { return FParts.terminal.IsConnected(); }

void TConnection::Connect() {
  DebugLog("Terminal.Connect");
  if (FParts.terminal.IsConnected()) return;
  if (OnConnecting) OnConnecting();
  // Asked before anything connects, so that no device waits for the answer.
  FParts.status.SetNotice(FParts.consent.Decide(Writers(), FParts.projectFile).join(QLatin1Char('\n')));
  FParts.status.ShowConnecting();
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  // Before the ports connect: one that waits for its device from the start
  // counts as away while the instruments start.
  FParts.recalc.BeginConnection();
  const bool connected = FParts.ports.ConnectAll();
  FParts.terminal.SetConnected(connected);
  UpdateStatusFrames();
  if (connected) {
    // The instruments first (a recorder starts its file), then the receive
    // threads: a value a device sends at once finds everything ready.
    StartInstruments();
    FParts.ports.StartAll();
    FParts.status.ShowConnected();
    ShowPortStates();
    FLastRound = QDeadlineTimer::current().deadline();
    PaceWaitLoop();
  } else {
    StopInstruments();
    FParts.status.SetNotice({});
    FParts.status.ShowDisconnected();
    // Once per attempt, and never waiting for the user.
    if (!FParts.ports.LastConnectFailure().empty())
      ShowPortMessage(QString::fromStdString(FParts.ports.LastConnectFailure()));
  }
}

void TConnection::WaitLoopRound() {
  if (!FParts.terminal.IsConnected()) {
    FWaitLoop->stop();
    return;
  }
  FLastRound = QDeadlineTimer::current().deadline();
  FlushViews();
  if (FParts.ports.AnyPortLost()) {
    Disconnect();
    return;
  }
  ShowPortStates();
  // A view shown since the last round gets its quick rounds from the next.
  PaceWaitLoop();
}

bool TConnection::ViewShown() const {
  return FParts.terminalSheet.isVisible() || FParts.cons.Shown() || FParts.interfaceSheet.isVisible();
}

void TConnection::PaceWaitLoop() {
  if (!ViewShown())
    FWaitLoop->stop();
  else if (!FWaitLoop->isActive())
    FWaitLoop->start(kWaitLoopInterval);
}

// While connected the status display follows the ports: yellow "Warte auf
// Gerät …" while one waits for its device (the tooltip names the device and
// the cause), else yellow "Keine Daten seit N s" while one is silent (the
// tooltip names its device), lime "Verbunden" otherwise. The terminal's status
// line and the port boxes count the reconnections since "Verbinden".
void TConnection::ShowPortStates() {
  const TOVPort* waiting = FParts.ports.FirstWaitingPort();
  const QString text = waiting != nullptr ? QString::fromStdString(waiting->WaitingText()) : QString();
  const TOVPort* silent = nullptr;
  std::int64_t silentSeconds = 0;
  bool allSilent = !FParts.ports.Ports().empty();
  for (const TOVPort* port : FParts.ports.Ports()) {
    const std::int64_t seconds = port->SilentSeconds();
    allSilent = allSilent && seconds > 0;
    if (seconds > 0 && silent == nullptr) {
      silent = port;
      silentSeconds = seconds;
    }
  }
  ShowSilenceGap(allSilent);
  const QString caption = waiting != nullptr || silent == nullptr ? QString() : SilenceCaption(silentSeconds);
  // The why changes with every second of silence, so the caption follows.
  const QString why = waiting != nullptr  ? text
                      : silent != nullptr ? QString::fromStdString(silent->SilenceText())
                                          : QString();
  if (why != FParts.status.Waiting()) {
    if (waiting != nullptr)
      FParts.status.ShowWaiting(text, QString::fromStdString(waiting->WaitingCaption()));
    else if (silent != nullptr)
      FParts.status.ShowWaiting(why, caption);
    else
      FParts.status.ShowConnected();
  }
  FParts.terminalSheet.ShowConnectionState(FParts.ports.TotalReconnections(), text);
  if (FParts.interfaceSheet.isVisible()) FParts.interfaceSheet.UpdateStates();
}

void TConnection::ShowSilenceGap(bool allSilent) {
  if (allSilent == FAllSilent) return;
  FAllSilent = allSilent;
  FParts.recalc.NoteSilence(allSilent);
  TRecalculation::ShowSilence(FParts.runSheet.SheetList(), allSilent);
}

// The views show what the receive side produced since the last round; each
// is rebuilt at most once per round and only when something changed.
void TConnection::FlushViews() {
  if (FParts.term.Active()) FParts.term.Flush();
  FParts.cons.Flush();
  UpdateDroppedCount();
}

void TConnection::UpdateDroppedCount() {
  // Only a UDP port drops datagrams of foreign hosts.
  const auto ports = FParts.ports.Ports();
  const bool udp =
      std::any_of(ports.begin(), ports.end(), [](const TOVPort* p) { return p->KindCode() == TUDPPort::kKindCode; });
  FParts.terminalSheet.ShowDropped(udp, FParts.ports.TotalDroppedDatagrams(),
                                     FParts.ports.TotalDroppedSends());
}

void TConnection::UpdateStatusFrames() {
  FParts.term.UpdateStatusFrame(FParts.terminal.IsConnected());
  FParts.cons.UpdateStatusFrame(FParts.terminal.IsConnected());
}

void TConnection::ShowPortMessage(const QString& text) {
  ShowNonModalMessage(FPortMessage, FWindow, QMessageBox::Warning, QStringLiteral("PortMessage"), text);
}

void TConnection::Disconnect() {
  DebugLog("TTerminal.Disconnect");
  if (!FParts.terminal.IsConnected()) return;
  FWaitLoop->stop();
  ShowSilenceGap(false);
  FParts.ports.DisconnectAll();
  FParts.terminal.SetConnected(false);
  StopInstruments();
  RefreshChanged();
  FlushViews();
  FParts.status.SetNotice({});
  FParts.status.ShowDisconnected();
  FParts.interfaceSheet.UpdateStates();
  UpdateStatusFrames();
}

std::vector<TTargetWriter*> TConnection::Writers() const {
  std::vector<TTargetWriter*> writers;
  for (TSheet* sheet : FParts.runSheet.SheetList())
    for (TOVElement* element : sheet->ElementList())
      if (auto* writer = dynamic_cast<TTargetWriter*>(element)) writers.push_back(writer);
  // A port that writes a file of its own is asked the same way.
  for (TOVPort* port : FParts.ports.Ports())
    if (auto* writer = dynamic_cast<TTargetWriter*>(port)) writers.push_back(writer);
  return writers;
}

void TConnection::StartInstruments() {
  FParts.cycle.Start();
  FParts.recalc.StartInstruments(FParts.runSheet.SheetList());
}

void TConnection::StopInstruments() {
  FParts.cycle.Stop();
  FParts.recalc.StopInstruments(FParts.runSheet.SheetList());
}

void TConnection::RefreshChanged() {
  FParts.recalc.RefreshChanged();
  // The blink keeps its 400 ms whatever the cycle.
  if (FParts.cycle.AliveDue()) FParts.status.Blink();
  // Without a quick view the wait loop's rounds ride on the cycle; half a
  // cycle of leeway, so that a tick a little early does not skip a round.
  if (FParts.terminal.IsConnected() && !FWaitLoop->isActive() &&
      QDeadlineTimer::current().deadline() - FLastRound >= kQuietWaitLoopInterval - FParts.cycle.Interval() / 2)
    WaitLoopRound();
}
