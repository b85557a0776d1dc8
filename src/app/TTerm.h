#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <deque>
#include <utility>

#include <QString>
#include <mutex>
#include <string>
#include <string_view>

#include "core/TTerminal.h"
#include "core/TTerminalSink.h"

class TStatusShape;
class TTerminalSheet;

// The terminal view's logic: the raw characters of the terminal-source port in
// a log of 100 lines of 80 characters, and the frames recognised in them with
// the decoder's verdict. Receive threads write under locks and never wait for
// the screen; the GUI thread copies what changed to the form at most once per
// Flush. Everything a flood can grow is bounded: the log has a fixed size and
// at most kMaxRows listed frames wait for the next Flush (older ones would be
// pushed out of the list anyway).
class TTerm final : public TTerminalSink {
 public:
  static constexpr int kLines = 100;
  static constexpr int kColumns = 80;
  static constexpr int kMaxRows = 51;

  TTerm(TTerminalSheet& sheet, TStatusShape* statusFrame);

  // Receive threads.
  void AddChar(char c) override;
  void AddCommand(std::string_view text, bool forwarded) override;

  // GUI thread: the log to the memo when it changed, the frames listed since
  // the last Flush to the list. Nothing while the view is hidden: the log and
  // the waiting rows are bounded and shown when the view is.
  void Flush();
  // GUI thread: empties log, memo, list and the frame counter.
  void Clear();
  // GUI thread: the frame's colour from the active flag and the connection.
  void UpdateStatusFrame(bool connected);

  bool Active() const noexcept { return FActive.load(std::memory_order_relaxed); }
  void SetActive(bool active) noexcept { FActive.store(active, std::memory_order_relaxed); }

  // The text Flush shows: lines 0 to FLine - 1 whole, then line FLine up to FColumn.
  std::string LogText() const;

 private:
  struct TRow {
    unsigned long count = 0;
    bool forwarded = false;
    std::size_t length = 0;
    std::array<char, TTerminal::kMaxFrameLength + 2> text{};  // the frame between apostrophes
  };
  void ShowRows();

  TTerminalSheet& FSheet;
  std::deque<std::pair<QString, bool>> FShown;  // GUI thread: the rows of the list
  TStatusShape* FStatusFrame;
  std::atomic<bool> FActive{false};

  mutable std::mutex FLogLock;  // guards the log
  std::array<std::array<char, kColumns>, kLines> FLines{};
  std::array<int, kLines> FLengths{};
  int FLine = 0;
  int FColumn = 0;
  bool FDirty = false;

  std::mutex FRowLock;                 // guards the waiting rows and the counter
  std::array<TRow, kMaxRows> FRows{};  // a ring of the rows not yet shown
  std::size_t FFirstRow = 0;
  std::size_t FRowCount = 0;
  unsigned long FCommandCount = 0;
};
