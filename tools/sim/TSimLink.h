#pragma once

#include <chrono>
#include <string>
#include <string_view>

// The simulator's side of the line: a pseudo-terminal or a UDP socket.
class TSimLink {
 public:
  virtual ~TSimLink() = default;

  // Creates the device or binds the socket; false with a message on failure.
  virtual bool Open(std::string& error) = 0;
  // What a user needs to reach the simulator, e.g. "DEVICE /dev/pts/4".
  virtual std::string Describe() const = 0;
  // Whether somebody listens: a pseudo-terminal whose device nobody holds
  // open swallows nothing the simulator would send.
  virtual bool PeerPresent() = 0;
  // Sends all of data, waiting up to `limit` while the line is full; false
  // when not everything could go out (a frame may then be cut, as on a real line).
  virtual bool Send(std::string_view data, std::chrono::milliseconds limit) = 0;
  // Waits up to `limit` for input and replaces `data` with what came (one
  // datagram for UDP); false when nothing came.
  virtual bool Receive(std::chrono::milliseconds limit, std::string& data) = 0;
  // Datagram links keep frames apart by datagram, stream links do not.
  virtual bool IsDatagram() const = 0;
};
