/*
 * Saves the port list through the project file engine and loads it back, with one section kind per
 * port type declared as start-up declares it. Each test either builds ports, saves them through a
 * project that offers nothing but those ports, and compares the exact file text, or writes a file
 * by hand; it then clears the list, loads, and checks which ports came back and with what
 * settings. Sections that lack a key or hold unreadable text leave a new port's defaults in place.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

#include "PortTestSupport.h"
#include "core/TTerminal.h"
#include "ports/PortSections.h"
#include "ports/TComPort.h"
#include "ports/TOVPort.h"
#include "ports/TPortList.h"
#include "ports/TReplayPort.h"
#include "ports/TUDPPort.h"
#include "project/FLEntries.h"

namespace {

// A project that holds nothing but the port list.
class PortsOnlyProject : public TFLProject {
 public:
  // Holds a reference, so the port list must outlive the project; Ports() hands the engine the
  // list's stored ports in list order.
  explicit PortsOnlyProject(const TPortList& ports) : FPorts(ports) {}
  std::vector<TFLStoredObject> Ports() const override { return FPorts.StoredPorts(); }
  // No sheets, set or instruments: a save writes port sections and nothing else.
  std::vector<const TFLObject*> Sheets() const override { return {}; }
  const TFLSet* SheetSet() const override { return nullptr; }
  std::vector<TFLStoredObject> Instruments(const TFLObject&) const override { return {}; }
  void ClosePropertyEditor() override {}
  void ShowMessage(const std::string&) override {}
  const TPortList& FPorts;
};

class PortSectionTest : public ::testing::Test {
 protected:
  // The engine as start-up builds it, with the port sections.
  void SetUp() override {
    EnsureCoreApplication();
    // Each declaration ties a section name to the list, a factory for that port type and the
    // type's keys; loading a section of that name adds a new port of that type to FPorts.
    DeclarePortSection(FEngine.SetList, "OVCOMPORT", FPorts, &NewPort<TComPort>, &TComPort::DeclareSection);
    DeclarePortSection(FEngine.SetList, "OVUDPPORT", FPorts, &NewPort<TUDPPort>, &TUDPPort::DeclareSection);
    DeclarePortSection(FEngine.SetList, "OVREPLAYPORT", FPorts, &NewPort<TReplayPort>, &TReplayPort::DeclareSection);
    // The process id in the name keeps test processes running at the same time from sharing one
    // file.
    FEngine.FileName =
        (std::filesystem::temp_directory_path() / ("orvana_ports_" + std::to_string(::getpid()) + ".orvn")).string();
  }
  void TearDown() override { std::filesystem::remove(FEngine.FileName); }
  std::string FileText() const {
    std::ifstream in(FEngine.FileName, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  void WriteFile(const std::string& text) const { std::ofstream(FEngine.FileName, std::ios::binary) << text; }

  TTerminal FTerminal;
  TPortList FPorts{FTerminal};
  TFileLoad FEngine;
  // Declared after FPorts, so the list it refers to is built first and destroyed last.
  PortsOnlyProject FProject{FPorts};
};

}  // namespace

TEST_F(PortSectionTest, PortsSurviveSaveAndLoadInListOrder) {
  auto* serial = &FPorts.Add<TComPort>();
  serial->SetPortName("/dev/ttyUSB0");
  serial->SetBaudRate(250000);
  serial->SetDataBits(7);
  serial->SetParity('E');
  serial->SetStopBits(2);
  auto* udp = &FPorts.Add<TUDPPort>();
  udp->SetLocalIp("10.0.0.2");
  udp->SetLocalPort("16000");
  udp->SetClientIp("10.0.0.1");
  udp->SetClientPort("16001");
  udp->SetCaptureFile("runs/udp.cap");
  FPorts.Add<TComPort>();  // defaults only
  auto* replay = &FPorts.Add<TReplayPort>();
  replay->SetFile("runs/udp.cap");
  replay->SetSpeed(2.5);
  replay->SetLoop(true);
  replay->SetReconnect(false);
  ASSERT_TRUE(FEngine.SaveAll(FProject));
  // Lines end in CR LF and strings are quoted; speed 2.5 is written as "2,5", with a comma as
  // decimal separator; "reconnect" appears for every port but "capture" only where a capture file
  // is set.
  EXPECT_EQ(FileText(),
            "OVCOMPORT\r\nport \"/dev/ttyUSB0\"\r\nbaudrate 250000\r\ndatabit 7\r\nparity \"E\"\r\nstopbit 2\r\n"
            "reconnect true\r\n"
            "OVUDPPORT\r\nip \"10.0.0.2\"\r\nport \"16000\"\r\nclientIp \"10.0.0.1\"\r\nclientPort \"16001\"\r\n"
            "reconnect true\r\ncapture \"runs/udp.cap\"\r\n"
            "OVCOMPORT\r\nport \"COM5\"\r\nbaudrate 115200\r\ndatabit 8\r\nparity \"N\"\r\nstopbit 0\r\n"
            "reconnect true\r\n"
            "OVREPLAYPORT\r\nfile \"runs/udp.cap\"\r\nspeed 2,5\r\nloop true\r\nreconnect false\r\n");

  // Clearing first matters: loading adds ports to the list, so without it the list would hold
  // eight ports.
  FPorts.Clear();
  ASSERT_TRUE(FEngine.LoadAll(FProject));
  const std::vector<TOVPort*> ports = FPorts.Ports();
  ASSERT_EQ(ports.size(), 4u);
  auto* serialBack = dynamic_cast<TComPort*>(ports[0]);
  auto* udpBack = dynamic_cast<TUDPPort*>(ports[1]);
  auto* defaultsBack = dynamic_cast<TComPort*>(ports[2]);
  auto* replayBack = dynamic_cast<TReplayPort*>(ports[3]);
  ASSERT_TRUE(serialBack && udpBack && defaultsBack && replayBack);
  EXPECT_EQ(udpBack->CaptureFile(), "runs/udp.cap");
  EXPECT_EQ(serialBack->CaptureFile(), "");
  EXPECT_EQ(replayBack->File(), "runs/udp.cap");
  EXPECT_EQ(replayBack->Speed(), 2.5);
  EXPECT_TRUE(replayBack->Loop());
  EXPECT_FALSE(replayBack->Reconnect());
  EXPECT_EQ(serialBack->PortName(), "/dev/ttyUSB0");
  EXPECT_EQ(serialBack->BaudRate(), 250000);
  EXPECT_EQ(serialBack->DataBits(), 7);
  EXPECT_EQ(serialBack->Parity(), 'E');
  EXPECT_EQ(serialBack->StopBits(), 2);
  EXPECT_EQ(udpBack->LocalIp(), "10.0.0.2");
  EXPECT_EQ(udpBack->LocalPort(), "16000");
  EXPECT_EQ(udpBack->ClientIp(), "10.0.0.1");
  EXPECT_EQ(udpBack->ClientPort(), "16001");
  EXPECT_EQ(defaultsBack->PortName(), "COM5");
  // Every loaded port is tied to the section it came from.
  for (TOVPort* port : ports) EXPECT_NE(port->Section(), nullptr);
}

TEST_F(PortSectionTest, ASectionStartsFromTheDefaults) {
  // Bare LF line ends load as well; "96oo" is not a number, so the baud rate stays at its default.
  WriteFile(
      "OVCOMPORT\nport \"/dev/ttyS1\"\nparity \"\"\nbaudrate 96oo\n"
      "OVUDPPORT\nclientPort \"15999\"\n"
      "OVCOMPORT\nparity \"odd\"\n");
  ASSERT_TRUE(FEngine.LoadAll(FProject));
  const std::vector<TOVPort*> ports = FPorts.Ports();
  ASSERT_EQ(ports.size(), 3u);
  auto* first = dynamic_cast<TComPort*>(ports[0]);
  auto* udp = dynamic_cast<TUDPPort*>(ports[1]);
  auto* second = dynamic_cast<TComPort*>(ports[2]);
  ASSERT_TRUE(first && udp && second);
  EXPECT_EQ(first->PortName(), "/dev/ttyS1");
  EXPECT_EQ(first->Parity(), 'N');       // empty text: no parity
  EXPECT_EQ(first->BaudRate(), 115200);  // not a number: the default stays
  EXPECT_EQ(udp->LocalIp(), "192.168.4.2");
  EXPECT_EQ(udp->LocalPort(), "15005");
  EXPECT_EQ(udp->ClientIp(), "192.168.4.1");
  EXPECT_EQ(udp->ClientPort(), "15999");
  // The second serial section does not inherit the first section's port name: each section starts
  // from a fresh port.
  EXPECT_EQ(second->PortName(), "COM5");
  EXPECT_EQ(second->Parity(), 'o');  // the first character of the text
}

// "silence" is written only when on, after "reconnect" and "capture": a file
// of before the key reads as off and is written again byte for byte; values
// out of range are taken as the nearer bound.
TEST_F(PortSectionTest, TheSilenceSettingIsWrittenOnlyWhenOn) {
  const std::string serial =
      "OVCOMPORT\r\nport \"COM5\"\r\nbaudrate 115200\r\ndatabit 8\r\nparity \"N\"\r\nstopbit 0\r\n"
      "reconnect true\r\n";
  const std::string udp =
      "OVUDPPORT\r\nip \"192.168.4.2\"\r\nport \"15005\"\r\nclientIp \"192.168.4.1\"\r\nclientPort "
      "\"15005\"\r\nreconnect true\r\n";
  struct Case {
    std::string file;
    std::vector<std::int32_t> silence;  // of the ports read
    std::string saved;
  };
  // Zero or a negative value reads as off and is dropped on save; 999999 is taken as kMaxSilence,
  // which the saved text shows is written as 86400.
  const Case cases[] = {
      {serial + udp, {0, 0}, serial + udp},
      {serial + "silence 7\r\n" + udp + "silence 0\r\n", {7, 0}, serial + "silence 7\r\n" + udp},
      {udp + "silence 86400\r\n" + serial + "silence 3\r\n",
       {86400, 3},
       udp + "silence 86400\r\n" + serial + "silence 3\r\n"},
      {serial + "silence -4\r\n" + udp + "silence 999999\r\n",
       {0, TOVPort::kMaxSilence},
       serial + udp + "silence 86400\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // Loading adds to the list, so each case starts from an empty one.
    FPorts.Clear();
    WriteFile(c.file);
    ASSERT_TRUE(FEngine.LoadAll(FProject));
    ASSERT_EQ(FPorts.Count(), c.silence.size());
    for (std::size_t i = 0; i < c.silence.size(); ++i) EXPECT_EQ(FPorts.At(i)->Silence(), c.silence[i]) << i;
    ASSERT_TRUE(FEngine.SaveAll(FProject));
    EXPECT_EQ(FileText(), c.saved);
  }
}

TEST_F(PortSectionTest, TheReconnectSettingRoundTripsAndFilesWithoutItKeepTheConnection) {
  auto* serial = &FPorts.Add<TComPort>();
  serial->SetReconnect(false);
  auto* udp = &FPorts.Add<TUDPPort>();
  udp->SetReconnect(false);
  FPorts.Add<TComPort>();  // on, as every new port
  ASSERT_TRUE(FEngine.SaveAll(FProject));
  const std::string text = FileText();
  // "reconnect false" lands right after each port's last setting and before the next section's
  // name.
  EXPECT_NE(text.find("stopbit 0\r\nreconnect false\r\nOVUDPPORT"), std::string::npos) << text;
  EXPECT_NE(text.find("clientPort \"15005\"\r\nreconnect false\r\nOVCOMPORT"), std::string::npos)
      << text;
  FPorts.Clear();
  ASSERT_TRUE(FEngine.LoadAll(FProject));
  ASSERT_EQ(FPorts.Count(), 3u);
  EXPECT_FALSE(FPorts.At(0)->Reconnect());
  EXPECT_FALSE(FPorts.At(1)->Reconnect());
  EXPECT_TRUE(FPorts.At(2)->Reconnect());

  // Files written before the setting existed: every port keeps its connection.
  FPorts.Clear();
  // A missing key and text that is not a boolean, such as "nein", both leave reconnect on.
  WriteFile("OVCOMPORT\nport \"/dev/ttyS1\"\nOVUDPPORT\nport \"15006\"\nOVCOMPORT\nreconnect \"nein\"\n");
  ASSERT_TRUE(FEngine.LoadAll(FProject));
  ASSERT_EQ(FPorts.Count(), 3u);
  for (const TOVPort* port : FPorts.Ports()) EXPECT_TRUE(port->Reconnect());
}
