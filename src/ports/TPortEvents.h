#pragma once

#include <string>

// What the ports tell the program around them. The port list hands it to every
// port that connects; the program implements it (the panel context).
class TPortEvents {
 public:
  // Receive thread: a port's device came back after a gap, before anything of
  // it is decoded (the recorders mark the gap).
  virtual void DeviceResumed() = 0;
  // Receive thread: a port's device went away and the port begins to wait for
  // it (the charts show the gap).
  virtual void DeviceWaiting() = 0;
  // GUI thread: a message for the user ("LastError:" with a code, why an
  // attempt failed). Never waits for the user.
  virtual void PortMessage(const std::string& text) = 0;

 protected:
  ~TPortEvents() = default;
};
