#pragma once

#include <string_view>

// Receiver of channel 0: the console view. Write is called on the decoding
// thread under the decoder lock and must only queue the text for the screen.
class TConsoleSink {
 public:
  virtual bool IsActive() const = 0;
  // The frame from the type letter up to the character before ";".
  virtual void Write(std::string_view text) = 0;

 protected:
  ~TConsoleSink() = default;
};
