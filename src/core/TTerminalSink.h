#pragma once

#include <string_view>

// Receiver of the terminal view's raw character log and command list. Called on
// receive threads of the port that is the terminal source; implementations
// queue or lock, and never wait for the screen.
class TTerminalSink {
 public:
  // One received character, already mapped (codes below 32 are blanks).
  virtual void AddChar(char c) = 0;
  // One assembled frame between two apostrophes, and the decoder's verdict.
  virtual void AddCommand(std::string_view quotedFrame, bool forwarded) = 0;

 protected:
  ~TTerminalSink() = default;
};
