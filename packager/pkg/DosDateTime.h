#pragma once

#include <cstdint>
#include <ctime>

namespace pkg::zip {

// DOS date and time words packed in one value: date in the high half, time in the low half.
class DosDateTime {
public:
    static uint32_t Pack(int year, int month, int day, int hour, int minute, int second);
    // From a calendar time, rounded up to an even second first so halving never loses a second.
    static uint32_t FromTime(int64_t calendarTime);
    static uint32_t Now();
    static uint16_t DateOf(uint32_t stamp) { return static_cast<uint16_t>(stamp >> 16); }
    static uint16_t TimeOf(uint32_t stamp) { return static_cast<uint16_t>(stamp); }
};

}  // namespace pkg::zip
