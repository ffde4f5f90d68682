#pragma once

#include "convert/MapConverter.h"

// The converters of the three layouts that are not canonical. Their maps are
// empty until the record conversions are written, so every table of such a
// document reports class 53 with record size 0 and every read of it is refused.

struct TS6ELayout {
    static constexpr uint8_t kLastClass = 48;
    static constexpr ConversionMap kMap{};
};

struct TS6JLayout {
    static constexpr uint8_t kLastClass = 51;
    static constexpr ConversionMap kMap{};
};

struct TS7ELayout {
    static constexpr uint8_t kLastClass = 50;
    static constexpr ConversionMap kMap{};
};

using TS6ETo7JConverter = MapConverter<TS6ELayout>;
using TS6JTo7JConverter = MapConverter<TS6JLayout>;
using TS7ETo7JConverter = MapConverter<TS7ELayout>;
