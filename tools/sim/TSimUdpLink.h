#pragma once

#include <cstdint>
#include <string>

#include "TSimLink.h"

// A UDP socket bound to host:localPort that sends every datagram to
// host:remotePort. The host is 127.0.0.1 unless the user names another.
class TSimUdpLink final : public TSimLink {
 public:
  TSimUdpLink(std::string host, std::uint16_t localPort, std::uint16_t remotePort);
  ~TSimUdpLink() override;

  bool Open(std::string& error) override;
  std::string Describe() const override;
  bool PeerPresent() override { return true; }
  bool Send(std::string_view data, std::chrono::milliseconds limit) override;
  bool Receive(std::chrono::milliseconds limit, std::string& data) override;
  bool IsDatagram() const override { return true; }

  std::uint16_t LocalPort() const noexcept { return FLocalPort; }

 private:
  std::string FHost;
  std::uint16_t FLocalPort;
  std::uint16_t FRemotePort;
  int FSocket = -1;
};
