#include "DosDateTime.h"

#include <windows.h>

#include <time.h>

namespace pkg::zip {

namespace {
constexpr uint32_t kBefore1980 = 0x00150000;
}

uint32_t DosDateTime::Pack(int year, int month, int day, int hour, int minute, int second) {
    if (year < 1980) return kBefore1980;
    const uint32_t date = (static_cast<uint32_t>((year - 1980) & 0x7F) << 9) |
                          (static_cast<uint32_t>(month) << 5) | static_cast<uint32_t>(day);
    const uint32_t time = (static_cast<uint32_t>(hour) << 11) | (static_cast<uint32_t>(minute) << 5) |
                          static_cast<uint32_t>(second / 2);
    return ((date & 0xFFFF) << 16) | (time & 0xFFFF);
}

uint32_t DosDateTime::FromTime(int64_t calendarTime) {
    __time64_t rounded = (calendarTime + 1) & ~static_cast<int64_t>(1);
    struct tm* local = _localtime64(&rounded);
    if (!local) return kBefore1980;
    return Pack(local->tm_year + 1900, local->tm_mon + 1, local->tm_mday, local->tm_hour, local->tm_min,
                local->tm_sec);
}

uint32_t DosDateTime::Now() {
    // Breaking a time down asks the system for the time zone every call, which costs more than
    // writing a small entry; entries written within the same second share the stamp.
    thread_local __time64_t cachedTime = -1;
    thread_local uint32_t cachedStamp = 0;
    // The system time directly: the C library's time() asks for the time zone as well, every call.
    FILETIME system;
    GetSystemTimeAsFileTime(&system);
    const uint64_t ticks = (static_cast<uint64_t>(system.dwHighDateTime) << 32) | system.dwLowDateTime;
    constexpr uint64_t kTicksTo1970 = 116444736000000000ull;
    constexpr uint64_t kTicksPerSecond = 10000000ull;
    const __time64_t now = static_cast<__time64_t>((ticks - kTicksTo1970) / kTicksPerSecond);
    if (now != cachedTime) {
        cachedStamp = FromTime(now);
        cachedTime = now;
    }
    return cachedStamp;
}

}  // namespace pkg::zip
