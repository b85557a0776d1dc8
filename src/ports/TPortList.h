#pragma once

#include <QObject>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ports/TOVPort.h"
#include "project/TFLProject.h"

class TPasswordSource;
class TPortEvents;
class TTerminal;
class TTerminalSink;

// The ports of a panel, in order: the list owns them, connects all of them or
// none, sends every outgoing frame to all of them and disconnects them; it
// disconnects a port before it deletes it. It becomes its terminal's send
// hook while it exists. Whatever the list does to its ports it announces, so
// that the interface page and its boxes follow; a port knows no list.
//
// The terminal source (the port whose characters the terminal view shows) is
// chosen by position: after every add, removal and move the port at the
// chosen place is the source.
//
// GUI thread only; each connected port's receive thread reads nothing of the
// list.
class TPortList : public QObject {
  Q_OBJECT

 public:
  // terminal is where the receive threads decode; events (may be null) hears
  // of devices that go away and come back, and of messages for the user.
  explicit TPortList(TTerminal& terminal, TPortEvents* events = nullptr);
  // Disconnects and deletes every port, the last first.
  ~TPortList() override;
  TPortList(const TPortList&) = delete;
  TPortList& operator=(const TPortList&) = delete;

  // --- the ports ---
  // Appends the port; the list owns it from now on.
  TOVPort& Add(std::unique_ptr<TOVPort> port);
  template <class T>
  T& Add() {
    return static_cast<T&>(Add(std::make_unique<T>()));
  }
  // Disconnects the port (every port must be disconnected by the caller first
  // where the program works with all of them), takes it out and deletes it.
  // Does nothing for a port not in the list.
  void Remove(TOVPort* port);
  // Every port, the last first.
  void Clear();
  // Puts a port at a place of the list (an undone removal brings it back
  // where it was); a place beyond the end is the end.
  void Move(TOVPort* port, int index);
  // A port's settings were changed (an edit on its page, an undo step).
  void NoteSettingsChanged(TOVPort* port);

  std::size_t Count() const noexcept { return FPorts.size(); }
  bool Empty() const noexcept { return FPorts.empty(); }
  TOVPort* At(std::size_t index) const { return FPorts.at(index).get(); }
  // The place of a port; -1 for one not in the list.
  int IndexOf(const TOVPort* port) const noexcept;
  // The ports in list order.
  std::vector<TOVPort*> Ports() const;
  // The ports in list order with their sections, as a project is saved.
  std::vector<TFLStoredObject> StoredPorts() const;

  // --- all ports at once ---
  // Connects every port in list order; at the first that fails, disconnects
  // all of them again and returns false. An empty list connects.
  bool ConnectAll();
  // Why the last ConnectAll stopped (the failing port's ConnectFailure);
  // empty when it connected.
  const std::string& LastConnectFailure() const noexcept { return FLastConnectFailure; }
  void DisconnectAll();
  void StartAll();
  bool AnyPortLost() const;
  void SendAll(std::string_view frame);
  // The first port in list order that waits for its device; null if none.
  const TOVPort* FirstWaitingPort() const;
  // Reconnections of all ports since their last Connect.
  unsigned long long TotalReconnections() const;
  // Datagrams of foreign hosts dropped by all ports.
  unsigned long long TotalDroppedDatagrams() const;
  // Outgoing frames dropped by all ports.
  unsigned long long TotalDroppedSends() const;

  // Port n (1-based) becomes the terminal source, every other port not; 0
  // clears the flag everywhere. The choice holds for the position (see above).
  void SelectTerminalPort(int n);

  // --- what the ports are given at Connect ---
  TPortLink Link() const;
  TTerminal& Terminal() const noexcept { return FTerminal; }
  // The terminal view's sink (may be null), taken by every later Connect.
  void SetTerminalSink(TTerminalSink* sink) noexcept { FSink = sink; }
  // Where ports that log in get their passwords (may be null), taken by every
  // later Connect; whoever sets it takes it back before it goes.
  void SetPasswordSource(TPasswordSource* source) noexcept { FPasswords = source; }
  TPasswordSource* PasswordSource() const noexcept { return FPasswords; }

 signals:
  // The port joined the list (at the end).
  void Added(TOVPort* port);
  // The port left the list, disconnected; it is deleted when the signal
  // returns.
  void Removed(TOVPort* port);
  // The port took another place.
  void Moved(TOVPort* port);
  void SettingsChanged(TOVPort* port);

 private:
  // Flags the port at the chosen position as the terminal source and every
  // other one not.
  void ApplyTerminalPort();

  TTerminal& FTerminal;
  TPortEvents* FEvents;
  TTerminalSink* FSink = nullptr;
  TPasswordSource* FPasswords = nullptr;
  std::shared_ptr<TPortErrorReporter::TTarget> FMessages;
  std::vector<std::unique_ptr<TOVPort>> FPorts;
  std::string FLastConnectFailure;
  int FTerminalPort = 0;  // the chosen position (1-based); 0 for none
};
