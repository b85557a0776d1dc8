#include "instruments/TOVCurveInput.h"

TOVCurveInput::TOVCurveInput(QWidget* owner) : TOVElement(owner) {
  FTypeName = "OVCurveInput";
  FInputKind = kValue;
  FIsSubElement = true;
  resize(0, 0);
  hide();
}
