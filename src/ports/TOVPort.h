#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/Lists.h"
#include "ports/TPortBoxLink.h"
#include "project/TFLObject.h"
#include "project/TFLProject.h"

class TFLSet;
class TPortBoxHost;
class TTerminal;
class TTerminalSink;

enum class TPortKind { Serial = 1, Udp = 2 };

// A communication port, and the port list: every port joins the list when it
// is created and leaves it when it is destroyed. The program works with all
// ports at once: it connects all of them or none, sends every outgoing frame
// to all of them and disconnects all of them.
//
// Ports, the list and the class-level settings are used on the GUI thread
// only. Each connected port runs one receive thread that decodes into the
// attached TTerminal and reads nothing of its port but the terminal-source
// flag.
//
// Each kind stores its settings in a project-file section of its own
// (DeclareSection of TComPort and TUDPPort); reading a section creates a port.
class TOVPort : public TFLObject {
 public:
  TOVPort(const TOVPort&) = delete;
  TOVPort& operator=(const TOVPort&) = delete;
  // Leaves the port list.
  virtual ~TOVPort();

  virtual TPortKind Kind() const noexcept = 0;
  // Opens the device; Connected() tells the outcome. Does nothing when connected.
  virtual void Connect() = 0;
  // Closes the device and ends the receive thread; safe in any state.
  virtual void Disconnect() = 0;
  // Lets the receive thread run (it waits after Connect).
  virtual void StartThread() = 0;
  // The device went away while connected.
  virtual bool IsLost() const { return false; }
  // Sends one frame when connected; otherwise nothing.
  virtual void Send(std::string_view frame) = 0;

  // Datagrams of foreign hosts this port dropped since it was made.
  virtual unsigned long long DroppedDatagrams() const { return 0; }
  // Why the last Connect failed, in words for the user; empty after success.
  const std::string& ConnectFailure() const noexcept { return FConnectFailure; }

  bool Connected() const noexcept { return FConnected; }
  bool TerminalSource() const noexcept { return FTerminalSource.load(std::memory_order_relaxed); }
  void SetTerminalSource(bool value) noexcept { FTerminalSource.store(value, std::memory_order_relaxed); }
  TPortBoxLink* PortBox() const noexcept { return FPortBox.get(); }
  // The project-file section of the port's kind; null while none is declared.
  const TFLSet* Section() const noexcept { return FSection; }

  // The port list -------------------------------------------------------

  // Connects every port in list order; at the first that fails, disconnects
  // all of them again and returns false. An empty list connects.
  static bool ConnectAll();
  // Why the last ConnectAll stopped (the failing port's ConnectFailure);
  // empty when it connected.
  static const std::string& LastConnectFailure() noexcept;
  // Datagrams of foreign hosts dropped by all ports.
  static unsigned long long TotalDroppedDatagrams();
  static void DisconnectAll();
  static void StartAll();
  static bool AnyPortLost();
  static void SendAll(std::string_view frame);
  // Destroys every port, last to first.
  static void DeleteAllPorts();
  // Port n (1-based) becomes the terminal source, every other port not;
  // 0 clears the flag everywhere. The choice holds for the position: when
  // ports are added, removed, loaded or all deleted, whichever port is then
  // at position n becomes the source.
  static void SelectTerminalPort(int n);
  static const TPtrList<TOVPort>& Ports() noexcept;
  // The ports in list order with their sections, as a project is saved.
  static std::vector<TFLStoredObject> StoredPorts();

  // Class-level settings ------------------------------------------------

  // The channel store the receive threads decode into and the terminal view's
  // sink (may be null), taken by every later Connect; SendAll becomes the
  // terminal's send hook. Without a terminal, Connect fails.
  static void AttachTerminal(TTerminal& terminal, TTerminalSink* sink);
  // Takes the send hook back and forgets terminal, sink and the terminal
  // source's position.
  static void DetachTerminal();
  static void SetTerminalSink(TTerminalSink* sink) noexcept;
  static TTerminal* Terminal() noexcept;
  static TTerminalSink* TerminalSink() noexcept;
  // The interface page; may be null.
  static void SetPortBoxHost(TPortBoxHost* host) noexcept;
  // Receives "LastError:" messages of the receive threads on the calling
  // thread (the GUI thread), which must run an event loop. See TPortErrorReporter.
  static void SetLastErrorHandler(std::function<void(const std::string& message)> handler);

 protected:
  // Joins the port list.
  TOVPort();

  // For the constructor of a port kind, once its settings are in place.
  void CreatePortBox();
  // For the destructor of a port kind, while it is still whole.
  void FreePortBox() noexcept;
  const std::atomic<bool>* TerminalSourceFlag() const noexcept { return &FTerminalSource; }

  bool FConnected = false;
  std::string FConnectFailure;
  std::unique_ptr<TPortBoxLink> FPortBox;
  const TFLSet* FSection = nullptr;
  std::atomic<bool> FTerminalSource{false};
};
