#include "TPortErrorReporter.h"

#include <QMetaObject>
#include <QObject>

#include <mutex>

#include "DebugLog.h"

namespace {

// The delivery target: an object living on the thread that installed the
// handler. Guarded so that a post never races with its replacement.
struct TDelivery {
  std::mutex FMutex;
  std::unique_ptr<QObject> FContext;
  TPortErrorReporter::THandler FHandler;  // used on the context's thread only
};

TDelivery& Delivery() {
  static TDelivery delivery;
  return delivery;
}

}  // namespace

void TPortErrorReporter::SetHandler(THandler handler) {
  TDelivery& delivery = Delivery();
  std::lock_guard<std::mutex> lock(delivery.FMutex);
  delivery.FContext.reset();  // drops calls still queued for the old handler
  delivery.FHandler = std::move(handler);
  if (delivery.FHandler) delivery.FContext = std::make_unique<QObject>();
}

std::string TPortErrorReporter::MessageText(int code) { return "LastError:" + std::to_string(code); }

TPortErrorReporter::TPortErrorReporter() : FPending(std::make_shared<std::atomic<bool>>(false)) {}

void TPortErrorReporter::Post(int code) {
  std::string message = MessageText(code);
  DebugLog(message);
  if (FPending->exchange(true)) return;  // the previous message is still on its way
  TDelivery& delivery = Delivery();
  std::lock_guard<std::mutex> lock(delivery.FMutex);
  if (!delivery.FContext) {
    FPending->store(false);
    return;
  }
  QMetaObject::invokeMethod(
      delivery.FContext.get(),
      [pending = FPending, message = std::move(message)] {
        // Runs on the GUI thread; the handler may show a modal box. The next
        // message of this reporter is accepted once the user has closed it.
        const THandler handler = Delivery().FHandler;  // a copy: the handler may replace itself
        if (handler) handler(message);
        pending->store(false);
      },
      Qt::QueuedConnection);
}
