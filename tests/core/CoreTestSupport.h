/*
 * Test doubles that record what the code under test hands them: a channel dependent counts its
 * calls, a console keeps each written text, and a terminal sink logs characters and commands, so
 * tests assert on the fields afterwards.
 */
#pragma once

#include <string>
#include <vector>

#include "../support/SeparatorScope.h"
#include "core/Conversions.h"
#include "core/TChannelDependent.h"
#include "core/TConsoleSink.h"
#include "core/TTerminal.h"
#include "core/TTerminalSink.h"

// A dependent that records what the decoder asked of it.
struct RecordingDependent : TChannelDependent {
  int calculations = 0;
  int textUpdates = 0;
  void Calculate(const TTerminal&) override { ++calculations; }
  void UpdateText(const TTerminal&) override { ++textUpdates; }
};

struct RecordingConsole : TConsoleSink {
  // Lets a test switch the console off; it starts on.
  bool active = true;
  std::vector<std::string> written;
  bool IsActive() const override { return active; }
  void Write(std::string_view text) override { written.emplace_back(text); }
};

struct RecordingTerminalSink : TTerminalSink {
  std::string log;
  std::vector<std::pair<std::string, bool>> commands;
  void AddChar(char c) override { log += c; }
  void AddCommand(std::string_view text, bool forwarded) override { commands.emplace_back(text, forwarded); }
};
