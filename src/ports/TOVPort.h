#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/CaptureFormat.h"
#include "ports/TPortCapture.h"
#include "ports/TPortErrorReporter.h"
#include "project/TFLObject.h"
#include "project/TTargetWriter.h"

class TFLSet;
class TPasswordSource;
class TPortEvents;
class TReceiveThread;
class TTerminal;
class TTerminalSink;

// What a port is given when it connects: where its receive thread decodes and
// where it reports. The port list hands the same link to every port; a port
// keeps nothing of it after Disconnect.
struct TPortLink {
  TTerminal& Terminal;
  TTerminalSink* Sink = nullptr;  // the terminal view; may be null
  TPortEvents* Events = nullptr;  // may be null
  std::shared_ptr<TPortErrorReporter::TTarget> Messages;
  TPasswordSource* Passwords = nullptr;  // for ports that log in; may be null
};

// A communication port. Ports live in a TPortList, which owns them, connects
// all of them or none, sends every outgoing frame to all of them and
// disconnects them; a port knows no list and no widget.
//
// A port is used on the GUI thread only. While connected it runs one receive
// thread that decodes into the link's TTerminal and reads nothing of its port
// but the terminal-source flag.
//
// Connecting, disconnecting, starting the receive thread and sending are the
// same for every kind and live here: Connect makes the kind's receive thread
// (TReceiveThread), which opens the device on itself and reports the outcome;
// Send queues the frame for that thread; Disconnect stops and destroys it.
//
// A port kind supplies only what differs, through the protected extension
// points below: its settings and their project-file entries (a static
// DeclareSection, by convention), MakeThread (its receive thread, made from
// the settings as they are at Connect; the thread decides what counts as a
// lost device and whether a failed first open is waited for), FailureText
// (why its device did not open, in words for the user), DeviceName (for the
// waiting text), and optionally ThreadEnded (to keep counters of a thread that
// is about to go), CaptureKind (how the blocks it receives relate). The
// settings every kind shares (Reconnect, keeping the connection across a lost
// device; the capture file; Silence, when a port without data counts as
// silent) are kept here and in TReceiveThread.
//
// Every port can capture what it receives (TPortCapture): the receive thread
// hands each block to the capture's writer, which Connect starts once the
// device is open and Disconnect stops after the thread has ended. As a writer
// of a file the project names, the port is asked through TTargetWriter.
class TOVPort : public TFLObject, public TTargetWriter {
 public:
  TOVPort(const TOVPort&) = delete;
  TOVPort& operator=(const TOVPort&) = delete;
  // Ends a receive thread that still runs; the list disconnects a port before
  // it deletes it, while the kind is whole.
  virtual ~TOVPort();

  // The kind's code, the same for every port of a class.
  virtual std::int32_t KindCode() const noexcept = 0;
  // The five operations below are the same for every kind and are not
  // overridden by one; they are virtual only so that a stand-in without a
  // device can take a port's place in the list.
  //
  // Opens the device on a new receive thread, which then waits for
  // StartThread; Connected() tells the outcome, ConnectFailure() why it
  // failed. Does nothing when connected.
  virtual void Connect(const TPortLink& link);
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
  // Whole seconds without a received block after which the port counts as
  // silent (project key "silence"; 0 = never). A port read from a file
  // without the key has 0, a port the user adds kNewPortSilence. Values
  // beyond [0, kMaxSilence] are taken as the nearer bound.
  std::int32_t Silence() const noexcept { return FSilence; }
  void SetSilence(std::int32_t seconds) noexcept;
  // Connected and receiving (not waiting), and no block arrived for at least
  // Silence seconds (counted from the start or the return of the device):
  // the whole seconds since the last block; 0 otherwise. GUI thread.
  std::int64_t SilentSeconds() const noexcept;
  // While silent: "Keine Daten von" the device "seit N s"; empty otherwise.
  std::string SilenceText() const;
  // The capture file (project key "capture"): relative to the project's
  // folder, empty for none. Takes effect at the next Connect.
  const std::string& CaptureFile() const noexcept { return FCapture.FileName(); }
  void SetCaptureFile(std::string name) { FCapture.SetFileName(std::move(name)); }
  // The name as the user typed or picked it (see TPortCapture).
  void ChooseCaptureFile(std::string name) { FCapture.ChooseFileName(std::move(name)); }
  const TPortCapture& Capture() const noexcept { return FCapture; }
  // The file names the port keeps are rewritten as rebase says (the project
  // moved to another folder).
  using TRebase = std::function<std::string(const std::string& fileName)>;
  virtual void RebaseFileNames(const TRebase& rebase);
  TRequest WriteRequest() const override;
  void AnswerWrite(bool allowed) override { FCapture.Answer(allowed); }
  // Connected, and the device is away: the port waits for it.
  virtual bool Waiting() const noexcept;
  // How often the device came back (or the connection was made again) since
  // the last Connect; kept after Disconnect until the next Connect.
  unsigned long long Reconnections() const noexcept;
  // While Waiting: "Warte auf Gerät" with the device's name and the cause;
  // empty otherwise.
  virtual std::string WaitingText() const;
  // What the status display says while the port waits.
  virtual std::string WaitingCaption() const;

  static constexpr std::int32_t kNewPortSilence = 5;
  static constexpr std::int32_t kMaxSilence = 86400;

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
  // The project-file section of the port's kind; null while none is declared.
  const TFLSet* Section() const noexcept { return FSection; }

 protected:
  TOVPort() = default;

  // --- What a port kind supplies -------------------------------------------

  // A receive thread for the port's current settings that decodes into the
  // link's terminal and shows its characters in the link's sink (may be null)
  // while TerminalSourceFlag() is up. Not started: Connect opens it.
  virtual std::unique_ptr<TReceiveThread> MakeThread(const TPortLink& link) = 0;
  // Why the thread made by MakeThread could not open the device, in words for
  // the user; called right after the failed open.
  virtual std::string FailureText(const TReceiveThread& thread) const = 0;
  // The thread made by MakeThread has ended and is destroyed next: keep what
  // should outlive it (counters).
  virtual void ThreadEnded(const TReceiveThread& thread) { (void)thread; }
  // How the blocks the thread receives relate, for the capture's first line;
  // asked after the thread opened its device.
  virtual TCaptureKind CaptureKind(const TReceiveThread& thread) const = 0;
  // The kind's name in trace texts ("ComPort", "UDP").
  virtual const char* TraceName() const noexcept = 0;
  // The device as the user names it, for WaitingText (a device path, an
  // address and port).
  virtual std::string DeviceName() const = 0;

  // --- What the base offers a port kind --------------------------------------

  const std::atomic<bool>* TerminalSourceFlag() const noexcept { return &FTerminalSource; }
  // The receive thread from Connect to Disconnect (null otherwise), as the
  // kind's MakeThread made it.
  template <class TThread>
  const TThread* ThreadAs() const noexcept {
    return static_cast<const TThread*>(FThread.get());
  }
  template <class TThread>
  TThread* ThreadAs() noexcept {
    return static_cast<TThread*>(FThread.get());
  }
  // The terminal of the link from Connect to Disconnect; null otherwise.
  const TTerminal* LinkedTerminal() const noexcept { return FTerminal; }

  const TFLSet* FSection = nullptr;
  bool FConnected = false;  // written by Connect and Disconnect

 private:
  bool FReconnect = true;
  std::int32_t FSilence = 0;
  unsigned long long FReconnections = 0;  // of the thread ended last
  std::string FConnectFailure;
  TPortCapture FCapture;
  const TTerminal* FTerminal = nullptr;
  std::unique_ptr<TReceiveThread> FThread;
  std::atomic<bool> FTerminalSource{false};
};
