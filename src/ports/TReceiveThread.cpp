#include "ports/TReceiveThread.h"

#include <QThread>

#include <thread>

#include "core/DebugLog.h"

TReceiveThread::TReceiveThread() = default;

TReceiveThread::~TReceiveThread() {
  // A derived thread stops in its own destructor, while its device operations
  // still exist; this is only the last guard.
  Stop();
}

bool TReceiveThread::Open() {
  if (FThread) return false;
  FThread.reset(QThread::create([this] { Run(); }));
  FThread->start();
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
  if (!FThread) return;
  const auto asked = std::chrono::steady_clock::now();
  {
    std::lock_guard<std::mutex> lock(FMutex);
    FStop.store(true, std::memory_order_release);
  }
  FWake.notify_all();
  FThread->wait();
  std::this_thread::sleep_until(asked + kMinStopWait);
  FThread.reset();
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
}

void TReceiveThread::WaitUnlessStopped(std::chrono::milliseconds time) {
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
  FWaiting.store(false, std::memory_order_release);
  CountReconnection();  // also starts the silence clock again
  DebugLog("Device back");
  // Before the first frame from the returned device is decoded.
  if (FResumeHook) FResumeHook();
}

void TReceiveThread::Run() {
  DebugLog("Thread started");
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
