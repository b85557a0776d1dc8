/*
 * Both reports go to the shared error routine at the evaluation stage, each with a fixed message.
 */
#include "formula/TUPNStack.h"

#include "formula/UReportError.h"

void TUPNStack::ReportOverflow() noexcept {
  ReportError("-", "Overflow of UPNStack, max 1000 Items", 1, TErrorStage::Evaluate);
}

void TUPNStack::ReportEmpty() noexcept {
  ReportError("-", "Cant perform pop operation from empty UPNstack!", 1, TErrorStage::Evaluate);
}
