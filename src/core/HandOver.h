#pragma once

#include <mutex>
#include <utility>

// Hand-overs between threads that ThreadSanitizer can follow.
//
// Qt's libraries here are not built for ThreadSanitizer, so it cannot see the
// order their synchronisation gives: a queued call travels through Qt's event
// queue and its lock, and to the sanitizer everything the worker wrote before
// posting looks unordered against the call that reads it on the GUI thread.
// Every call a worker queues for the GUI thread therefore goes through
// HandOver, which orders it with a std::mutex the sanitizer sees and with
// its annotations (HandOverRelease on the handing thread after its last
// write, HandOverAcquire on the taking thread before its first read, with
// the same tag; both do nothing in other builds).
//
// Our own hand-overs use std::mutex, std::condition_variable and std::atomic,
// which the sanitizer sees without help.

#if defined(__SANITIZE_THREAD__)
#define ORVANA_HANDOVER_TSAN 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define ORVANA_HANDOVER_TSAN 1
#endif
#endif

#ifdef ORVANA_HANDOVER_TSAN
extern "C" void __tsan_acquire(void* addr);
extern "C" void __tsan_release(void* addr);
#endif

// Handing thread: everything written so far happens before the taking
// thread's HandOverAcquire with the same tag.
inline void HandOverRelease(const void* tag) noexcept {
#ifdef ORVANA_HANDOVER_TSAN
  __tsan_release(const_cast<void*>(tag));
#else
  (void)tag;
#endif
}

// Taking thread: sees everything written before HandOverRelease with the tag.
inline void HandOverAcquire(const void* tag) noexcept {
#ifdef ORVANA_HANDOVER_TSAN
  __tsan_acquire(const_cast<void*>(tag));
#else
  (void)tag;
#endif
}

// The lock every queued hand-over is posted under, and which the taking
// thread takes (and lets go at once) before the call runs. The queue's own
// storage for the call is then ordered too: the handing thread writes it
// before it lets go of the lock. Held only for the posting and for that
// moment, never around the call itself, and never while waiting for anything.
inline std::mutex& HandOverLock() {
  static std::mutex lock;
  return lock;
}

// A call carried to another thread. Its own address tags the annotations:
// every construction (a queue moves the call into its own storage) releases
// at its end. Before the call runs, the taking thread passes through
// HandOverLock; a call destroyed unrun (its receiver went away first)
// acquires its tag. So the call's captures, the queue's storage and
// everything the handing thread wrote before are ordered before their use
// and their destruction.
template <class Call>
class THandedOverCall {
 public:
  explicit THandedOverCall(Call call) : FCall(std::move(call)) { HandOverRelease(this); }
  THandedOverCall(THandedOverCall&& other) noexcept : FCall(std::move(other.FCall)) { HandOverRelease(this); }
  THandedOverCall(const THandedOverCall&) = delete;
  THandedOverCall& operator=(const THandedOverCall&) = delete;
  THandedOverCall& operator=(THandedOverCall&&) = delete;
  ~THandedOverCall() { HandOverAcquire(this); }

  void operator()() {
    { std::lock_guard<std::mutex> posted(HandOverLock()); }
    HandOverAcquire(this);
    FCall();
  }

 private:
  Call FCall;
};

// Any thread: hands `call` to another thread through `post`, which queues
// what it is given and returns at once, for example
//   HandOver([this] { Show(); }, [this](auto queued) {
//     QMetaObject::invokeMethod(this, std::move(queued), Qt::QueuedConnection);
//   });
// Everything written before is seen by the call when it runs.
template <class Call, class Post>
void HandOver(Call call, Post post) {
  std::lock_guard<std::mutex> posting(HandOverLock());
  post(THandedOverCall<Call>(std::move(call)));
}
