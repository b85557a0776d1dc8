#pragma once

#include <cstdint>
#include <functional>

#include "instruments/TOVElement.h"

class TPortList;

// The port a new program starts with: one serial interface, "COM5".
void CreateStartPorts(TPortList& ports);

// The panel a new program shows on its first sheet: a push button, an analog
// gauge, a numeric display and a remote label on channels 13, 5, 5 and 7, a
// string sender on channel 9 and a switch bar, each made by create (which
// puts it on the current sheet) and then placed.
void CreateStartPanel(const std::function<TOVElement*(std::int32_t kindCode)>& create);
