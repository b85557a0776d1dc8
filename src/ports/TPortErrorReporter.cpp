#include "ports/TPortErrorReporter.h"

#include <QMetaObject>
#include <QObject>

#include "core/DebugLog.h"
#include "core/HandOver.h"

TPortErrorReporter::TTarget::~TTarget() = default;

std::shared_ptr<TPortErrorReporter::TTarget> TPortErrorReporter::MakeTarget(THandler handler) {
  auto target = std::make_shared<TTarget>();
  target->FContext = std::make_unique<QObject>();
  target->FHandler = std::move(handler);
  return target;
}

std::string TPortErrorReporter::MessageText(int code) { return "LastError:" + std::to_string(code); }

TPortErrorReporter::TPortErrorReporter() : FPending(std::make_shared<std::atomic<bool>>(false)) {}

TPortErrorReporter::~TPortErrorReporter() = default;

void TPortErrorReporter::Post(int code) { PostText(MessageText(code)); }

void TPortErrorReporter::PostText(std::string message) {
  DebugLog(message);
  if (!FTarget || !FTarget->FHandler) return;
  if (FPending->exchange(true)) return;  // the previous message is still on its way
  // The call is dropped with the context object if the target goes away
  // first, so the raw pointer is valid whenever the call runs.
  TTarget* target = FTarget.get();
  HandOver(
      [pending = FPending, target, message = std::move(message)] {
        // Runs on the GUI thread; the handler may show a modal box. The next
        // message of this reporter is accepted once the user has closed it.
        const THandler handler = target->FHandler;  // a copy: the handler may replace itself
        if (handler) handler(message);
        pending->store(false);
      },
      [target](auto call) {
        QMetaObject::invokeMethod(target->FContext.get(), std::move(call), Qt::QueuedConnection);
      });
}
