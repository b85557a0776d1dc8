/*
 * Maps what the user is working with to a topic key of the manual, and topic keys to section
 * headings in either language. kTopics is the one table behind both HelpTopics and HelpHeading.
 * HelpTopicFor walks from the focus widget up its parents and asks WidgetTopic at each step. It
 * then falls back to the first marked instrument in edit mode, and then to the page of the current
 * mode. InstallHelpKey binds the help key to that lookup and to the help window.
 */
#include "app/HelpTopics.h"

#include <QApplication>
#include <QShortcut>

#include "app/THelpWindow.h"
#include "app/TMainForm.h"
#include "instruments/InstrumentRegistry.h"
#include "instruments/TInstrumentKind.h"
#include "instruments/TOVElement.h"
#include "portwidgets/TMQTTPage.h"
#include "portwidgets/TPBCom.h"
#include "portwidgets/TPBMQTT.h"
#include "portwidgets/TPBUDP.h"
#include "workspace/TEditComp.h"
#include "workspace/TEditMode.h"
#include "workspace/TRunSheet.h"

namespace {

// The keys of the instrument entries are the section keys that KindTopic returns. A key not listed
// here gets an empty heading from HelpHeading.
const THelpTopic kTopics[] = {
    {kHelpContentsTopic, "Inhalt", "Contents"},
    {"start", "Erste Schritte", "Getting started"},
    {"run", "Ausführen", "Run mode"},
    {"edit", "Bearbeiten", "Edit mode"},
    {"channels", "Kanalliste", "Channel table"},
    {"console", "Konsole", "Console"},
    {"terminal", "Terminal", "Terminal"},
    {"ports", "Schnittstellen", "Ports"},
    {"serial", "Serielle Schnittstelle", "Serial port"},
    {"udp", "UDP", "UDP"},
    {"mqtt", "MQTT", "MQTT"},
    {"formulas", "Formeln", "Formulas"},
    {"OVNUMERICDISP", "Digitalanzeige", "Numeric display"},
    {"OVANALOGDISP", "Analoganzeige", "Analog gauge"},
    {"OVREMOTELABEL", "Fernanzeige", "Remote label"},
    {"OVLED", "LED", "LED"},
    {"OVPICTURE", "Bildanzeige", "Picture display"},
    {"OVTIMECHART", "Zeitdiagramm", "Time chart"},
    {"OVMULTITIMECHART", "Mehrfach-Zeitdiagramm", "Multi time chart"},
    {"OVSTRINGSEND", "Zeichenausgabe", "String sender"},
    {"OVBUTTON", "Taster", "Push button"},
    {"OVSWITCH", "Schalterleiste", "Switch bar"},
    {"OVFILEREC", "Dateischreiber", "File recorder"},
};

// element must not be null. An element whose kind code is not registered falls back to the general
// "edit" topic.
QString KindTopic(const TOVElement* element) {
  const TInstrumentKind* kind = FindInstrumentKind(element->KindCode());
  return kind != nullptr ? QString::fromLatin1(kind->SectionKey) : QStringLiteral("edit");
}

// The topic of one widget on the way from the focus to the window; empty
// when the widget has none of its own.
QString WidgetTopic(const QWidget* widget) {
  // An instrument is recognised directly, or through the edit-mode wrapper that holds it. Either
  // way its kind decides the topic.
  if (const auto* element = dynamic_cast<const TOVElement*>(widget)) return KindTopic(element);
  if (const auto* comp = dynamic_cast<const TEditComp*>(widget)) return KindTopic(comp->Element());
  if (dynamic_cast<const TPBCom*>(widget) != nullptr) return QStringLiteral("serial");
  if (dynamic_cast<const TPBUDP*>(widget) != nullptr) return QStringLiteral("udp");
  // The MQTT port box and the MQTT page share one topic.
  if (dynamic_cast<const TPBMQTT*>(widget) != nullptr || dynamic_cast<const TMQTTPage*>(widget) != nullptr)
    return QStringLiteral("mqtt");
  // The channel side panel has no class of its own to test, so only its object name identifies it.
  if (widget->objectName() == QLatin1String("PanelChannelArea")) return QStringLiteral("channels");
  return {};
}

}  // namespace

std::span<const THelpTopic> HelpTopics() { return kTopics; }

QString HelpHeading(const QString& topic, TUiLanguage language) {
  for (const THelpTopic& t : kTopics)
    if (topic == QLatin1String(t.Key)) return QString::fromUtf8(language == TUiLanguage::German ? t.German : t.English);
  return {};
}

QString HelpTopicFor(TMainForm& form, const QWidget* focus) {
  // The walk stops at the main form, so neither the form nor any window above it yields a topic. A
  // null focus goes straight to the mode fallback.
  for (const QWidget* w = focus; w != nullptr && w != &form; w = w->parentWidget()) {
    const QString topic = WidgetTopic(w);
    if (!topic.isEmpty()) return topic;
  }
  switch (form.Mode()) {
    case TMainForm::kEdit: {
      const TEditMode* edit = form.RunSheet()->EditModule();
      // When several instruments are marked, only the first one decides the topic.
      if (edit != nullptr && edit->QtyMarked() > 0) return KindTopic(edit->MarkedComp(0)->Element());
      return QStringLiteral("edit");
    }
    case TMainForm::kConsole:
      return QStringLiteral("console");
    case TMainForm::kTerminal:
      return QStringLiteral("terminal");
    case TMainForm::kInterface:
      return QStringLiteral("ports");
    // Run mode and any other mode not listed above give the run page.
    default:
      return QStringLiteral("run");
  }
}

void InstallHelpKey(TMainForm& form, THelpWindow& help) {
  // A shortcut of the main window: F1 in the manual itself leaves it where it is.
  auto* key = new QShortcut(QKeySequence::HelpContents, &form);
  key->setContext(Qt::WindowShortcut);
  // The focus widget is read when the key is pressed, not when the shortcut is installed. The
  // lambda holds form and help by reference, so both must outlive the shortcut; the shortcut
  // itself is a child of form and goes with it.
  QObject::connect(key, &QShortcut::activated, &form,
                   [&form, &help] { help.ShowTopic(HelpTopicFor(form, QApplication::focusWidget())); });
}
