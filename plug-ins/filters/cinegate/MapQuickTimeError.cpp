#include "MapQuickTimeError.h"

namespace cinegate {
namespace {

struct ErrorRange {
    std::int32_t first;
    std::int32_t last;
    std::int32_t code;
};

constexpr ErrorRange kErrorTable[] = {
    {kExceptionInEventHandling, kExceptionInEventHandling, 0x14A14},
    {kQuickTimeOff, kQuickTimeOff, 0x14A15},
    {-999006, -999005, 0x1761B},  // no pixels
    {10060, 10060, 0x1761C},
    {-3285, -3285, 0x14A12},
    {-2157, -2157, 0x14A0F},
    {-2149, -2149, 0x14A0E},
    {-2148, -2133, 0x14A0D},
    {-2132, -2132, 0x14A0C},
    {-2131, -2131, 0x14A0B},
    {-2130, -2130, 0x14A0A},
    {-2129, -2129, 0x14A09},
    {-2095, -2095, 0x14A06},
    {-2093, -2093, 0x14A11},
    {-2092, -2092, 0x14A05},
    {-2091, -2091, 0x14A04},
    {-2048, -2048, 0x14A03},
    {-2047, -2047, 0x14A02},
    {-2041, -2041, 0x14A02},
    {-2036, -2036, 0x14A02},
    {-2015, -2009, 0x14A02},
    {-2007, -2005, 0x14A02},
    {-2002, -2001, 0x14A02},
    {-2003, -2003, 0x14A08},
    {-2000, -2000, 0x14A16},
    {-128, -128, 0x14A17},
};

}  // namespace

std::int32_t MapQuickTimeError(std::int32_t number, std::int32_t fallback) {
    if (number == 0) return 0;
    for (const ErrorRange& range : kErrorTable)
        if (number >= range.first && number <= range.last) return range.code;
    return fallback;
}

}  // namespace cinegate
