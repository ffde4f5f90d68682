#pragma once

#include "convert/MapConverter.h"

// The converters of the three layouts that are not canonical, each driven by
// its size map: a row per source class from 4 to the layout's last, with the
// source size the layout stores, the canonical size and class, and the
// conversion of classes whose records changed.

struct TS6ELayout {
    static constexpr uint8_t kLastClass = 49;  // never converted: the layout has no layers
    static const ConversionMap kMap;
};

struct TS6JLayout {
    static constexpr uint8_t kLastClass = 51;  // 49 to 51 are the canonical 50 to 52
    static const ConversionMap kMap;
};

struct TS7ELayout {
    static constexpr uint8_t kLastClass = 50;  // never converted: the layout has no sub-text runs
    static const ConversionMap kMap;
};

using TS6ETo7JConverter = MapConverter<TS6ELayout>;
using TS6JTo7JConverter = MapConverter<TS6JLayout>;
using TS7ETo7JConverter = MapConverter<TS7ELayout>;
