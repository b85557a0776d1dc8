#pragma once

// Everything an owner needs to declare its section.
#include "project/TFLEBool.h"
#include "project/TFLEColor.h"
#include "project/TFLEEnum.h"
#include "project/TFLEFont.h"
#include "project/TFLEIntXY.h"
#include "project/TFLEInteger.h"
#include "project/TFLEReal.h"
#include "project/TFLEString.h"
#include "project/TFLSet.h"
#include "project/TFLSetList.h"
#include "project/TFileLoad.h"
