// The whole mapping, pinned once: each row's ends, and the numbers between
// and beside the ranges, which take the caller's fallback.
#include "MapQuickTimeError.h"

#include <gtest/gtest.h>

namespace {

constexpr std::int32_t kFallback = 0x14A08;
constexpr std::int32_t kOtherFallback = 0x12345;

TEST(MapQuickTimeError, EveryTabledNumberTakesItsCode) {
    struct Case {
        std::int32_t number;
        std::int32_t code;
    };
    const Case cases[] = {
        {-999999, 0x14A14}, {-999000, 0x14A15}, {-999005, 0x1761B}, {-999006, 0x1761B}, {10060, 0x1761C},
        {-3285, 0x14A12},   {-2157, 0x14A0F},   {-2149, 0x14A0E},   {-2148, 0x14A0D},   {-2140, 0x14A0D},
        {-2133, 0x14A0D},   {-2132, 0x14A0C},   {-2131, 0x14A0B},   {-2130, 0x14A0A},   {-2129, 0x14A09},
        {-2095, 0x14A06},   {-2093, 0x14A11},   {-2092, 0x14A05},   {-2091, 0x14A04},   {-2048, 0x14A03},
        {-2047, 0x14A02},   {-2041, 0x14A02},   {-2036, 0x14A02},   {-2015, 0x14A02},   {-2012, 0x14A02},
        {-2009, 0x14A02},   {-2007, 0x14A02},   {-2005, 0x14A02},   {-2002, 0x14A02},   {-2001, 0x14A02},
        {-2003, 0x14A08},   {-2000, 0x14A16},   {-128, 0x14A17},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cinegate::MapQuickTimeError(c.number, kOtherFallback), c.code) << c.number;
    }
}

TEST(MapQuickTimeError, ZeroStaysZeroAndOtherNumbersTakeTheFallback) {
    EXPECT_EQ(cinegate::MapQuickTimeError(0, kFallback), 0);
    for (const std::int32_t number :
         {-999998, -999001, -999004, -999007, 10059, 10061, -3284, -2158, -2156, -2150,
          -2128,   -2096,   -2094,   -2090,   -2049, -2046, -2042, -2040, -2037, -2035,
          -2016,   -2008,   -2004,   -1999,   -129,  -127,  1,     -1}) {
        EXPECT_EQ(cinegate::MapQuickTimeError(number, kFallback), kFallback) << number;
        EXPECT_EQ(cinegate::MapQuickTimeError(number, kOtherFallback), kOtherFallback) << number;
    }
}

}  // namespace
