// The interface page's boxes and settings pages of every port kind, and the
// ports' messages, in English through the compiled catalogue and in German
// without it.
#include <gtest/gtest.h>

#include <QTest>

#include <cerrno>

#include "../support/EnglishTexts.h"
#include "core/TTerminal.h"
#include "ports/MqttPolicy.h"
#include "ports/PortPolicy.h"
#include "ports/TOVPort.h"
#include "ports/TPortList.h"
#include "portwidgets/PortRegistry.h"
#include "portwidgets/TInterfaceSheet.h"
#include "portwidgets/TPortBox.h"
#include "portwidgets/TPortKind.h"
#include "portwidgets/TPortPage.h"

// Each kind's add-button caption, its box and its settings page showing a
// port of the kind, and the whole sheet with the page for sending UDP.
TEST(EnglishPorts, EveryPortKindsBoxAndPageSpeakTheLanguage) {
  const QSet<QString> german = GermanSourceTexts();
  ASSERT_GT(german.size(), 100) << "the catalogue " << ORVANA_EN_TS;
  InBothLanguages([&german](bool english) {
    TTerminal terminal;
    TPortList ports(terminal);
    TInterfaceSheet sheet(nullptr, ports);
    sheet.resize(954, 343);
    sheet.ShowSheet();
    for (const TPortKind* kind : PortKinds()) {
      SCOPED_TRACE(kind->SectionKey);
      TOVPort& port = ports.Add(kind->Create());
      TPortBox* box = sheet.PortBoxes().back();
      ASSERT_EQ(box->Port(), &port);
      QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, 4));  // shows the port on its page
      TPortPage* page = sheet.Page(kind->KindCode);
      ASSERT_NE(page, nullptr);
      ASSERT_TRUE(page->isVisible()) << "the click shows the port's page";
      ExpectLanguage(english, ShownTexts(box) + ShownTexts(page) << AddButtonText(*kind), german, 3);
    }
    ExpectLanguage(english, ShownTexts(&sheet), german, 20);
  });
}

// The messages the ports hand to the user: why a port cannot be opened, what
// it waits for, why a broker failed. A whole message with its device's name
// is no source text; in German at least half of them carry an umlaut, which
// the English ones must not.
TEST(EnglishPorts, PortMessagesSpeakTheLanguage) {
  const QSet<QString> german = GermanSourceTexts();
  InBothLanguages([&german](bool english) {
    QStringList texts;
    for (const int code : {ENOENT, kPortLost, EACCES, EBUSY, EADDRINUSE, EADDRNOTAVAIL, kPortBadSetting,
                           kPortBadAddress, kPortBadPortNumber, ENETUNREACH, 9999}) {
      texts << QString::fromStdString(OpenFailureText("/dev/ttyUSB0", code, ""));
      texts << QString::fromStdString(WaitingText("/dev/ttyUSB0", code));
    }
    texts << QString::fromStdString(OpenFailureText("/dev/ttyUSB0", EACCES, "dialout"));
    for (const TMqttFailure failure :
         {TMqttFailure::BadSetting, TMqttFailure::UnknownHost, TMqttFailure::Unreachable, TMqttFailure::Refused,
          TMqttFailure::BadCredentials, TMqttFailure::Tls, TMqttFailure::Lost})
      texts << QString::fromStdString(MqttFailureText(failure, "broker.local:1883", ""));
    ExpectLanguage(english, texts, german, texts.size() / 2);
  });
}
