#include "ports/TReceiveThread.h"

#include <QEventLoop>

#include <cstdint>
#include <thread>

#ifdef __linux__
#include <sys/eventfd.h>
#include <unistd.h>
#endif

#include "core/DebugLog.h"

TReceiveThread::TReceiveThread() {
#ifdef __linux__
  FWakeFd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
#endif
}

TReceiveThread::~TReceiveThread() {
  // A derived thread stops in its own destructor, while its device operations
  // still exist; this is only the last guard.
  Stop();
#ifdef __linux__
  if (FWakeFd >= 0) ::close(FWakeFd);
#endif
}

void TReceiveThread::Nudge() noexcept {
#ifdef __linux__
  if (FWakeFd < 0) return;
  const std::uint64_t one = 1;
  // Fails only when the counter is full, and then the descriptor is readable.
  [[maybe_unused]] const auto written = ::write(FWakeFd, &one, sizeof one);
#endif
}

void TReceiveThread::TakeWake() noexcept {
#ifdef __linux__
  if (FWakeFd < 0) return;
  std::uint64_t count = 0;
  [[maybe_unused]] const auto read = ::read(FWakeFd, &count, sizeof count);
#endif
}

bool TReceiveThread::Open() {
  if (FThread.joinable()) return false;
  FThread = std::thread([this] { Run(); });
  std::unique_lock<std::mutex> lock(FMutex);
  FWake.wait_for(lock, kOpenReportWait, [this] { return FOpenState != TOpenState::Pending; });
  return FOpenState == TOpenState::Opened;
}

void TReceiveThread::Release() {
  NoteBlock();  // silence is counted from here until the first block
  {
    std::lock_guard<std::mutex> lock(FMutex);
    FReleased = true;
  }
  FWake.notify_all();
}

void TReceiveThread::Stop() {
  if (!FThread.joinable()) return;
  const auto asked = std::chrono::steady_clock::now();
  {
    std::lock_guard<std::mutex> lock(FMutex);
    FStop.store(true, std::memory_order_release);
  }
  FWake.notify_all();
  Nudge();
  FThread.join();
  std::this_thread::sleep_until(asked + kMinStopWait);
}

void TReceiveThread::Send(std::string_view frame) {
  std::lock_guard<std::mutex> lock(FMutex);
  if (StopRequested() || Waiting()) return;  // no device to take it
  if (FQueue.size() >= kMaxQueuedFrames || FQueuedBytes + frame.size() > kMaxQueuedBytes) {
    DebugLog("Send queue full, frame dropped");
    return;
  }
  FQueue.emplace_back(frame);
  FQueuedBytes += frame.size();
  Nudge();
}

void TReceiveThread::WaitUnlessStopped(std::chrono::nanoseconds time) {
  std::unique_lock<std::mutex> lock(FMutex);
  FWake.wait_for(lock, time, [this] { return StopRequested(); });
}

void TReceiveThread::WriteQueuedFrames() {
  std::deque<std::string> frames;
  {
    std::lock_guard<std::mutex> lock(FMutex);
    if (FQueue.empty()) return;
    frames.swap(FQueue);
    FQueuedBytes = 0;
  }
  for (const std::string& frame : frames) {
    if (StopRequested() || FGone) return;
    WriteFrame(frame);
  }
  FlushWrites();
}

void TReceiveThread::StartWaiting(int code) {
  CloseDevice();
  FGone = false;
  {
    std::lock_guard<std::mutex> lock(FMutex);
    FQueue.clear();  // frames for a device that is gone
    FQueuedBytes = 0;
    FWaitCause.store(code, std::memory_order_release);
    FWaiting.store(true, std::memory_order_release);
  }
  FNextAttempt = std::chrono::steady_clock::now() + kRetryPeriod;
  DebugLog("Waiting for the device; cause ", code);
  if (FWaitHook) FWaitHook();
}

void TReceiveThread::RetryOpen() {
  const auto now = std::chrono::steady_clock::now();
  if (now < FNextAttempt) {
    WaitUnlessStopped(std::chrono::ceil<std::chrono::milliseconds>(FNextAttempt - now));
    if (StopRequested() || std::chrono::steady_clock::now() < FNextAttempt) return;
  }
  FNextAttempt = std::chrono::steady_clock::now() + kRetryPeriod;
  if (!OpenDevice()) {
    FWaitCause.store(LastError(), std::memory_order_release);
    CloseDevice();
    return;
  }
  // Counted first: whoever sees the waiting end also sees the count (and the
  // silence clock, which the count starts again).
  CountReconnection();
  FWaiting.store(false, std::memory_order_release);
  DebugLog("Device back");
  // Before the first frame from the returned device is decoded.
  if (FResumeHook) FResumeHook();
}

void TReceiveThread::Run() {
  DebugLog("Thread started");
  // The device objects (a serial port, a UDP socket) watch their descriptor
  // with the toolkit's socket notifiers, which need an event dispatcher on
  // this thread; making an event loop gives the thread one (it stays until
  // the thread ends). The loop itself never runs: every wait here is bounded.
  { const QEventLoop dispatcher; }
  bool opened = OpenDevice();
  if (!opened && FReconnect && WaitForDeviceAtOpen(LastError())) {
    StartWaiting(LastError());
    opened = true;
  }
  bool released = false;
  {
    std::unique_lock<std::mutex> lock(FMutex);
    FOpenState = opened ? TOpenState::Opened : TOpenState::Failed;
    FWake.notify_all();
    if (opened) {
      FWake.wait(lock, [this] { return FReleased || StopRequested(); });
      released = !StopRequested();
    }
  }
  if (released) {
    while (!StopRequested()) {
      if (Waiting()) {
        RetryOpen();
        continue;
      }
      WriteQueuedFrames();
      ReceiveRound();
      if (FGone && FReconnect) StartWaiting(LastError());
    }
  }
  CloseDevice();
  DebugLog("Thread ended");
}
