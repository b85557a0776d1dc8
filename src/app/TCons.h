#pragma once

#include <atomic>
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>

#include "core/TConsoleSink.h"

class QPlainTextEdit;
class TStatusShape;

// The console view's logic: the texts and numbers sent on channel 0 as running
// text. "\n" (backslash and n), CR, LF, CR LF and LF CR start a new line, and
// so does a line that reached kMaxLineLength characters; the console keeps the
// last kMaxLines lines. Write runs on the decoding thread and only changes the
// console's own text under its lock; the GUI thread shows it at most once per
// Flush. So a steady stream of frames costs bounded work and memory.
class TCons final : public TConsoleSink {
 public:
  static constexpr std::size_t kMaxLines = 201;
  static constexpr std::size_t kMaxLineLength = 256;

  TCons(QPlainTextEdit& memo, TStatusShape* statusFrame);

  bool IsActive() const override { return FActive.load(std::memory_order_relaxed); }
  void SetActive(bool active) noexcept { FActive.store(active, std::memory_order_relaxed); }
  // Decoding thread: the frame from the type letter up to before ";".
  void Write(std::string_view text) override;

  // GUI thread: the text to the memo when it changed, scrolled to its end;
  // nothing while the memo is hidden.
  void Flush();
  // GUI thread: whether the memo is on screen.
  bool Shown() const;
  // GUI thread: the console holds one empty line.
  void Clear();
  void UpdateStatusFrame(bool connected);

  // The console's text, lines joined by "\n".
  std::string Text() const;

 private:
  void Append(std::string_view part);  // under FLock
  void NewLine();                      // under FLock

  QPlainTextEdit& FMemo;
  TStatusShape* FStatusFrame;
  std::atomic<bool> FActive{false};
  mutable std::mutex FLock;
  std::deque<std::string> FLines{std::string()};
  bool FDirty = false;
};
