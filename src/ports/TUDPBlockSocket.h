#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

// One UDP socket: bound to a local address and port and aimed at one remote
// address and port. Every send goes to that remote end. Datagrams are taken
// from the remote address whatever their source port (small devices often
// send from a port they never bound); datagrams from any other host are
// dropped and counted. Addresses are numeric IPv4 or IPv6 texts and ports
// decimal texts; no name is looked up. Every call leaves its outcome in
// LastError (PortPolicy.h) and a text in LastErrorText.
//
// The object and every call on it belong to the thread that created it.
class TUDPBlockSocket {
 public:
  TUDPBlockSocket();
  ~TUDPBlockSocket();
  TUDPBlockSocket(const TUDPBlockSocket&) = delete;
  TUDPBlockSocket& operator=(const TUDPBlockSocket&) = delete;

  bool Bind(std::string_view ip, std::string_view port);
  // Sets the remote end; the socket must be bound.
  bool Connect(std::string_view ip, std::string_view port);
  // Waits up to timeoutMs for the next datagram and copies it (cut to
  // capacity). Returns its size, or -1 with LastError kPortTimeout, an error,
  // or kPortForeignSender when a datagram of another host was dropped.
  long long Receive(char* buffer, std::size_t capacity, int timeoutMs);
  // Room for the datagrams of one batched receive: kBatchSlots slots of
  // kMaxDatagram bytes (allocated untouched, so only the pages that datagrams
  // reach are ever used) and the views of the datagrams received.
  class TBatch {
   public:
    TBatch();
    ~TBatch();
    TBatch(const TBatch&) = delete;
    TBatch& operator=(const TBatch&) = delete;

    std::size_t Count() const noexcept { return FCount; }
    const std::string_view* Datagrams() const noexcept { return FDatagrams.get(); }

   private:
    friend class TUDPBlockSocket;
    std::unique_ptr<char[]> FSpace;
    std::unique_ptr<std::string_view[]> FDatagrams;
    std::size_t FCount = 0;
  };
  // Waits up to timeoutMs for a datagram, then takes every datagram already
  // waiting, up to kBatchSlots, with one system call where the system offers
  // one (recvmmsg on Linux; elsewhere one call per datagram). Datagrams of
  // other hosts are dropped and counted. Returns the number in the batch; 0
  // with LastError kPortTimeout, kPortForeignSender or an error. A wake
  // descriptor (-1 for none) that becomes readable ends the wait early with
  // kPortTimeout; reading it is the caller's. Only Linux waits on it.
  std::size_t ReceiveBatch(TBatch& batch, int timeoutMs, int wakeFd = -1);
  // One datagram to the remote end.
  bool Send(std::string_view datagram);
  void Close();

  // Datagrams of other hosts dropped since the socket was made.
  unsigned long long DroppedDatagrams() const noexcept { return FDropped; }

  int LastError() const noexcept { return FLastError; }
  const std::string& LastErrorText() const noexcept { return FLastErrorText; }

  // The largest UDP payload; a receive buffer of this size never cuts.
  static constexpr std::size_t kMaxDatagram = 65535;
  // Receive buffer asked of the system, so that bursts wait there while a
  // batch is decoded: about 100 ms of a gigabit link.
  static constexpr int kSystemReceiveBuffer = 8 * 1024 * 1024;
  // Datagrams taken by one batched receive.
  static constexpr std::size_t kBatchSlots = 64;

 private:
  void Fail(int code, std::string text);

  struct TImpl;
  std::unique_ptr<TImpl> FImpl;
  int FLastError = 0;
  std::string FLastErrorText;
  unsigned long long FDropped = 0;
};
