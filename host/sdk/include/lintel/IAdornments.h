#pragma once

// Adornments: what the host draws over a page item besides the item itself
// (status icons, markers). Each page item keeps an adornment list (0x2C25) of
// adornment classes by draw order; the host makes one adornment object per
// item and class, and a layout view draws every item first, then the
// adornments of each item in draw order, lowest first. Adornments come and go
// through the add (0x2C3B) and remove (0x2C3C) commands, which name the class
// in their class data and the items in their item list; each change is told
// to the item's subject under the list's protocol, the class as the change.
#include "lintel/CTSUnknown.h"
#include "lintel/IFormFieldLabels.h"
#include "lintel/TSGeometry.h"
#include "lintel/ids.h"

#include <cstdint>

inline constexpr TSIID kAdornmentShapeIID{0x2C24};
inline constexpr TSIID kAdornmentListIID{0x2C25};
inline constexpr ClassID kAddAdornmentCmdBoss{0x2C3B};
inline constexpr ClassID kRemoveAdornmentCmdBoss{0x2C3C};
// The host's own item adornment: a small marker at the item's top left corner.
inline constexpr ClassID kHostAdornmentBoss{0xA402};
// Every draw order an adornment may take.
inline constexpr std::uint32_t kAdornmentDrawOrderMask = 0xFFF;

// An adornment. `shape` is an interface of the page item it adorns (any of
// them: the adornment asks the item's boss for what it needs). While it draws,
// the port's current matrix maps the item's inner coordinates to the device.
class IAdornmentShape : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kAdornmentShapeIID;

    // A single bit of kAdornmentDrawOrderMask.
    virtual std::uint32_t GetDrawOrderBits() = 0;
    virtual void DrawAdornment(ITSUnknown* shape, std::uint32_t drawOrder, IGraphicsData* data,
                               std::int32_t flags) = 0;
    // What the adornment paints, in the item's inner coordinates, given the
    // item's own bounds there.
    virtual TSRect GetPaintedAdornmentBounds(ITSUnknown* shape, std::uint32_t drawOrder,
                                             const TSRect& itemBounds) = 0;
    // Widens the item's ink bounds (inner coordinates) by what the adornment
    // paints outside them when it prints.
    virtual void AddToContentInkBounds(ITSUnknown* shape, TSRect& inkBounds) = 0;
    // Among adornments of one draw order, a lower priority draws first.
    virtual double GetPriority() = 0;
    // Has the views the graphics data draws into draw again what the adornment
    // paints on the item.
    virtual void Invalidate(ITSUnknown* shape, std::uint32_t drawOrder, IGraphicsData* data,
                            ClassID adornment, std::int32_t flags) = 0;
    virtual bool16 WillPrint() = 0;
    virtual bool16 WillDraw(ITSUnknown* shape, std::uint32_t drawOrder, IGraphicsData* data,
                            std::int32_t flags) = 0;

protected:
    ~IAdornmentShape() = default;
};

// The base of an adornment: screen only, nothing beyond the item's ink,
// drawn whenever adornments are wanted.
class CAdornmentShape : public CTSUnknown<IAdornmentShape> {
public:
    using CTSUnknown::CTSUnknown;

    void AddToContentInkBounds(ITSUnknown*, TSRect&) override {}
    double GetPriority() override { return 0.0; }
    void Invalidate(ITSUnknown*, std::uint32_t, IGraphicsData*, ClassID, std::int32_t) override {}
    bool16 WillPrint() override { return 0; }
    bool16 WillDraw(ITSUnknown*, std::uint32_t, IGraphicsData*, std::int32_t flags) override {
        return (flags & kDrawAdornments) != 0 ? 1 : 0;
    }
};

// A page item's adornments, by draw order (lowest first), classes of one draw
// order in the order they were added.
class IAdornmentList : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kAdornmentListIID;

    virtual std::int32_t CountAdornments() const = 0;
    // kInvalidClass out of range.
    virtual ClassID GetAdornmentClass(std::int32_t index) const = 0;
    // 0 out of range.
    virtual std::uint32_t GetAdornmentDrawOrder(std::int32_t index) const = 0;
    // Whether the list holds `adornment` at a draw order sharing a bit with the mask.
    virtual bool16 HasAdornment(ClassID adornment, std::uint32_t drawOrderMask) const = 0;
    // The item's adornment object of an entry, counted; made when first asked
    // for and kept while the item holds the class. Null out of range.
    virtual IAdornmentShape* QueryAdornment(std::int32_t index) = 0;

protected:
    ~IAdornmentList() = default;
};

// Graphics data of a drawing into a layout view: the view drawn into. Other
// graphics data (exports, panels) does not answer it.
class IViewGraphicsData : public IGraphicsData {
public:
    static constexpr TSIID kDefaultIID{0xFF0152};  // the stand-in's choice
    // The layout view's boss, not counted.
    virtual ITSUnknown* GetView() const = 0;

protected:
    ~IViewGraphicsData() = default;
};

// A layout view's part that is drawn again at its next paint (on the layout
// view's boss).
class ILayoutViewInvalidRect : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID{0xFF0153};  // the stand-in's choice
    // `rect` in the inner coordinates of the page item `shape` belongs to
    // (pasteboard coordinates for a null shape).
    virtual void InvalidateRect(ITSUnknown* shape, const TSRect& rect) = 0;

protected:
    ~ILayoutViewInvalidRect() = default;
};

// A layout view's pixels (on the layout view's boss).
class ILayoutViewGraphics : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID{0xFF0154};  // the stand-in's choice
    // Graphics data drawing into the view's pixels, its port's matrix mapping
    // pasteboard coordinates to them; counted. Null while the view shows no document.
    virtual IViewGraphicsData* QueryGraphicsData() = 0;

protected:
    ~ILayoutViewGraphics() = default;
};
