#pragma once

// Host-only control of the export feature's check: whether the user stops at
// the next checks, and what each check was given and found.
#include "lintel/LintelAPI.h"

#include <cstdint>

extern "C" {

// The answer of the next check that may ask the user: 1 stops the export.
// A check that may not ask, or finds no answer queued, goes on.
LINTEL_API void LintelQueueExportCheckStop(std::int16_t stop);

struct LintelExportCheckRecord {
    std::int32_t kind;
    std::int32_t messageNumber;
    const char* messageKey;
    std::uint32_t options;
    std::int32_t uiSetting;
    std::int16_t wholeSpreads;
    std::uint32_t checkSet;
    std::int16_t hasPreferences;
    std::int16_t hasResultHolder;
    std::int32_t itemCount;  // -1 without an item collector
    std::int32_t markedCount;
    std::int16_t stopped;
    std::int32_t exportHelpersHeld;  // while the check ran
};
// The checks run in this process, oldest first.
LINTEL_API std::int32_t LintelExportCheckCount();
LINTEL_API std::int16_t LintelExportCheckAt(std::int32_t index, LintelExportCheckRecord* record);
}
