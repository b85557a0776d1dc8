/*
 * Checks how TTerminal decodes incoming frames of the form "#", channel, type letter, payload, ";"
 * into its channel store, which registered dependents it calls for each frame, how channel 0 is
 * routed to a console, and that Send passes frames on only while connected. The frame table runs
 * every row from the same prepared store under both decimal separators, so a row's outcome must
 * not depend on the separator in effect. The later tests drive registration, removal and reset
 * through the public calls and inspect the per-channel lists directly.
 */
#include <gtest/gtest.h>

#include "CoreTestSupport.h"

namespace {

// Each row starts from a store where channel 1 holds 5 and the text "old",
// channel 7 holds 5, and one dependent reads channel 1.
struct DecodeRow {
  const char* name;
  std::string frame;
  // Expected return of DecodeCommand; the no_dependent row shows it stays false when the value is
  // stored but nobody reads the channel.
  bool forwarded;
  int channel;       // channel to inspect (0 = nothing to inspect)
  double value;      // expected value of that channel afterwards
  std::string text;  // expected text of that channel afterwards
  int calculations;  // expected calls on the dependent of channel 1
  // Expected text updates on that same dependent; number frames count as calculations, S frames as
  // text updates.
  int textUpdates;
};

// Lets gtest name a failing row by its name instead of dumping its bytes.
void PrintTo(const DecodeRow& row, std::ostream* os) { *os << row.name; }

class DecodeTable : public ::testing::TestWithParam<DecodeRow> {};

TEST_P(DecodeTable, StoreAndForwarded) {
  const DecodeRow& r = GetParam();
  for (char separator : {',', '.'}) {
    SeparatorScope scope(separator);
    TTerminal terminal;
    RecordingDependent dependent;
    terminal.AddDependent(1, &dependent);
    terminal.DecodeCommand("#1F5;");
    terminal.DecodeCommand("#1Sold;");
    terminal.DecodeCommand("#7F5;");
    // Clears the counts left by the three setup frames, so only the row's own frame is counted.
    dependent = RecordingDependent{};
    EXPECT_EQ(terminal.DecodeCommand(r.frame), r.forwarded);
    if (r.channel != 0) {
      EXPECT_DOUBLE_EQ(terminal.Value(r.channel), r.value);
      EXPECT_EQ(terminal.Text(r.channel), r.text);
    }
    EXPECT_EQ(dependent.calculations, r.calculations);
    EXPECT_EQ(dependent.textUpdates, r.textUpdates);
  }
}

// Dropped frames leave channel 1 at 5 and "old". Rows that are stored but not forwarded fail only
// for lack of a dependent: "#007F3;" sets channel 7 to 3, "#12SF;" gives channel 12 the text "F"
// and the value 0, and "#999F-2,5;" stores -2.5. Channel 0 without a console stores nothing.
const DecodeRow kDecodeRows[] = {
    {"number", "#1F10;", true, 1, 10, "old", 1, 0},
    {"number_point", "#1F10.5;", true, 1, 10.5, "old", 1, 0},
    {"number_comma", "#1F10,5;", true, 1, 10.5, "old", 1, 0},
    {"no_dependent", "#2F3;", false, 2, 3, "", 0, 0},
    {"two_marks_dropped", "#1F1.000,5;", false, 1, 5, "old", 0, 0},
    {"empty_number_dropped", "#1F;", false, 1, 5, "old", 0, 0},
    {"empty_text_stored", "#1S;", true, 1, 5, "", 0, 1},
    {"text", "#1SHallo Welt;", true, 1, 5, "Hallo Welt", 0, 1},
    {"leading_zeros", "#007F3;", false, 7, 3, "", 0, 0},
    {"four_digits_dropped", "#1234F3;", false, 1, 5, "old", 0, 0},
    {"letter_in_channel", "#A1F3;", false, 1, 5, "old", 0, 0},
    {"blank_in_channel", "# 1F3;", false, 1, 5, "old", 0, 0},
    {"lower_case_type", "#1f10;", false, 1, 5, "old", 0, 0},
    {"first_type_letter_wins", "#1SF;", true, 1, 5, "F", 0, 1},
    {"two_digit_channel_text_F", "#12SF;", false, 12, 0, "F", 0, 0},
    {"hash_in_payload", "#1F#2F5;", false, 1, 5, "old", 0, 0},
    {"no_final_semicolon", "#1F10", false, 1, 5, "old", 0, 0},
    {"no_leading_hash", "1F10;", false, 1, 5, "old", 0, 0},
    {"only_hash", "#", false, 0, 0, "", 0, 0},
    {"hash_semicolon", "#;", false, 0, 0, "", 0, 0},
    {"empty", "", false, 0, 0, "", 0, 0},
    {"no_channel", "#F1;", false, 1, 5, "old", 0, 0},
    {"channel_999", "#999F-2,5;", false, 999, -2.5, "", 0, 0},
    {"exponent", "#1F1,5E-7;", true, 1, 1.5e-7, "old", 1, 0},
    {"nul_and_high_bytes_text", std::string("#1S\0\xff\x80;", 7), true, 1, 5, std::string("\0\xff\x80", 3), 0, 1},
    {"nul_in_number", std::string("#1F1\0;", 6), false, 1, 5, "old", 0, 0},
    {"long_text", "#1S" + std::string(5000, 'x') + ";", true, 1, 5, std::string(5000, 'x'), 0, 1},
    {"console_inactive_channel_0", "#0F12,3;", false, 0, 0, "", 0, 0},
    {"channel_00", "#00F1;", false, 0, 0, "", 0, 0},
};

// Row names become the test names, so each must be unique and made only of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Frames, DecodeTable, ::testing::ValuesIn(kDecodeRows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

TEST(TTerminal, ConsoleTakesChannelZero) {
  TTerminal terminal;
  RecordingConsole console;
  terminal.SetConsole(&console);
  // Each channel 0 frame reaches the console as its type letter and payload, without "#", channel
  // digits or ";"; "00" counts as channel 0, and the backslash sequence is passed on as written.
  EXPECT_TRUE(terminal.DecodeCommand("#0F12,3;"));
  EXPECT_TRUE(terminal.DecodeCommand("#00SEins\\n;"));
  EXPECT_TRUE(terminal.DecodeCommand("#0F;"));
  ASSERT_EQ(console.written.size(), 3u);
  EXPECT_EQ(console.written[0], "F12,3");
  EXPECT_EQ(console.written[1], "SEins\\n");
  EXPECT_EQ(console.written[2], "F");
  // Once the console reports itself inactive, channel 0 frames are refused and, as the last checks
  // show, nothing is stored for channel 0 either.
  console.active = false;
  EXPECT_FALSE(terminal.DecodeCommand("#0F1;"));
  EXPECT_EQ(console.written.size(), 3u);
  EXPECT_DOUBLE_EQ(terminal.Value(0), 0.0);
  EXPECT_EQ(terminal.Text(0), "");
}

TEST(TTerminal, DependentsAndOutputs) {
  TTerminal terminal;
  RecordingDependent a, b, button;
  terminal.AddDependent(5, &a);
  terminal.AddDependent(5, &a);  // registered once
  terminal.AddDependent(5, &b);
  terminal.AddOutput(5, &a);  // already reads channel 5: not an output
  terminal.AddOutput(5, &button);
  // Dependents keep registration order; the second AddDependent of a and the AddOutput of a, which
  // already reads channel 5, changed nothing.
  EXPECT_EQ(terminal.Channel(5).FDependents, (TPtrList<TChannelDependent>{&a, &b}));
  EXPECT_EQ(terminal.Channel(5).FOutputs, (TPtrList<TChannelDependent>{&button}));
  EXPECT_TRUE(terminal.DecodeCommand("#5F1;"));
  EXPECT_EQ(a.calculations, 1);
  EXPECT_EQ(b.calculations, 1);
  // Outputs are not called when their channel's value arrives.
  EXPECT_EQ(button.calculations, 0);

  // Removing one instrument leaves every other registration as it was.
  terminal.AddDependent(7, &a);
  terminal.AddDependent(7, &b);
  terminal.AddOutput(9, &button);
  // RemoveInstrument strips the instrument from the dependents and outputs of every channel at
  // once.
  terminal.RemoveInstrument(&a);
  EXPECT_EQ(terminal.Channel(5).FDependents, (TPtrList<TChannelDependent>{&b}));
  EXPECT_EQ(terminal.Channel(7).FDependents, (TPtrList<TChannelDependent>{&b}));
  terminal.RemoveInstrument(&button);
  EXPECT_TRUE(terminal.Channel(5).FOutputs.empty());
  EXPECT_TRUE(terminal.Channel(9).FOutputs.empty());
  EXPECT_TRUE(terminal.DecodeCommand("#5F2;"));
  EXPECT_EQ(a.calculations, 1);
  EXPECT_EQ(b.calculations, 2);

  terminal.AddOutput(5, &button);
  terminal.ClearOutputs();
  EXPECT_TRUE(terminal.Channel(5).FOutputs.empty());
  // ResetChannels drops dependents and values alike, so the next frame on channel 5 has no reader
  // and returns false.
  terminal.ResetChannels();
  EXPECT_TRUE(terminal.Channel(5).FDependents.empty());
  EXPECT_DOUBLE_EQ(terminal.Value(5), 0.0);
  EXPECT_FALSE(terminal.DecodeCommand("#5F1;"));
}

TEST(TTerminal, SendOnlyWhileConnected) {
  TTerminal terminal;
  std::vector<std::string> sent;
  terminal.SetSendHook([&](std::string_view frame) { sent.emplace_back(frame); });
  // Before SetConnected(true) the frame is dropped, not queued: only the two later sends reach the
  // hook, unchanged and even without a frame around them.
  terminal.Send("#12F1;");
  EXPECT_TRUE(sent.empty());
  terminal.SetConnected(true);
  terminal.Send("#12F1;");
  terminal.Send("any text, unframed");
  EXPECT_EQ(sent, (std::vector<std::string>{"#12F1;", "any text, unframed"}));
}
