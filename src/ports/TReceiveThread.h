#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "ports/TPortErrorReporter.h"

class TCaptureWriter;

// The receive thread of one port. The device object is created, used and
// destroyed on this thread only, so reads and writes of one port never
// overlap: outgoing frames handed over by the GUI thread wait in a small queue
// and are written between two reads.
//
// Life: Open starts the thread, which opens the device and reports the outcome
// back, then waits (created suspended) until Release lets the receive loop run.
// Stop asks the loop to end and waits for it; every step of the loop is
// bounded (a read waits at most one read time-out), so the wait is too.
//
// Keeping the connection (SetReconnect before Open): when the device goes away
// (the kind calls MarkLost), the thread closes it and waits instead of
// reporting the port lost: every kRetryPeriod it opens the device again with
// the same settings, on this same thread, closing it again after a failed
// attempt, so nothing is left behind per attempt. Frames sent meanwhile are
// dropped. Once the device is back, the resume hook (SetResumeHook) runs on
// this thread before anything of the device is decoded, and receiving goes on. A kind may also let a failed
// first open start this waiting (WaitForDeviceAtOpen).
class TReceiveThread {
 public:
  virtual ~TReceiveThread();
  TReceiveThread(const TReceiveThread&) = delete;
  TReceiveThread& operator=(const TReceiveThread&) = delete;

  // GUI thread. Starts the thread and returns whether the device opened.
  bool Open();
  // GUI thread. Lets the receive loop run.
  void Release();
  // GUI thread. Asks the thread to end and waits at least kMinStopWait and
  // until it has ended. Safe in any state and more than once.
  void Stop();
  // GUI thread. Queues one frame for the device; ignored once Stop was asked.
  void Send(std::string_view frame);

  // Last error code of the device (PortPolicy.h); read by the GUI thread.
  int LastError() const noexcept { return FLastError.load(std::memory_order_acquire); }
  // The device went away while open and the thread does not wait for it; the
  // loop reads and writes no more.
  bool Lost() const noexcept { return FLost.load(std::memory_order_acquire); }

  // GUI thread, before Open: wait for a device that went away (see above).
  void SetReconnect(bool reconnect) noexcept { FReconnect = reconnect; }
  // GUI thread, before Open: runs on this thread each time the device came
  // back, before its first frame is decoded; may be empty.
  void SetResumeHook(std::function<void()> hook) { FResumeHook = std::move(hook); }
  // Runs on this thread each time the device went away and the waiting
  // begins (the charts mark the gap). Set before Open.
  void SetWaitHook(std::function<void()> hook) { FWaitHook = std::move(hook); }
  // GUI thread, before Open: every block received from now on is also handed
  // to this capture, as received (may be null). It must outlive the thread.
  void SetCapture(TCaptureWriter* capture) noexcept { FCapture = capture; }
  // GUI thread, before Open: where "LastError:" messages go; none by default.
  virtual void SetMessageTarget(const std::shared_ptr<TPortErrorReporter::TTarget>& target) {
    FReporter.SetTarget(target);
  }
  // The device is away and the thread waits for it; any thread.
  bool Waiting() const noexcept { return FWaiting.load(std::memory_order_acquire); }
  // Why it waits: the error code of the loss or of the last failed attempt.
  int WaitCause() const noexcept { return FWaitCause.load(std::memory_order_acquire); }
  // How often the device came back since Open; any thread.
  unsigned long long Reconnections() const noexcept { return FReconnections.load(std::memory_order_acquire); }
  // When the last block of data arrived; before the first, when the loop was
  // released or the device (or the kind's connection) last came back. Any
  // thread: the receive thread stores it, the GUI thread compares it with the
  // port's silence setting.
  std::chrono::steady_clock::time_point LastBlockTime() const noexcept {
    return std::chrono::steady_clock::time_point(
        std::chrono::steady_clock::duration(FLastBlock.load(std::memory_order_relaxed)));
  }

  static constexpr int kReadTimeoutMs = 10;
  static constexpr std::chrono::milliseconds kMinStopWait{150};
  // How long Open waits for the thread's report before it counts as failed.
  static constexpr std::chrono::milliseconds kOpenReportWait{5000};
  static constexpr std::size_t kMaxQueuedFrames = 1024;
  static constexpr std::size_t kMaxQueuedBytes = 64 * 1024;
  // Pause between two attempts to open a device that went away.
  static constexpr std::chrono::milliseconds kRetryPeriod{500};

 protected:
  TReceiveThread();

  // Receive thread: create and open the device; false on failure (LastError set).
  virtual bool OpenDevice() = 0;
  // Receive thread: one read round of at most one read time-out.
  virtual void ReceiveRound() = 0;
  // Receive thread: hand one frame to the device without waiting for it.
  virtual void WriteFrame(const std::string& frame) = 0;
  // Receive thread: after a batch of frames, give the device the time of at
  // most one read time-out to take them.
  virtual void FlushWrites() {}
  // Receive thread: close and destroy the device; also called when it is
  // closed already.
  virtual void CloseDevice() = 0;
  // Receive thread: whether a first open that failed with this code means the
  // device is not there yet, so that with reconnect on the thread waits for
  // it (the connect counts as made). By default no failure does.
  virtual bool WaitForDeviceAtOpen(int code) const {
    (void)code;
    return false;
  }

  // Receive thread: the capture every received block goes to, or null.
  TCaptureWriter* Capture() const noexcept { return FCapture; }
  bool StopRequested() const noexcept { return FStop.load(std::memory_order_acquire); }
  // A descriptor that becomes readable when a frame is queued or Stop is
  // asked, -1 where the system offers none. A read that also waits on it may
  // wait longer than kReadTimeoutMs and still send and stop at once; TakeWake
  // (receive thread) reads it empty before the loop looks at the queue again.
  int WakeFd() const noexcept { return FWakeFd; }
  void TakeWake() noexcept;
  void SetLastError(int code) noexcept { FLastError.store(code, std::memory_order_release); }
  // Receive thread: the device went away (code says how). The loop then
  // waits for it, or, without reconnect, Lost() answers true from now on.
  void MarkLost(int code) noexcept {
    FGone = true;
    if (!FReconnect) FLost.store(true, std::memory_order_release);
    // Published last: whoever reads the loss's code also sees Lost().
    SetLastError(code);
  }
  // Receive thread: MarkLost was called and the device is not open again.
  bool DeviceGone() const noexcept { return FGone; }
  // Waits up to the given time, returning early when Stop is asked.
  void WaitUnlessStopped(std::chrono::nanoseconds time);
  // Shows "LastError:" with the code on the GUI thread, without waiting.
  void ReportError(int code) { FReporter.Post(code); }
  // Shows a message in words on the GUI thread, without waiting.
  void ReportText(std::string message) { FReporter.PostText(std::move(message)); }
  // Receive thread: the device came back, or a kind's own connection was made
  // again after a loss; counted in Reconnections.
  // The silence clock starts again there too.
  void CountReconnection() noexcept {
    FReconnections.fetch_add(1, std::memory_order_acq_rel);
    NoteBlock();
  }
  // Receive thread: a block of data arrived (a read with bytes, a datagram
  // batch, a message); notes its time for LastBlockTime.
  void NoteBlock() noexcept {
    FLastBlock.store(std::chrono::steady_clock::now().time_since_epoch().count(), std::memory_order_relaxed);
  }

 private:
  enum class TOpenState { Pending, Opened, Failed };

  void Run();
  // Makes WakeFd readable; any thread.
  void Nudge() noexcept;
  void WriteQueuedFrames();
  // Closes the device and starts waiting for it; code says why.
  void StartWaiting(int code);
  // One attempt to open the device again, kRetryPeriod after the last.
  void RetryOpen();

  std::function<void()> FResumeHook;                   // set before the thread starts
  std::function<void()> FWaitHook;                     // set before the thread starts
  bool FReconnect = false;                             // set before the thread starts
  TCaptureWriter* FCapture = nullptr;                  // set before the thread starts
  bool FGone = false;                                  // receive thread only
  std::chrono::steady_clock::time_point FNextAttempt;  // receive thread only

  std::thread FThread;  // a std::thread: its start and join order what it does for ThreadSanitizer
  int FWakeFd = -1;  // an eventfd, made with the object
  std::mutex FMutex;
  std::condition_variable FWake;
  TOpenState FOpenState = TOpenState::Pending;  // guarded by FMutex
  bool FReleased = false;                       // guarded by FMutex
  std::deque<std::string> FQueue;               // guarded by FMutex
  std::size_t FQueuedBytes = 0;                 // guarded by FMutex
  std::atomic<bool> FStop{false};
  std::atomic<int> FLastError{0};
  std::atomic<bool> FLost{false};
  std::atomic<bool> FWaiting{false};
  std::atomic<int> FWaitCause{0};
  std::atomic<unsigned long long> FReconnections{0};
  std::atomic<std::chrono::steady_clock::rep> FLastBlock{0};  // ticks of steady_clock
  TPortErrorReporter FReporter;
};
