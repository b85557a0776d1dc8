/*
 * Builds a hidden, zero-size value sub-element that evaluates one formula for its owner.
 */
#include "instruments/TOVCurveInput.h"

TOVCurveInput::TOVCurveInput(QWidget* owner, TInstrumentHost& host) : TOVElement(owner, host) {
  FTypeName = "OVCurveInput";
  FInputKind = kValue;
  FIsSubElement = true;
  resize(0, 0);
  hide();
}
