#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "ports/TPortErrorReporter.h"

class QThread;

// The receive thread of one port. The device object is created, used and
// destroyed on this thread only, so reads and writes of one port never
// overlap: outgoing frames handed over by the GUI thread wait in a small queue
// and are written between two reads.
//
// Life: Open starts the thread, which opens the device and reports the outcome
// back, then waits (created suspended) until Release lets the receive loop run.
// Stop asks the loop to end and waits for it; every step of the loop is
// bounded (a read waits at most one read time-out), so the wait is too.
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
  // The device went away while open; the loop reads and writes no more.
  bool Lost() const noexcept { return FLost.load(std::memory_order_acquire); }

  static constexpr int kReadTimeoutMs = 10;
  static constexpr std::chrono::milliseconds kMinStopWait{150};
  // How long Open waits for the thread's report before it counts as failed.
  static constexpr std::chrono::milliseconds kOpenReportWait{5000};
  static constexpr std::size_t kMaxQueuedFrames = 1024;
  static constexpr std::size_t kMaxQueuedBytes = 64 * 1024;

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
  // Receive thread: close and destroy the device.
  virtual void CloseDevice() = 0;

  bool StopRequested() const noexcept { return FStop.load(std::memory_order_acquire); }
  void SetLastError(int code) noexcept { FLastError.store(code, std::memory_order_release); }
  // Receive thread: the device went away (code says how); from now on
  // Lost() answers true.
  void MarkLost(int code) noexcept {
    SetLastError(code);
    FLost.store(true, std::memory_order_release);
  }
  // Waits up to the given time, returning early when Stop is asked.
  void WaitUnlessStopped(std::chrono::milliseconds time);
  // Shows "LastError:" with the code on the GUI thread, without waiting.
  void ReportError(int code) { FReporter.Post(code); }

 private:
  enum class TOpenState { Pending, Opened, Failed };

  void Run();
  void WriteQueuedFrames();

  std::unique_ptr<QThread> FThread;
  std::mutex FMutex;
  std::condition_variable FWake;
  TOpenState FOpenState = TOpenState::Pending;  // guarded by FMutex
  bool FReleased = false;                       // guarded by FMutex
  std::deque<std::string> FQueue;               // guarded by FMutex
  std::size_t FQueuedBytes = 0;                 // guarded by FMutex
  std::atomic<bool> FStop{false};
  std::atomic<int> FLastError{0};
  std::atomic<bool> FLost{false};
  TPortErrorReporter FReporter;
};
