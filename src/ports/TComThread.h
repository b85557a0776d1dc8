#pragma once

#include <array>
#include <atomic>
#include <memory>

#include "core/TStreamAssembler.h"
#include "ports/TBlockSerial.h"
#include "ports/TReceiveThread.h"

class TTerminal;
class TTerminalSink;

// Receive thread of a serial port: reads what the line delivers with a 10 ms
// time-out and hands it byte by byte to the stream assembler, which decodes
// every frame under the decoder lock. Outgoing frames are written between two
// reads. A vanished device (a read error of a device that is gone, a hang-up)
// ends the reading: with reconnect the thread waits for the device to return
// (TReceiveThread), without it LastError stays kPortLost until the port
// disconnects. Any other read error is shown once as "LastError:" and reading
// goes on.
class TComThread final : public TReceiveThread {
 public:
  // terminalSource is the owning port's flag; it outlives the thread.
  TComThread(const TSerialSettings& settings, TTerminal& terminal, TTerminalSink* sink,
             const std::atomic<bool>* terminalSource);
  ~TComThread() override;

  // Settle time after opening, before the outcome counts.
  static constexpr std::chrono::milliseconds kSettleTime{100};
  // A failing read is retried after this pause, not at once.
  static constexpr std::chrono::milliseconds kErrorPause{10};
  static constexpr std::size_t kReadChunk = 4096;

 private:
  bool OpenDevice() override;
  void ReceiveRound() override;
  void WriteFrame(const std::string& frame) override;
  void FlushWrites() override;
  void CloseDevice() override;
  void NoteWriteFailure();

  const TSerialSettings FSettings;
  TStreamAssembler FAssembler;
  std::unique_ptr<TBlockSerial> FSerial;  // lives on the receive thread
  std::array<char, kReadChunk> FBuffer{};
};
