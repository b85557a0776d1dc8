#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "core/TDatagramAssembler.h"
#include "ports/TReceiveThread.h"
#include "ports/TUDPBlockSocket.h"

class TTerminal;
class TTerminalSink;

// Addresses of one UDP connection, as TUDPPort stores them (texts).
struct TUDPSettings {
  std::string FLocalIp;
  std::string FLocalPort;
  std::string FClientIp;
  std::string FClientPort;
};

// Receive thread of a UDP port: receives datagrams in batches (the first
// waits up to kIdleReadTimeoutMs, ended early by a queued frame or a stop;
// 10 ms where the system offers no wake descriptor) and hands each batch to the datagram assembler, which
// decodes it under one acquisition of the decoder lock. Outgoing frames go out between
// two receives, one datagram each. Datagrams of hosts other than the remote
// address are dropped and counted. Receive errors are ignored; the loop polls
// again. With reconnect, a local address that is not there yet at connect is
// waited for (the bind is tried again every retry period).
class TUDPThread final : public TReceiveThread {
 public:
  TUDPThread(const TUDPSettings& settings, TTerminal& terminal, TTerminalSink* sink,
             const std::atomic<bool>* terminalSource);
  ~TUDPThread() override;

  // The error text of a failed bind or connect, for the trace; read after Open.
  const std::string& OpenErrorText() const noexcept { return FOpenErrorText; }
  // Whether a failed Open failed at the local end (bind); read after Open.
  bool BindFailed() const noexcept { return FBindFailed; }

  // Datagrams of other hosts dropped so far; any thread.
  unsigned long long DroppedDatagrams() const noexcept { return FDropped.load(std::memory_order_relaxed); }

  // Batches taken in one round before the queued frames get their turn (at
  // most 256 datagrams, as many as one at a time took before).
  static constexpr int kMaxBatchesPerRound = 4;
  // The wait of a quiet line where a queued frame or a stop wakes it.
  static constexpr int kIdleReadTimeoutMs = 2000;

 private:
  bool OpenDevice() override;
  void ReceiveRound() override;
  void WriteFrame(const std::string& frame) override;
  void CloseDevice() override;
  bool WaitForDeviceAtOpen(int code) const override;

  const TUDPSettings FSettings;
  TDatagramAssembler FAssembler;
  std::unique_ptr<TUDPBlockSocket> FSocket;         // lives on the receive thread
  std::unique_ptr<TUDPBlockSocket::TBatch> FBatch;  // made on the receive thread
  std::string FOpenErrorText;                       // written before Open returns, read after
  bool FBindFailed = false;                         // likewise
  std::atomic<unsigned long long> FDropped{0};
};
