#pragma once

// What the formula function sheet needs of the sheet tab strip.
//
// SelectSheet is called on the evaluating thread: a receive thread that holds
// the decoder lock, or the GUI thread. It must never wait for the GUI thread
// (the GUI thread may itself be waiting for the decoder lock): it hands the
// selection over to the GUI thread (a queued call) and returns at once.
class TSheetSelector {
 public:
  // Asks for sheet n (counted from 1) to become the visible sheet. Returns the
  // number of the sheet that will be visible once the request is carried out:
  // n when it names an existing sheet other than the current one, otherwise
  // the current one. n below 1 or above the sheet count changes nothing.
  virtual int SelectSheet(int n) noexcept = 0;

 protected:
  ~TSheetSelector() = default;
};
