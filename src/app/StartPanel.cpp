/*
 * Builds the default project of a new program: one serial port, and a set of instruments bound to
 * channel sources and placed at fixed positions. Each instrument comes from the caller's create
 * function. When create returns null for a kind, the block for that instrument is skipped.
 */
#include "app/StartPanel.h"

#include "instruments/TAnalogDisp.h"
#include "instruments/TOVAnalogDisp.h"
#include "instruments/TOVButton.h"
#include "instruments/TOVNumericDisp.h"
#include "instruments/TOVRemoteLabel.h"
#include "instruments/TOVStringSend.h"
#include "instruments/TOVSwitch.h"
#include "ports/TComPort.h"
#include "ports/TPortList.h"

void CreateStartPorts(TPortList& ports) { ports.Add<TComPort>(); }

void CreateStartPanel(const std::function<TOVElement*(std::int32_t kindCode)>& create) {
  if (auto* button = create(TOVButton::kKindCode)) {
    button->setGeometry(50, 110, 100, 80);
    button->SetSource("#13");
  }
  // The static_cast relies on create returning an analog display for this kind code. A null result
  // stays null and skips the block.
  if (auto* gauge = static_cast<TOVAnalogDisp*>(create(TOVAnalogDisp::kKindCode))) {
    gauge->setGeometry(50, 50, 100, 40);
    gauge->SetSource("#5");
    gauge->Gauge()->SetGaugeValue(30);
    gauge->Gauge()->FSpacing = 3;
    gauge->Gauge()->FSubSpacing = 2;
    gauge->Gauge()->FThickness = 3.0;
    // The scale labels are rebuilt after the spacing and thickness change, and only then arranged,
    // so their layout follows the new scale.
    gauge->RebuildScaleLabels();
    gauge->ArrangeScaleLabels();
  }
  if (auto* display = create(TOVNumericDisp::kKindCode)) {
    display->SetSource("#5");
    // The numeric display is only moved and keeps its own size. It and the switch bar are shown
    // explicitly.
    display->move(50, 0);
    display->show();
  }
  if (auto* label = create(TOVRemoteLabel::kKindCode)) {
    label->setGeometry(200, 50, 200, 40);
    label->SetSource("#7");
  }
  if (auto* sender = create(TOVStringSend::kKindCode)) {
    sender->setGeometry(270, 5, 130, 40);
    sender->SetSource("#9");
  }
  if (auto* bar = create(TOVSwitch::kKindCode)) {
    bar->setGeometry(50, 250, 200, 40);
    bar->show();
  }
}
