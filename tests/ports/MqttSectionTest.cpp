/*
 * Loads and saves project files through the file-load engine with the three port sections
 * declared. It checks that an MQTT port section fills every setting of the port and is written
 * back unchanged in the port list's order. A new port, or a section with only a few keys, starts
 * from the defaults. The fixture registers the sections in SetUp and writes to a temporary file
 * per process, which TearDown removes. A project that offers only the port list stands in for the
 * window.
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
#include "ports/TMQTTPort.h"
#include "ports/TOVPort.h"
#include "ports/TPortList.h"
#include "ports/TUDPPort.h"
#include "project/FLEntries.h"

namespace {

// Has no sheets, sheet set or instruments, so a save writes port sections only; messages and the
// property editor are ignored.
class PortsOnlyProject : public TFLProject {
 public:
  // Keeps a reference to the list; the fixture declares FPorts before FProject, so the list is
  // built first and destroyed last.
  explicit PortsOnlyProject(const TPortList& ports) : FPorts(ports) {}
  std::vector<TFLStoredObject> Ports() const override { return FPorts.StoredPorts(); }
  std::vector<const TFLObject*> Sheets() const override { return {}; }
  const TFLSet* SheetSet() const override { return nullptr; }
  std::vector<TFLStoredObject> Instruments(const TFLObject&) const override { return {}; }
  void ClosePropertyEditor() override {}
  void ShowMessage(const std::string&) override {}
  const TPortList& FPorts;
};

class MqttSectionTest : public ::testing::Test {
 protected:
  // The engine as start-up builds it, with the port sections.
  void SetUp() override {
    EnsureCoreApplication();
    // Each section name gets a factory for a new port and the function that declares its keys. The
    // file written later follows the list's order (UDP, MQTT, COM in kSaved), not this
    // registration order.
    DeclarePortSection(FEngine.SetList, "OVCOMPORT", FPorts, &NewPort<TComPort>, &TComPort::DeclareSection);
    DeclarePortSection(FEngine.SetList, "OVUDPPORT", FPorts, &NewPort<TUDPPort>, &TUDPPort::DeclareSection);
    DeclarePortSection(FEngine.SetList, "OVMQTTPORT", FPorts, &NewPort<TMQTTPort>, &TMQTTPort::DeclareSection);
    // The process id in the name keeps test processes running side by side from sharing one file.
    FEngine.FileName =
        (std::filesystem::temp_directory_path() / ("orvana_mqtt_" + std::to_string(::getpid()) + ".orvn")).string();
  }
  void TearDown() override { std::filesystem::remove(FEngine.FileName); }
  std::string FileText() const {
    // Read in binary mode so the CRLF line ends are compared exactly.
    std::ifstream in(FEngine.FileName, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  void WriteFile(const std::string& text) const { std::ofstream(FEngine.FileName, std::ios::binary) << text; }

  TTerminal FTerminal;
  TPortList FPorts{FTerminal};
  TFileLoad FEngine;
  PortsOnlyProject FProject{FPorts};
};

// The UDP section quotes its port values while the MQTT section writes numbers and booleans bare.
// The round trip only holds if each key is saved in the same form in which it is read.
const char* const kSaved =
    "OVUDPPORT\r\nip \"127.0.0.1\"\r\nport \"15005\"\r\nclientIp \"127.0.0.1\"\r\nclientPort \"15006\"\r\nreconnect "
    "true\r\n"
    "OVMQTTPORT\r\nhost \"broker.halle3\"\r\nport 8883\r\nclientId \"orvana-pult2\"\r\nuser \"pult\"\r\n"
    "tls true\r\ncaFile \"certs/ca.crt\"\r\ntopicIn \"halle3/+/frames\"\r\ntopicOut \"halle3/pult\"\r\n"
    "qos 1\r\nreconnect false\r\ncapture \"halle3.cap\"\r\n"
    "OVCOMPORT\r\nport \"COM5\"\r\nbaudrate 115200\r\ndatabit 8\r\nparity \"N\"\r\nstopbit 0\r\nreconnect true\r\n";

}  // namespace

TEST_F(MqttSectionTest, TheSectionRoundTripsByteForByteInListOrder) {
  WriteFile(kSaved);
  ASSERT_TRUE(FEngine.LoadAll(FProject));
  ASSERT_EQ(FPorts.Count(), 3u);
  // Index 1: sections are added to the list in file order, and the MQTT section is the second one.
  auto* port = dynamic_cast<TMQTTPort*>(FPorts.At(1));
  ASSERT_NE(port, nullptr);
  EXPECT_EQ(port->Host(), "broker.halle3");
  EXPECT_EQ(port->Port(), 8883);
  EXPECT_EQ(port->ClientId(), "orvana-pult2");
  EXPECT_EQ(port->User(), "pult");
  EXPECT_TRUE(port->Tls());
  EXPECT_EQ(port->CaFile(), "certs/ca.crt");
  EXPECT_EQ(port->TopicIn(), "halle3/+/frames");
  EXPECT_EQ(port->TopicOut(), "halle3/pult");
  EXPECT_EQ(port->Qos(), 1);
  EXPECT_FALSE(port->Reconnect());
  EXPECT_EQ(port->CaptureFile(), "halle3.cap");
  EXPECT_NE(port->Section(), nullptr);
  ASSERT_TRUE(FEngine.SaveAll(FProject));
  EXPECT_EQ(FileText(), kSaved);
}

TEST_F(MqttSectionTest, ANewPortAndASparseSectionStartFromTheDefaults) {
  auto* fresh = &FPorts.Add<TMQTTPort>();
  EXPECT_EQ(fresh->Host(), "127.0.0.1");
  EXPECT_EQ(fresh->Port(), 1883);
  // rfind at position 0 tests for the prefix; 13 characters are the 7 of "orvana-" plus 6 more.
  EXPECT_EQ(fresh->ClientId().rfind("orvana-", 0), 0u);
  EXPECT_EQ(fresh->ClientId().size(), 13u);
  EXPECT_NE(fresh->ClientId(), TMQTTPort().ClientId()) << "every port its own client id";
  EXPECT_EQ(fresh->TopicIn(), "orvana/device/#");
  EXPECT_EQ(fresh->TopicOut(), "orvana/panel");
  EXPECT_EQ(fresh->Qos(), 0);
  EXPECT_FALSE(fresh->Tls());
  EXPECT_TRUE(fresh->Reconnect());
  FPorts.Clear();

  // LF line ends, a port value that is not a number, and missing keys: each of these leaves the
  // default in place.
  WriteFile("OVMQTTPORT\nhost \"10.1.1.5\"\nport 18x3\nqos 1\n");
  ASSERT_TRUE(FEngine.LoadAll(FProject));
  ASSERT_EQ(FPorts.Count(), 1u);
  auto* port = dynamic_cast<TMQTTPort*>(FPorts.At(0));
  ASSERT_NE(port, nullptr);
  EXPECT_EQ(port->Host(), "10.1.1.5");
  EXPECT_EQ(port->Port(), 1883);  // not a number: the default stays
  EXPECT_EQ(port->Qos(), 1);
  EXPECT_TRUE(port->Reconnect());
  EXPECT_EQ(port->User(), "");
}
