#pragma once

#include "kiv/kiv_types.h"
#include "lintel/ITSUnknown.h"

#include <cstdint>

// The graphics-manager port a view draws into (0x1628). The holder keeps a
// reference on the port it holds and gives it back when another port is set
// or the view goes; a port the binding host refuses a reference on is not held.
class IPortHolder : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kPortHolderIID;
    virtual void SetPort(KIVContainer port) = 0;
    virtual KIVContainer GetPort() const = 0;  // null when none is held

protected:
    ~IPortHolder() = default;
};

// The image settings an export hands a view's drawing options: a leading 2,
// then resolution, threshold and resampling kind for colour, greyscale and
// monochrome images.
struct DrawingImageSettings {
    struct Images {
        std::int32_t resolution = 0;
        std::int32_t threshold = 0;
        std::int32_t resampling = 0;
    };
    std::int32_t version = 2;
    Images colour, greyscale, monochrome;
};

// A view's drawing options (0x7C1E): among them the graphics-manager port the
// view's painting goes to while an export runs, which the holder does not own,
// and what an exporting plug-in tells the view before each drawing (in the
// order of the setters here; containers and interfaces are borrowed for the call).
class IDrawingOptions : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kDrawingOptionsIID;
    virtual void SetROVPort(KIVContainer port) = 0;
    virtual KIVContainer GetROVPort() const = 0;  // null when none is set

    // The colour space drawn into, or the flattener settings while flattening.
    virtual void SetDestination(KIVContainer destination) = 0;
    virtual void SetTarget(ITSUnknown* document) = 0;
    virtual void SetContainingItem(ITSUnknown* item) = 0;
    virtual void SetDrawMode(std::int32_t mode) = 0;
    // The drawn document's drawing settings (0x1F05); null for none.
    virtual void SetDrawingSettings(ITSUnknown* settings) = 0;
    virtual void SetImageSettings(const DrawingImageSettings& settings) = 0;
    virtual void AddPipelineSegment(KIVContainer segment, bool16 flag) = 0;
    // The item state the drawing-state utility set last and has not undone; 0 for none.
    virtual std::int32_t GetItemState() const = 0;

protected:
    ~IDrawingOptions() = default;
};

// The host's drawing-state utility (0x7C17) on the utilities boss: an item
// state laid over a view's drawing options, then taken off again.
class IDrawingStateUtils : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kDrawingStateUtilsIID;
    virtual void BeginItemState(IDrawingOptions* options, std::int32_t state) = 0;
    virtual void EndItemState(IDrawingOptions* options) = 0;

protected:
    ~IDrawingStateUtils() = default;
};
