#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "PortTestSupport.h"
#include "TSimulator.h"
#include "core/TChannelDependent.h"
#include "core/TTerminal.h"
#include "ports/TComPort.h"
#include "ports/TPortList.h"
#include "ports/TUDPPort.h"

using namespace std::chrono_literals;

namespace {

constexpr int kBurstChannel = 7;

// Stands in for an instrument on a counting channel: records every value the
// decoder hands on, so a lost or reordered frame (or one that did not start
// at 1) shows as a gap.
class CountingDependent final : public TChannelDependent {
 public:
  explicit CountingDependent(int channel) : FChannel(channel) {}
  void Calculate(const TTerminal& store) override {
    std::lock_guard<std::mutex> lock(FMutex);
    const double value = store.Value(FChannel);
    if (value != FLast + 1) ++FGaps;
    FLast = value;
    ++FCount;
  }
  void UpdateText(const TTerminal&) override {}

  struct Tally {
    double last;
    long count;
    long gaps;
  };
  Tally Read() {
    std::lock_guard<std::mutex> lock(FMutex);
    return {FLast, FCount, FGaps};
  }

 private:
  const int FChannel;
  std::mutex FMutex;
  double FLast = 0;
  long FCount = 0;
  long FGaps = 0;
};

// The simulator running on its own thread, as the orvana-sim program runs it.
class RunningSimulator {
 public:
  explicit RunningSimulator(TSimOptions options)
      : FSimulator(std::move(options), [this](std::string_view line) {
          std::lock_guard<std::mutex> lock(FMutex);
          FLines.emplace_back(line);
        }) {}
  ~RunningSimulator() {
    FStop = true;
    if (FThread.joinable()) FThread.join();
  }
  bool Start() {
    std::string error;
    if (!FSimulator.Open(error)) {
      ADD_FAILURE() << error;
      return false;
    }
    FThread = std::thread([this] { FSimulator.Run(FStop); });
    return true;
  }
  std::string Describe() const { return FSimulator.Describe(); }
  bool Reported(const std::string& line) {
    std::lock_guard<std::mutex> lock(FMutex);
    return std::find(FLines.begin(), FLines.end(), line) != FLines.end();
  }

 private:
  TSimulator FSimulator;
  std::atomic<bool> FStop{false};
  std::mutex FMutex;
  std::vector<std::string> FLines;
  std::thread FThread;
};

TSimOptions BurstOptions(TSimOptions::TLinkKind link, std::uint64_t count) {
  TSimOptions options;
  options.link = link;
  options.burstCount = count;
  options.burstChannel = kBurstChannel;
  options.echoOffset = 100;
  return options;
}

class SimLinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureCoreApplication();
    FTerminal.AddDependent(kBurstChannel, &FCounter);
  }
  // A UDP port on 127.0.0.1:orvanaPort that talks to the simulator's port.
  void AddLoopbackUdpPort(std::uint16_t orvanaPort, std::uint16_t simulatorPort) {
    auto& port = FPorts.Add<TUDPPort>();
    port.SetLocalIp("127.0.0.1");
    port.SetLocalPort(std::to_string(orvanaPort));
    port.SetClientIp("127.0.0.1");
    port.SetClientPort(std::to_string(simulatorPort));
  }
  bool ConnectAndStart() {
    if (!FPorts.ConnectAll()) return false;
    FPorts.StartAll();
    FTerminal.SetConnected(true);
    return true;
  }
  // Asks for the burst with one frame, which the simulator also echoes.
  void RunBurst(RunningSimulator& simulator, std::uint64_t count) {
    FTerminal.Send("#5F2,5;");
    ASSERT_TRUE(WaitUntil([&] { return simulator.Reported("BURST DONE " + std::to_string(count)); }, 30s));
    ASSERT_TRUE(WaitUntil([&] { return FCounter.Read().count == static_cast<long>(count); }, 30s))
        << "frames decoded: " << FCounter.Read().count;
    const auto tally = FCounter.Read();
    EXPECT_EQ(tally.gaps, 0);
    EXPECT_EQ(tally.last, static_cast<double>(count));
    EXPECT_TRUE(simulator.Reported("RX #5F2,5;"));
    EXPECT_TRUE(WaitUntil([&] { return FTerminal.Value(105) == 2.5; }));
  }

  TTerminal FTerminal;
  CountingDependent FCounter{kBurstChannel};
  // Goes first: its ports' receive threads decode into the two above.
  TPortList FPorts{FTerminal};
};

}  // namespace

TEST_F(SimLinkTest, SerialPortReceivesTheWholeBurstThroughThePseudoTerminal) {
  const std::uint64_t count = 20000;
  RunningSimulator simulator(BurstOptions(TSimOptions::TLinkKind::Pty, count));
  ASSERT_TRUE(simulator.Start());
  const std::string description = simulator.Describe();
  ASSERT_TRUE(description.starts_with("DEVICE /dev/"));
  auto* port = &FPorts.Add<TComPort>();
  port->SetPortName(description.substr(7));
  ASSERT_TRUE(ConnectAndStart());
  RunBurst(simulator, count);
}

TEST_F(SimLinkTest, UdpPortReceivesTheWholeBurstOnLoopback) {
  // Small enough to fit the socket buffer even if the receive thread falls behind.
  const std::uint64_t count = 5000;
  const std::uint16_t orvanaPort = FreeLoopbackPort();
  const std::uint16_t simulatorPort = FreeLoopbackPort();
  TSimOptions options = BurstOptions(TSimOptions::TLinkKind::Udp, count);
  options.localPort = simulatorPort;
  options.remotePort = orvanaPort;
  RunningSimulator simulator(std::move(options));
  ASSERT_TRUE(simulator.Start());
  ASSERT_EQ(simulator.Describe(),
            "UDP 127.0.0.1:" + std::to_string(simulatorPort) + " -> 127.0.0.1:" + std::to_string(orvanaPort));
  AddLoopbackUdpPort(orvanaPort, simulatorPort);
  ASSERT_TRUE(ConnectAndStart());
  RunBurst(simulator, count);
}

TEST_F(SimLinkTest, ChannelsAndScriptReachTheStoreAndNothingIsSentWhileTheDeviceIsClosed) {
  TSimOptions options;
  options.channels.push_back(*TSimChannel::Parse("3:counter"));
  options.channels.push_back(*TSimChannel::Parse("25:text:Zeile"));
  options.rate = 200;
  TSimScript script;
  std::string error;
  ASSERT_TRUE(script.Parse("#40F12,5;\nwait 5\n#41SEnde;", error));
  options.script = script;
  options.logSent = true;
  CountingDependent samples(3);
  FTerminal.AddDependent(3, &samples);
  RunningSimulator simulator(std::move(options));
  ASSERT_TRUE(simulator.Start());
  std::this_thread::sleep_for(50ms);  // nobody holds the device: the simulator must wait
  auto* port = &FPorts.Add<TComPort>();
  port->SetPortName(simulator.Describe().substr(7));
  ASSERT_TRUE(ConnectAndStart());
  ASSERT_TRUE(WaitUntil([&] {
    std::lock_guard<std::mutex> lock(FTerminal.DecoderLock());
    return FTerminal.Value(3) >= 3 && FTerminal.Text(41) == "Ende";
  }));
  std::lock_guard<std::mutex> lock(FTerminal.DecoderLock());
  EXPECT_EQ(FTerminal.Value(40), 12.5);
  EXPECT_TRUE(FTerminal.Text(25).starts_with("Zeile "));
  // The samples went out only once the port held the line open: the counter
  // the port saw started at 1, and the script was not lost either.
  EXPECT_EQ(samples.Read().gaps, 0);
  EXPECT_GE(samples.Read().count, 3);
  EXPECT_TRUE(simulator.Reported("SCRIPT DONE"));
  // Every line sent is reported once it went out (a moment after the port
  // may have decoded it): the script's, and the samples up to the one the
  // store holds.
  const int newest = static_cast<int>(FTerminal.Value(3));
  EXPECT_TRUE(WaitUntil([&] { return simulator.Reported("TX #3F" + std::to_string(newest) + ";"); }));
  for (int n = 1; n < newest; ++n) EXPECT_TRUE(simulator.Reported("TX #3F" + std::to_string(n) + ";")) << n;
  EXPECT_TRUE(simulator.Reported("TX #40F12,5;"));
  EXPECT_TRUE(simulator.Reported("TX #41SEnde;"));
  EXPECT_TRUE(WaitUntil([&] { return simulator.Reported("TX #25S" + FTerminal.Text(25) + ";"); }));
}

// A capture played by the simulator reaches a port as the captured device's
// blocks did: over a pseudo-terminal a stream capture's frame split across
// two blocks is joined; over UDP each block is a datagram of its own, so a
// frame cut at a block's end is lost, as it was on the captured line. The
// blocks keep their spacing.
TEST_F(SimLinkTest, ACaptureIsSentWithItsTimingOverAPseudoTerminalAndUdp) {
  struct Case {
    TSimOptions::TLinkKind link;
    const char* kind;
    double joined;  // channel 2's value: the frame split across two blocks
  };
  for (const Case& c :
       {Case{TSimOptions::TLinkKind::Pty, "stream", 25}, Case{TSimOptions::TLinkKind::Udp, "datagram", 0}}) {
    SCOPED_TRACE(c.kind);
    FPorts.Clear();
    FTerminal.ResetChannels();
    const std::string path = ::testing::TempDir() + "sim-replay.cap";
    std::ofstream(path) << "# Orvana capture 1 " << c.kind << "\n"
                        << "0\t#1F1;#2F2\n"
                        << "1000\t5;\n"
                        << "300000\t#1F3;\n";
    CountingDependent arrivals(1);
    FTerminal.AddDependent(1, &arrivals);
    TSimOptions options;
    options.link = c.link;
    options.replayPath = path;
    options.echoOffset.reset();
    const std::uint16_t orvanaPort = FreeLoopbackPort();
    const std::uint16_t simulatorPort = FreeLoopbackPort();
    options.localPort = simulatorPort;
    options.remotePort = orvanaPort;
    RunningSimulator simulator(std::move(options));
    // The pseudo-terminal exists once the simulator runs, which then waits
    // for the port to open it; a UDP port listens before the first datagram.
    const auto start = std::chrono::steady_clock::now();
    if (c.link == TSimOptions::TLinkKind::Pty) {
      ASSERT_TRUE(simulator.Start());
      FPorts.Add<TComPort>().SetPortName(simulator.Describe().substr(7));
      ASSERT_TRUE(ConnectAndStart());
    } else {
      AddLoopbackUdpPort(orvanaPort, simulatorPort);
      ASSERT_TRUE(ConnectAndStart());
      ASSERT_TRUE(simulator.Start());
    }
    ASSERT_TRUE(WaitUntil([&] { return simulator.Reported("REPLAY DONE 3"); }));
    ASSERT_TRUE(WaitUntil([&] { return arrivals.Read().count == 2; }));
    EXPECT_GE(std::chrono::steady_clock::now() - start, 300ms) << "the last block waited for its time";
    {
      std::lock_guard<std::mutex> lock(FTerminal.DecoderLock());
      EXPECT_EQ(FTerminal.Value(1), 3);
      EXPECT_EQ(FTerminal.Value(2), c.joined);
    }
    FPorts.Clear();  // before the dependent goes
  }
}
