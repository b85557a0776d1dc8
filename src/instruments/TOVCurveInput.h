#pragma once

#include "instruments/TOVElement.h"

// A hidden input of an instrument with several formulas: it holds one formula
// and receives its value like any instrument, but shows nothing and belongs to
// its owner, which reads the value.
class TOVCurveInput : public TOVElement {
  Q_OBJECT

 public:
  TOVCurveInput(QWidget* owner, TInstrumentHost& host);

  void StreamStart() override {}
  void StreamStop() override {}
  void NameChanged() override {}
  void SourceChanged() override {}
  void Arrange() override {}
};
