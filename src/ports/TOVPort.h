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
class TReceiveThread;
class TTerminal;
class TTerminalSink;

enum class TPortKind { Serial = 1, Udp = 2, Mqtt = 3 };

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
// Connecting, disconnecting, starting the receive thread and sending are the
// same for every kind and live here: Connect makes the kind's receive thread
// (TReceiveThread), which opens the device on itself and reports the outcome;
// Send queues the frame for that thread; Disconnect stops and destroys it.
//
// A port kind supplies only what differs, through the protected extension
// points below: its settings and their project-file section (a static
// DeclareSection, by convention), MakeThread (its receive thread, made from
// the settings as they are at Connect; the thread decides what counts as a
// lost device and whether a failed first open is waited for), FailureText
// (why its device did not open, in words for the user), DeviceName (for the
// waiting text), and optionally ThreadEnded (to keep counters of a thread that
// is about to go). Keeping the connection across a lost device (Reconnect)
// is done here and in TReceiveThread for every kind. Its constructor sets FSection and then
// calls CreatePortBox; its destructor calls Disconnect and then FreePortBox,
// while the kind is still whole.
class TOVPort : public TFLObject {
 public:
  TOVPort(const TOVPort&) = delete;
  TOVPort& operator=(const TOVPort&) = delete;
  // Leaves the port list.
  virtual ~TOVPort();

  virtual TPortKind Kind() const noexcept = 0;
  // The five operations below are the same for every kind and are not
  // overridden by one; they are virtual only so that a stand-in without a
  // device can take a port's place in the list.
  //
  // Opens the device on a new receive thread, which then waits for
  // StartThread; Connected() tells the outcome, ConnectFailure() why it
  // failed. Does nothing when connected.
  virtual void Connect();
  // Ends the receive thread, which closes the device; safe in any state.
  virtual void Disconnect();
  // Lets the receive thread run (it waits after Connect).
  virtual void StartThread();
  // The device went away while the terminal counts as connected.
  virtual bool IsLost() const;
  // Sends one frame when connected; otherwise nothing.
  virtual void Send(std::string_view frame);

  // Keep the connection when the device goes away: wait for it and take it up
  // again (project key "reconnect", on by default). Without it a lost device
  // makes IsLost true, which disconnects every port. Takes effect at the next
  // Connect.
  bool Reconnect() const noexcept { return FReconnect; }
  void SetReconnect(bool reconnect) noexcept { FReconnect = reconnect; }
  // Connected, and the device is away: the port waits for it.
  virtual bool Waiting() const noexcept;
  // How often the device came back since the last Connect; kept after
  // Disconnect until the next Connect.
  unsigned long long Reconnections() const noexcept;
  // While Waiting: "Warte auf Gerät" with the device's name and the cause;
  // empty otherwise.
  virtual std::string WaitingText() const;
  // What the status display says while the port waits.
  virtual std::string WaitingCaption() const { return "Warte auf Gerät \u2026"; }

  // Datagrams of foreign hosts this port dropped since it was made.
  virtual unsigned long long DroppedDatagrams() const { return 0; }
  // Outgoing frames this port dropped since it was made because the other
  // side took nothing more (a broker that stopped reading).
  virtual unsigned long long DroppedSends() const { return 0; }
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
  // Outgoing frames dropped by all ports.
  static unsigned long long TotalDroppedSends();
  static void DisconnectAll();
  static void StartAll();
  static bool AnyPortLost();
  // The first port in list order that waits for its device; null if none.
  static const TOVPort* FirstWaitingPort();
  // Reconnections of all ports since their last Connect.
  static unsigned long long TotalReconnections();
  static void SendAll(std::string_view frame);
  // Destroys every port, last to first.
  static void DeleteAllPorts();
  // Puts a port at a place of the list (an undone removal brings it back
  // where it was); the boxes are laid out again.
  static void MovePort(TOVPort* port, int index);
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
  // Runs on a receive thread each time a port's device came back after a gap,
  // before anything of it is decoded (the recorders mark the gap); taken by
  // every later Connect. Empty: nothing runs.
  static void SetResumeHook(std::function<void()> hook);
  // Runs on a receive thread each time a port's device went away and the port
  // begins to wait for it (the charts mark the gap); taken by every later
  // Connect. Empty: nothing runs.
  static void SetWaitHook(std::function<void()> hook);
  // Receives "LastError:" messages of the receive threads on the calling
  // thread (the GUI thread), which must run an event loop. See TPortErrorReporter.
  static void SetLastErrorHandler(std::function<void(const std::string& message)> handler);

 protected:
  // Joins the port list.
  TOVPort();

  // --- What a port kind supplies -------------------------------------------

  // A receive thread for the port's current settings that decodes into
  // terminal and shows its characters in sink (may be null) while
  // TerminalSourceFlag() is up. Not started: Connect opens it.
  virtual std::unique_ptr<TReceiveThread> MakeThread(TTerminal& terminal, TTerminalSink* sink) = 0;
  // Why the thread made by MakeThread could not open the device, in words for
  // the user; called right after the failed open.
  virtual std::string FailureText(const TReceiveThread& thread) const = 0;
  // The thread made by MakeThread has ended and is destroyed next: keep what
  // should outlive it (counters).
  virtual void ThreadEnded(const TReceiveThread& thread) { (void)thread; }
  // The kind's name in trace texts ("ComPort", "UDP").
  virtual const char* TraceName() const noexcept = 0;
  // The device as the user names it, for WaitingText (a device path, an
  // address and port).
  virtual std::string DeviceName() const = 0;

  // --- What the base offers a port kind --------------------------------------

  // For the constructor of a port kind, once its settings are in place.
  void CreatePortBox();
  // For the destructor of a port kind, while it is still whole.
  void FreePortBox() noexcept;
  const std::atomic<bool>* TerminalSourceFlag() const noexcept { return &FTerminalSource; }
  // The receive thread from Connect to Disconnect (null otherwise), as the
  // kind's MakeThread made it.
  template <class TThread>
  const TThread* ThreadAs() const noexcept {
    return static_cast<const TThread*>(FThread.get());
  }

  const TFLSet* FSection = nullptr;
  bool FConnected = false;  // written by Connect and Disconnect

 private:
  bool FReconnect = true;
  unsigned long long FReconnections = 0;  // of the thread ended last
  std::string FConnectFailure;
  std::unique_ptr<TReceiveThread> FThread;
  std::unique_ptr<TPortBoxLink> FPortBox;
  std::atomic<bool> FTerminalSource{false};
};
