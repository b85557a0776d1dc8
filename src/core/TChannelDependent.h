#pragma once

class TTerminal;

// What the channel store knows of an instrument: the recalculation it runs when
// a channel the instrument reads has received a frame. Both calls come on the
// decoding thread while it holds the decoder lock; they evaluate and store, and
// never draw.
class TChannelDependent {
 public:
  // A number arrived on one of the channels the formula reads.
  virtual void Calculate(const TTerminal& store) = 0;
  // A text arrived on the channel the instrument shows.
  virtual void UpdateText(const TTerminal& store) = 0;

 protected:
  ~TChannelDependent() = default;
};
