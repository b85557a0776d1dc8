/*
 * Checks how failed connects are explained. OpenFailureText builds the message from an error code,
 * the device name and an optional group. DeviceGroup reports a file's owner group. TPortList
 * copies the failing port's text into LastConnectFailure and clears it after a connect in which
 * every port succeeds. Serial ports and a UDP port whose address is taken are both covered.
 */
#include <gtest/gtest.h>

#include <QTemporaryFile>

#include <grp.h>
#include <unistd.h>
#include <cerrno>
#include <string>

#include "PortTestSupport.h"
#include "PseudoTerminal.h"
#include "core/TTerminal.h"
#include "ports/PortPolicy.h"
#include "ports/TBlockSerial.h"
#include "ports/TComPort.h"
#include "ports/TOVPort.h"
#include "ports/TPortList.h"
#include "ports/TUDPPort.h"

namespace {

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(OpenFailureTextTest, NamesTheCauseAndWhatToDo) {
  struct Case {
    int code;
    const char* group;
    const char* expected;
  };
  // Every case must also quote the device name. EACCES appears twice so that both the group name
  // and the usermod hint are checked. An unknown code is shown by its number.
  const Case cases[] = {
      {ENOENT, "", "gibt es nicht"},
      {EACCES, "dialout", "Gruppe \u201Edialout\u201C"},
      {EACCES, "dialout", "usermod -aG dialout"},
      {EBUSY, "", "belegt: ein anderes Programm benutzt sie"},
      {EADDRINUSE, "", "belegt: ein anderes Programm benutzt diesen UDP-Port"},
      {EADDRNOTAVAIL, "", "gehört nicht zu diesem Rechner"},
      {kPortBadSetting, "", "ungültig"},
      {kPortBadAddress, "", "keine gültige IP-Adresse"},
      {kPortBadPortNumber, "", "Portnummer"},
      {9999, "", "(Fehler 9999)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    const std::string text = OpenFailureText("/dev/ttyUSB0", c.code, c.group);
    EXPECT_TRUE(Contains(text, c.expected)) << text;
    EXPECT_TRUE(Contains(text, "\u201E/dev/ttyUSB0\u201C")) << text;
  }
  // With no group known, the text names none.
  EXPECT_FALSE(Contains(OpenFailureText("/dev/ttyUSB0", EACCES, ""), "Gruppe")) << "no group known, none named";
}

TEST(OpenFailureTextTest, DeviceGroupIsTheOwnerGroupOfTheFile) {
  QTemporaryFile file;
  ASSERT_TRUE(file.open());
  // A new temporary file gets the process's effective group, so its owner group must match this
  // name.
  const group* own = ::getgrgid(::getegid());
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(TBlockSerial::DeviceGroup(file.fileName().toStdString()), own->gr_name);
  // A path that does not exist gives an empty name.
  EXPECT_EQ(TBlockSerial::DeviceGroup("/nonexistent/ttyX"), "");
}

class ConnectFailureTest : public ::testing::Test {
 protected:
  void SetUp() override { EnsureCoreApplication(); }
  TTerminal FTerminal;
  TPortList FPorts{FTerminal};
};

TEST_F(ConnectFailureTest, TheFailingPortSaysWhyAndASuccessForgetsIt) {
  PseudoTerminal line;
  ASSERT_TRUE(line.IsOpen());
  auto* first = &FPorts.Add<TComPort>();
  first->SetPortName(line.DevicePath());
  ASSERT_TRUE(FPorts.ConnectAll());
  EXPECT_EQ(FPorts.LastConnectFailure(), "");
  FPorts.DisconnectAll();

  struct Case {
    const char* what;
    std::string device;
    const char* expected;
  };
  const Case cases[] = {
      {"missing device", "/dev/orvana-no-such-tty", "gibt es nicht"},
      {"empty name", "", "ungültig"},
  };
  // Each failing port is added beside the working first one. The failure must still leave the
  // first port unconnected.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto* port = &FPorts.Add<TComPort>();
    port->SetPortName(c.device);
    EXPECT_FALSE(FPorts.ConnectAll());
    EXPECT_TRUE(Contains(FPorts.LastConnectFailure(), c.expected)) << FPorts.LastConnectFailure();
    // The list reports exactly the failing port's own text.
    EXPECT_EQ(port->ConnectFailure(), FPorts.LastConnectFailure());
    EXPECT_FALSE(first->Connected());
    // Removed so that the next case sees only the first port and its own new port.
    FPorts.Remove(port);
  }
  ASSERT_TRUE(FPorts.ConnectAll());
  // A successful connect clears the earlier failure.
  EXPECT_EQ(FPorts.LastConnectFailure(), "");
}

TEST_F(ConnectFailureTest, AUdpAddressInUseIsNamed) {
  QUdpSocket holder;
  // Port 0 lets the system choose a free port, which the UDP port then tries to take, so its bind
  // fails with the address in use.
  ASSERT_TRUE(holder.bind(QHostAddress::LocalHost, 0));
  auto* port = &FPorts.Add<TUDPPort>();
  port->SetLocalIp("127.0.0.1");
  port->SetLocalPort(std::to_string(holder.localPort()));
  port->SetClientIp("127.0.0.1");
  port->SetClientPort(std::to_string(holder.localPort()));
  EXPECT_FALSE(FPorts.ConnectAll());
  EXPECT_TRUE(Contains(FPorts.LastConnectFailure(), "127.0.0.1:" + std::to_string(holder.localPort())));
  EXPECT_TRUE(Contains(FPorts.LastConnectFailure(), "UDP-Port")) << FPorts.LastConnectFailure();
}

}  // namespace
