// Builds the demo project in examples/ through the program's own project
// engine, so that the file it writes is exactly what Orvana reads and writes.
//
//   orvana_demo_project <output.orvn>
//
// The skeleton (one UDP port on 127.0.0.1 at orvana-sim's default ports, two
// sheets, one instrument of every kind) is loaded from project text; the
// details are then set on the live instruments and the whole project is saved
// with "Speichern unter".
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <fstream>
#include <string>

#include "app/TFileHandling.h"
#include "app/TMainForm.h"
#include "instruments/TAnalogDisp.h"
#include "instruments/TOVAnalogDisp.h"
#include "instruments/TOVButton.h"
#include "instruments/TOVFileRec.h"
#include "instruments/TOVMultiTimeChart.h"
#include "instruments/TOVNumericDisp.h"
#include "instruments/TOVPicture.h"
#include "instruments/TOVRemoteLabel.h"
#include "instruments/TOVStringSend.h"
#include "instruments/TOVSwitch.h"
#include "instruments/TOVTimeChart.h"
#include "instruments/TOVled.h"
#include "workspace/TRunSheet.h"
#include "workspace/TSheet.h"

namespace {

// Ports and sheets in file order; every instrument section carries its name
// so that the second step can find it.
constexpr const char* kSkeleton =
    "OVUDPPORT\r\n"
    "ip \"127.0.0.1\"\r\n"
    "port \"15005\"\r\n"
    "clientIp \"127.0.0.1\"\r\n"
    "clientPort \"15006\"\r\n"
    "OVSHEET\r\n"
    "name \"Messwerte\"\r\n"
    "OVANALOGDISP\r\ndenom \"Sinus\"\r\n"
    "OVNUMERICDISP\r\ndenom \"Rampe\"\r\n"
    "OVNUMERICDISP\r\ndenom \"Zähler\"\r\n"
    "OVREMOTELABEL\r\ndenom \"Meldung\"\r\n"
    "OVLED\r\ndenom \"Sinus positiv\"\r\n"
    "OVPICTURE\r\ndenom \"Ampel\"\r\n"
    "OVTIMECHART\r\ndenom \"Sinus\"\r\n"
    "OVMULTITIMECHART\r\ndenom \"Verlauf\"\r\n"
    "OVSHEET\r\n"
    "name \"Bedienung\"\r\n"
    "OVSTRINGSEND\r\ndenom \"Text senden\"\r\n"
    "OVBUTTON\r\ndenom \"Start\"\r\n"
    "OVSWITCH\r\ndenom \"Betriebsart\"\r\n"
    "OVNUMERICDISP\r\ndenom \"Echo Taster\"\r\n"
    "OVNUMERICDISP\r\ndenom \"Echo Schalter\"\r\n"
    "OVFILEREC\r\ndenom \"Aufzeichnung\"\r\n";

void Place(TOVElement& e, int x, int y, int w, int h, const std::string& source) {
  e.SetX(x);
  e.SetY(y);
  e.SetW(w);
  e.SetH(h);
  e.SetSource(source);
}

template <class T>
T* Find(TSheet& sheet, const std::string& name, int nth = 0) {
  for (auto* item : sheet.ElementList()) {
    auto* element = dynamic_cast<T*>(item);
    if (element && element->Name() == name && nth-- == 0) return element;
  }
  std::fprintf(stderr, "missing instrument %s\n", name.c_str());
  std::exit(1);
}

void FillFirstSheet(TSheet& sheet) {
  auto* gauge = Find<TOVAnalogDisp>(sheet, "Sinus");
  Place(*gauge, 20, 10, 200, 140, "#1");
  gauge->SetShowScaleLabels(true);
  gauge->SetDecimals(0);
  gauge->SetScaleMin(-50);
  gauge->SetScaleMax(50);
  gauge->SetShowName(true);

  auto* ramp = Find<TOVNumericDisp>(sheet, "Rampe");
  Place(*ramp, 240, 10, 200, 44, "#2");
  ramp->SetUnit("%");
  ramp->SetDecimals(1);
  ramp->SetShowName(true);
  ramp->SetShowUnit(true);

  auto* counter = Find<TOVNumericDisp>(sheet, "Zähler");
  Place(*counter, 240, 60, 200, 44, "#3");
  counter->SetDecimals(0);
  counter->SetShowName(true);

  Place(*Find<TOVRemoteLabel>(sheet, "Meldung"), 240, 110, 200, 30, "#25");

  auto* led = Find<TOVled>(sheet, "Sinus positiv");
  Place(*led, 460, 10, 150, 30, "#1 > 0");
  led->SetShowName(true);

  auto* picture = Find<TOVPicture>(sheet, "Ampel");
  Place(*picture, 460, 50, 90, 90, "#5");
  picture->SetPictureCount(3);
  picture->SetFileName(1, "ampel-rot.png");
  picture->SetFileName(2, "ampel-gelb.png");
  picture->SetFileName(3, "ampel-gruen.png");

  auto* chart = Find<TOVTimeChart>(sheet, "Sinus");
  Place(*chart, 20, 160, 440, 150, "#1");
  chart->SetValueMin(-50);
  chart->SetValueMax(50);
  chart->SetTimeMax(20);
  chart->SetShowName(true);

  auto* multi = Find<TOVMultiTimeChart>(sheet, "Verlauf");
  Place(*multi, 480, 160, 440, 150, "");
  multi->SetCurveFormula(0, "#1");
  multi->SetCurveFormula(1, "#2");
  multi->SetCurveFormula(2, "#4");
  multi->SetCurveActive(0, true);
  multi->SetCurveActive(1, true);
  multi->SetCurveActive(2, true);
  multi->SetCurveActive(3, false);
  multi->SetValueMin(-50);
  multi->SetValueMax(100);
  multi->SetTimeMax(20);
  multi->SetShowName(true);
}

void FillSecondSheet(TSheet& sheet) {
  auto* text = Find<TOVStringSend>(sheet, "Text senden");
  Place(*text, 20, 20, 260, 50, "#10");
  text->SetShowName(true);
  text->SetEditText("Hallo Gerät");

  auto* button = Find<TOVButton>(sheet, "Start");
  Place(*button, 20, 90, 120, 40, "#11");
  button->SetShowDenom(true);

  auto* switches = Find<TOVSwitch>(sheet, "Betriebsart");
  Place(*switches, 20, 150, 260, 40, "#12");
  switches->SetSwitchQty(3);
  switches->SetCaption(0, "Aus");
  switches->SetCaption(1, "Hand");
  switches->SetCaption(2, "Auto");
  switches->SetShowDenom(true);

  // The simulator echoes every frame it receives on channel + 100.
  auto* echoButton = Find<TOVNumericDisp>(sheet, "Echo Taster");
  Place(*echoButton, 300, 90, 220, 50, "#111");
  echoButton->SetShowName(true);
  echoButton->SetDecimals(0);
  auto* echoSwitch = Find<TOVNumericDisp>(sheet, "Echo Schalter");
  Place(*echoSwitch, 300, 150, 220, 50, "#112");
  echoSwitch->SetShowName(true);
  echoSwitch->SetDecimals(0);

  auto* recorder = Find<TOVFileRec>(sheet, "Aufzeichnung");
  Place(*recorder, 20, 220, 260, 50, "#1");
  recorder->SetFileName("demo-aufzeichnung.csv");
  recorder->SetCsv(true);
  recorder->SetTimestamp(true);
  recorder->SetShowDenom(true);
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: orvana_demo_project <output.orvn>\n");
    return 2;
  }
  const QString output = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();

  // The skeleton is read from the output's directory so that the pictures,
  // named relative to the project, are found while the project is built.
  const QString skeleton = QFileInfo(output).absolutePath() + "/.demo-skeleton.orvn";
  {
    std::ofstream out(skeleton.toStdString(), std::ios::binary);
    out << kSkeleton;
    if (!out) return 1;
  }
  TMainForm window;
  window.FileHandling().OpenFile(skeleton);
  QFile::remove(skeleton);
  const auto& sheets = window.RunSheet()->SheetList();
  if (sheets.size() != 2) {
    std::fprintf(stderr, "the skeleton did not load (%zu sheets)\n", sheets.size());
    return 1;
  }
  FillFirstSheet(*sheets[0]);
  FillSecondSheet(*sheets[1]);
  return window.FileHandling().SaveFileAs(output) ? 0 : 1;
}
