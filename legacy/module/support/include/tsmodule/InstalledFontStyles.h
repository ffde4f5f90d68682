#pragma once

#include "tsmodule/ModuleContainers.h"

#include <cstdint>

// The styles the machine's fonts come in, asked of GDI once per font name.
class InstalledFontStyles {
public:
    static constexpr uint32_t kRegular = 1;
    static constexpr uint32_t kBold = 2;
    static constexpr uint32_t kItalic = 4;

    // 1 with the style bits of the font; 0 when GDI enumerates no face of it,
    // which is not remembered, so the next request asks again.
    uint16_t Find(const char* fontName, uint32_t& styles);
    uint32_t CachedCount() const { return static_cast<uint32_t>(entries_.size()); }

private:
    struct Entry {
        tsmodule::ModuleString name;
        uint32_t styles;
    };
    tsmodule::ModuleVector<Entry> entries_;
};
