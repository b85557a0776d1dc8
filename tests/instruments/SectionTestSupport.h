#pragma once

#include <QTemporaryDir>
#include <QWidget>

#include <fstream>
#include <sstream>
#include <string>

#include "../support/TestInstrumentHost.h"
#include "instruments/InstrumentRegistry.h"
#include "instruments/TOVButton.h"
#include "instruments/TOVPicture.h"
#include "instruments/TOVRemoteLabel.h"
#include "instruments/TOVStringSend.h"
#include "instruments/TOVSwitch.h"
#include "instruments/TOVled.h"
#include "project/TFileLoad.h"

// The instrument sections declared as at start-up, creating instruments on
// one sheet widget of one panel; one section is written to and read from a
// file.
struct SectionEngine {
  TestInstrumentHost panel;
  QWidget sheet;
  TFileLoad engine;
  QTemporaryDir dir;

  SectionEngine() {
    DeclareInstrumentSections(engine, [this](int kind) -> TFLObject* { return Create(kind); });
  }

  TOVElement* Create(int kind) {
    switch (kind) {
      case TOVRemoteLabel::kKindCode:
        return new TOVRemoteLabel(&sheet, panel);
      case TOVStringSend::kKindCode:
        return new TOVStringSend(&sheet, panel);
      case TOVButton::kKindCode:
        return new TOVButton(&sheet, panel);
      case TOVled::kKindCode:
        return new TOVled(&sheet, panel);
      case TOVPicture::kKindCode:
        return new TOVPicture(&sheet, panel);
      case TOVSwitch::kKindCode:
        return new TOVSwitch(&sheet, panel);
      default:
        return nullptr;
    }
  }

  std::string Path() const { return dir.filePath(QStringLiteral("section.orvn")).toStdString(); }

  // The section of the item as the file holds it, LF instead of CR LF.
  std::string Save(const TOVElement& item) {
    engine.File().OpenWrite(Path());
    engine.SaveSet(*item.FileSet(), item);
    engine.File().CloseFile();
    std::ifstream in(Path(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string s = text.str();
    std::string out;
    for (char c : s)
      if (c != '\r') out += c;
    return out;
  }

  // Reads a section text (header line first) and returns the new instrument.
  template <class T>
  T* Load(const std::string& text) {
    {
      std::ofstream out(Path(), std::ios::binary);
      out << text;
    }
    engine.File().OpenRead(Path());
    std::string header;
    engine.File().ReadLine(header);
    TFLObject* item = engine.LoadSet(*T::Section());
    engine.File().CloseFile();
    return dynamic_cast<T*>(item);
  }
};
