#pragma once

// What every provider of the process shares about QuickTime: the glue, whether
// QuickTime may still be called, its major version and how starting it went.
#include "QuickTimeGlue.h"

#include <cstdint>

namespace cinegate {

// The glue, loaded on first use and kept for the process.
const QuickTimeGlue& quickTime();

// True until QuickTime raises a structured exception; false for good after.
bool quickTimeOn();
void turnQuickTimeOffForGood();

// -1 until QuickTime has started.
std::int32_t quickTimeMajorVersion();
void setQuickTimeMajorVersion(std::int32_t version);

// 1 until StartQuickTime has run, then its result.
std::int32_t quickTimeStartStatus();
void setQuickTimeStartStatus(std::int32_t status);

}  // namespace cinegate
