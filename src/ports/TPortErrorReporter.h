#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>

// Carries "LastError:" messages from a receive thread to the user on the GUI
// thread. Post never blocks and never waits for the user: it queues a call to
// the handler on the thread that installed it. While one message of a
// reporter is still pending or being shown, further ones from it are dropped,
// so a read error repeating every 10 ms queues one message, not thousands.
//
// Without a handler, messages reach only the trace hook.
class TPortErrorReporter {
 public:
  using THandler = std::function<void(const std::string& message)>;

  // Call on the GUI thread: messages are delivered on the calling thread.
  // An empty handler switches delivery off and discards pending messages.
  static void SetHandler(THandler handler);

  // The text the user sees for an error code.
  static std::string MessageText(int code);

  TPortErrorReporter();

  // Any thread, non-blocking.
  void Post(int code);

 private:
  // Shared with the queued call, which may run after the reporter is gone.
  std::shared_ptr<std::atomic<bool>> FPending;
};
