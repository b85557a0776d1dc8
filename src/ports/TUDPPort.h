#pragma once

#include <memory>
#include <string>

#include "ports/TOVPort.h"

class TFLSet;

// A UDP port: binds to a local address and port and connects to one remote
// address and port. Datagrams from the remote address are received whatever
// their source port, those of other hosts dropped and counted; every outgoing
// frame goes to the remote address and port as one datagram. Addresses are numeric IPv4 or
// IPv6 texts, ports decimal texts; all four are kept as typed and checked at
// Connect.
class TUDPPort final : public TOVPort {
 public:
  TUDPPort();

  static constexpr std::int32_t kKindCode = 2;
  std::int32_t KindCode() const noexcept override { return kKindCode; }
  unsigned long long DroppedDatagrams() const override;

  // Settings; they take effect at the next Connect.
  const std::string& LocalIp() const noexcept { return FLocalIp; }
  void SetLocalIp(std::string ip) { FLocalIp = std::move(ip); }
  const std::string& LocalPort() const noexcept { return FLocalPort; }
  void SetLocalPort(std::string port) { FLocalPort = std::move(port); }
  const std::string& ClientIp() const noexcept { return FClientIp; }
  void SetClientIp(std::string ip) { FClientIp = std::move(ip); }
  const std::string& ClientPort() const noexcept { return FClientPort; }
  void SetClientPort(std::string port) { FClientPort = std::move(port); }

  // The defaults: this computer and the device in one private network.
  static constexpr const char* kDefaultLocalIp = "192.168.4.2";
  static constexpr const char* kDefaultClientIp = "192.168.4.1";
  static constexpr const char* kDefaultPort = "15005";

  // Adds the kind's own entries to its section "OVUDPPORT" (ip, port,
  // clientIp, clientPort); ports created afterwards are saved with it.
  static void DeclareSection(TFLSet& set);

 protected:
  std::unique_ptr<TReceiveThread> MakeThread(const TPortLink& link) override;
  std::string FailureText(const TReceiveThread& thread) const override;
  void ThreadEnded(const TReceiveThread& thread) override;
  TCaptureKind CaptureKind(const TReceiveThread&) const override { return TCaptureKind::Datagram; }
  const char* TraceName() const noexcept override { return "UDP"; }
  std::string DeviceName() const override { return FLocalIp + ":" + FLocalPort; }

 private:
  unsigned long long FDroppedBefore = 0;  // by the threads of earlier connections
  std::string FLocalIp = kDefaultLocalIp;
  std::string FLocalPort = kDefaultPort;
  std::string FClientIp = kDefaultClientIp;
  std::string FClientPort = kDefaultPort;
};
