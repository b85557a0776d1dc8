#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>

#include "core/TConsoleSink.h"
#include "core/TKanal.h"

// The channel store and the decoder: 1000 channels, the decoder of one frame,
// and the hook through which outgoing frames reach the ports.
//
// DecodeCommand must be called with DecoderLock() held, so that one decode and
// one recalculation run at a time program-wide; the frame assemblers, the
// simulated receive and the dependency build all take it.
class TTerminal {
 public:
  static constexpr int kChannelCount = 1000;
  static constexpr std::size_t kMaxFrameLength = 255;

  using SendHook = std::function<void(std::string_view frame)>;

  TTerminal();
  TTerminal(const TTerminal&) = delete;
  TTerminal& operator=(const TTerminal&) = delete;

  // Decodes one frame and triggers the dependents of its channel. Returns the
  // "forwarded" flag: the console or at least one instrument took the frame.
  bool DecodeCommand(std::string_view frame);

  // Hands a frame unchanged to the send hook while connected.
  void Send(std::string_view frame);
  void SetSendHook(SendHook hook) { FSendHook = std::move(hook); }

  std::mutex& DecoderLock() noexcept { return FDecoderLock; }

  bool IsConnected() const noexcept { return FConnected.load(std::memory_order_acquire); }
  void SetConnected(bool connected) noexcept { FConnected.store(connected, std::memory_order_release); }

  // Console for channel 0; none means inactive. May change while a port
  // decodes: the decoder reads the pointer once per channel-0 frame.
  void SetConsole(TConsoleSink* console) noexcept { FConsole.store(console, std::memory_order_release); }

  // Channel access. Channel numbers must be 0..999.
  double Value(int channel) const noexcept {
    return FChannelArray[static_cast<std::size_t>(channel)].FValue.load(std::memory_order_relaxed);
  }
  const std::string& Text(int channel) const noexcept { return FChannelArray[static_cast<std::size_t>(channel)].FText; }
  const TKanal& Channel(int channel) const noexcept { return FChannelArray[static_cast<std::size_t>(channel)]; }

  void AddDependent(int channel, TChannelDependent* instrument);
  void AddOutput(int channel, TChannelDependent* instrument);
  void ClearDependents();
  void ClearOutputs();
  // Takes one instrument out of every channel's dependents and outputs,
  // leaving every other registration in place. Decoder lock held.
  void RemoveInstrument(const TChannelDependent* instrument);
  // Every value back to 0 and every dependents list emptied.
  void ResetChannels();

 private:
  std::array<TKanal, kChannelCount> FChannelArray;
  std::atomic<bool> FConnected{false};
  std::mutex FDecoderLock;
  std::atomic<TConsoleSink*> FConsole{nullptr};
  SendHook FSendHook;
};
