#include "ports/TPortErrorReporter.h"

#include <QMetaObject>
#include <QObject>

#include "core/DebugLog.h"

// The delivery target: the handler and an object living on the thread that
// installed it. Created, used by queued calls and destroyed on that thread
// only; receive threads only post to its object.
struct TPortErrorReporter::TDelivery {
  std::unique_ptr<QObject> FContext = std::make_unique<QObject>();
  THandler FHandler;
};

std::shared_ptr<TPortErrorReporter::TDelivery>& TPortErrorReporter::Installed() {
  static std::shared_ptr<TDelivery> installed;
  return installed;
}

void TPortErrorReporter::SetHandler(THandler handler) {
  if (!handler) {
    Installed().reset();
    return;
  }
  auto delivery = std::make_shared<TDelivery>();
  delivery->FHandler = std::move(handler);
  Installed() = std::move(delivery);
}

std::string TPortErrorReporter::MessageText(int code) { return "LastError:" + std::to_string(code); }

TPortErrorReporter::TPortErrorReporter()
    : FDelivery(Installed()), FPending(std::make_shared<std::atomic<bool>>(false)) {}

TPortErrorReporter::~TPortErrorReporter() = default;

void TPortErrorReporter::Post(int code) { PostText(MessageText(code)); }

void TPortErrorReporter::PostText(std::string message) {
  DebugLog(message);
  if (!FDelivery) return;
  if (FPending->exchange(true)) return;  // the previous message is still on its way
  // The call is dropped with the context object if the delivery goes away
  // first, so the raw pointer is valid whenever the call runs.
  TDelivery* delivery = FDelivery.get();
  QMetaObject::invokeMethod(
      delivery->FContext.get(),
      [pending = FPending, delivery, message = std::move(message)] {
        // Runs on the GUI thread; the handler may show a modal box. The next
        // message of this reporter is accepted once the user has closed it.
        const THandler handler = delivery->FHandler;  // a copy: the handler may replace itself
        if (handler) handler(message);
        pending->store(false);
      },
      Qt::QueuedConnection);
}
