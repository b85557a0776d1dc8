#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>

class QObject;

// Carries "LastError:" messages from a receive thread to the user on the GUI
// thread. Post never blocks and never waits for the user: it queues a call to
// the target's handler on the thread that made the target. While one message
// of a reporter is still pending or being shown, further ones from it are
// dropped, so a read error repeating every 10 ms queues one message, not
// thousands.
//
// The port list makes one target and hands it to the receive threads it
// starts; a thread reaches nothing global. Without a target, messages reach
// only the trace hook.
class TPortErrorReporter {
 public:
  using THandler = std::function<void(const std::string& message)>;

  // Where messages go: the handler and an object living on the thread that
  // made the target. Made, used by queued calls and destroyed on that thread
  // only; receive threads only post to its object.
  struct TTarget {
    std::unique_ptr<QObject> FContext;
    THandler FHandler;
    ~TTarget();
  };
  // GUI thread: a target whose messages are delivered on the calling thread,
  // which runs an event loop. Messages still queued when the last holder lets
  // go of it are dropped.
  static std::shared_ptr<TTarget> MakeTarget(THandler handler);

  // The text the user sees for an error code.
  static std::string MessageText(int code);

  TPortErrorReporter();
  ~TPortErrorReporter();
  TPortErrorReporter(const TPortErrorReporter&) = delete;
  TPortErrorReporter& operator=(const TPortErrorReporter&) = delete;

  // GUI thread, before the first Post; null delivers nothing.
  void SetTarget(std::shared_ptr<TTarget> target) { FTarget = std::move(target); }

  // Any thread, non-blocking.
  void Post(int code);
  // Any thread, non-blocking: a message in words (a port's failure).
  void PostText(std::string message);

 private:
  std::shared_ptr<TTarget> FTarget;  // null: no delivery
  // Shared with the queued call, which may run after the reporter is gone.
  std::shared_ptr<std::atomic<bool>> FPending;
};
