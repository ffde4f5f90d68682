#pragma once

// What a page item shows while content is placed into it (0x2C21): the cursor
// over it. The host's graphic frames answer with its place cursor; a plug-in's
// implementation may build on that base.
#include "lintel/CTSUnknown.h"
#include "trellis/ICursorProvider.h"

#include <cstdint>

class IPlaceBehaviorUI : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID{0x2C21};
    // The cursor for the mouse at a point with the modifiers held; the cursor
    // manager is the host's (it may be null).
    virtual CursorSpec GetCursor(const TSPoint& where, std::uint32_t modifiers, ITSUnknown* cursors) = 0;
    // The place behaviour that takes content dropped at the point, counted; none here.
    virtual ITSUnknown* QueryPlaceBehaviorAt(const TSPoint& where) = 0;

protected:
    ~IPlaceBehaviorUI() = default;
};

// The host's place cursor over graphic frames: cursor 290 of the host's art.
class CGraphicPlaceBehaviorUI : public CTSUnknown<IPlaceBehaviorUI> {
public:
    using CTSUnknown::CTSUnknown;
    static constexpr std::uint32_t kPlaceCursor = 290;
    CursorSpec GetCursor(const TSPoint&, std::uint32_t, ITSUnknown*) override {
        CursorSpec cursor;
        cursor.plugin = PluginID(0x16401);
        cursor.cursorID = kPlaceCursor;
        return cursor;
    }
    ITSUnknown* QueryPlaceBehaviorAt(const TSPoint&) override { return nullptr; }
};
