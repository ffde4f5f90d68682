#pragma once

// Cursors over widgets. A widget whose boss has cursor-region data (0x8002)
// with a provider (0x8001) attached shows the cursor the provider gives for
// the mouse; the host asks the deepest widget under the mouse first, then the
// widgets above it, and shows the arrow when none answers.
#include "lintel/ITSUnknown.h"
#include "lintel/TSGeometry.h"
#include "lintel/TSString.h"

#include <cstdint>

// A cursor: a cursor resource of a plug-in (cursor IDs of the host's art are
// those of plug-in 0x16401) or a cursor file, and two words the provider may
// use. No plug-in and ID 0 is the arrow.
struct CursorSpec {
    PluginID plugin;
    std::uint32_t cursorID = 0;
    TSString file;
    std::uint32_t firstWord = 0;
    std::uint32_t secondWord = 0;
};

class ICursorProvider : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID{0x8001};

    // The cursor for the mouse at a point in the widget's coordinates with the
    // modifiers held; kFalse leaves it to the widgets above.
    virtual bool16 GetCursor(const TSPoint& where, std::uint32_t modifiers, CursorSpec* cursor) = 0;

protected:
    ~ICursorProvider() = default;
};

class ICursorRegionData : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID{0x8002};

    // The provider that answers for this widget, not counted (it lives in the
    // widget's own boss or outlives it); null detaches it.
    virtual void SetProvider(ICursorProvider* provider) = 0;
    virtual ICursorProvider* GetProvider() const = 0;

protected:
    ~ICursorRegionData() = default;
};
