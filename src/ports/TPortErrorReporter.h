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
// A reporter takes the handler installed when it is made (on the GUI thread,
// at connect) and keeps it; the receive thread reaches nothing global.
// Without a handler, messages reach only the trace hook.
class TPortErrorReporter {
 public:
  using THandler = std::function<void(const std::string& message)>;

  // GUI thread: messages are delivered on the calling thread, which runs an
  // event loop. An empty handler switches delivery off for reporters made
  // afterwards; messages still queued for the old handler are dropped once no
  // reporter holds it any more.
  static void SetHandler(THandler handler);

  // The text the user sees for an error code.
  static std::string MessageText(int code);

  // GUI thread, and destroyed there too.
  TPortErrorReporter();
  ~TPortErrorReporter();
  TPortErrorReporter(const TPortErrorReporter&) = delete;
  TPortErrorReporter& operator=(const TPortErrorReporter&) = delete;

  // Any thread, non-blocking.
  void Post(int code);
  // Any thread, non-blocking: a message in words (a port's failure).
  void PostText(std::string message);

 private:
  struct TDelivery;
  // The handler installed now; GUI thread only.
  static std::shared_ptr<TDelivery>& Installed();

  std::shared_ptr<TDelivery> FDelivery;  // null: no handler
  // Shared with the queued call, which may run after the reporter is gone.
  std::shared_ptr<std::atomic<bool>> FPending;
};
