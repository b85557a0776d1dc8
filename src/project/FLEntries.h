#pragma once

// Everything an owner needs to declare its section.
#include "TFLEBool.h"
#include "TFLEColor.h"
#include "TFLEEnum.h"
#include "TFLEFont.h"
#include "TFLEIntXY.h"
#include "TFLEInteger.h"
#include "TFLEReal.h"
#include "TFLEString.h"
#include "TFLSet.h"
#include "TFLSetList.h"
#include "TFileLoad.h"
