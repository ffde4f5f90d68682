#pragma once

// What the form-field plug-in "FormField" draws over its fields on screen and
// asks of the items it draws them on, and the graphics data the host hands
// every drawer: the port, and the raster port when the drawing goes to the
// view's pixels.
#include "lintel/IGraphicsPort.h"
#include "lintel/ITSUnknown.h"
#include "lintel/TSGeometry.h"

#include <cstdint>

// The view's raster port: the matrix from pasteboard to device pixels the view
// draws with (its horizontal scale is the view's zoom), and the drawing mode,
// a value the port keeps for whoever draws next, exchanged whole.
class IRasterPort : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID{0xFF0123};  // the stand-in's choice
    virtual TSMatrix GetViewMatrix() const = 0;
    // Sets the mode and answers the one it replaces.
    virtual std::int32_t ExchangeDrawingMode(std::int32_t mode) = 0;

protected:
    ~IRasterPort() = default;
};

// The graphics data of one drawing pass. Neither port is counted: they live as
// long as the data.
class IGraphicsData : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID{0xFF0124};  // the stand-in's choice
    virtual IGraphicsPort* GetGraphicsPort() const = 0;
    // Null when the drawing goes to no raster (a print or an export).
    virtual IRasterPort* GetRasterPort() const = 0;

protected:
    ~IGraphicsData() = default;
};

// The host's drawing utility 0x25D1 (on the utilities boss): whether a port
// draws for output, where on-screen adornments have no place.
class IDrawOutputUtils : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID{0x25D1};
    virtual bool16 IsOutputPort(IGraphicsPort* port) = 0;

protected:
    ~IDrawOutputUtils() = default;
};

// Drawing flags the host passes to item drawers.
inline constexpr std::int32_t kDrawAdornments = 0x800;  // on-screen adornments are wanted
inline constexpr std::int32_t kDrawPrinting = 0x1000;
inline constexpr std::int32_t kDrawForPreview = 0x200;

// An item's outline highlight (0x16CB), drawn with the port's state as it
// stands, in the item's own coordinates.
class IItemHighlighter : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID{0x16CB};
    virtual void DrawHighlight(IGraphicsData* data, std::int32_t flags) = 0;

protected:
    ~IItemHighlighter() = default;
};

// Whether an item keeps its outline unhighlighted (0x16CF).
class IHighlightSuppression : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID{0x16CF};
    virtual bool16 IsHighlightSuppressed() = 0;

protected:
    ~IHighlightSuppression() = default;
};

// A field item's kind icon (0x1450A): a PNG resource of a plug-in; 0 when the
// kind has none.
class IFieldKindIcon : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID{0x1450A};
    virtual std::uint32_t GetIconResource(PluginID* plugin) = 0;

protected:
    ~IFieldKindIcon() = default;
};

// What "FormField" asks a plug-in to draw over a field item (0x14536 on the
// form-field class 0x14501). The second argument is the plug-in's to ignore.
class IFormFieldLabelDrawer : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID{0x14536};
    virtual void Draw(ITSUnknown* fieldItem, ITSUnknown* unused, IGraphicsData* data, std::int32_t flags) = 0;

protected:
    ~IFormFieldLabelDrawer() = default;
};
