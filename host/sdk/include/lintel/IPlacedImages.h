#pragma once

// How a graphic frame shows its placed picture, and the utilities that read
// and compare it: two frames of one linked file that answer alike show the
// same picture.
#include "lintel/IDataBase.h"
#include "lintel/ImageObjects.h"

#include <cstdint>

// Attributes a graphic frame keeps with its picture (its 0x1707 attributes).
// One byte: the clipping path in use; absent when none is.
inline constexpr std::uint32_t kImageClippingPathTag = 0x81;
// 32-bit values, one per alpha channel of the picture, 1 for a channel in use.
inline constexpr std::uint32_t kImageAlphaChannelsTag = 0x86;

// On graphic frames (0x2503).
class IImageDisplaySettings : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kImageDisplaySettingsIID;
    virtual std::int32_t GetDisplayQuality() const = 0;
    virtual std::int32_t GetResolution() const = 0;

protected:
    ~IImageDisplaySettings() = default;
};

// On graphic frames (0x1773): the picture's layers shown.
class ILayerVisibility : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kLayerVisibilityIID;
    // Writes up to `capacity` layer numbers and answers how many are shown.
    virtual std::int32_t GetVisibleLayers(std::int32_t* layers, std::int32_t capacity) const = 0;

protected:
    ~ILayerVisibility() = default;
};

// Utility 0x1747.
class IPlacedImageUtils : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kPlacedImageUtilsIID;
    // The version of the frame's picture, raised by each update of it; 0
    // for anything else.
    virtual std::int32_t GetImageRevision(const UIDRef& frame) const = 0;

protected:
    ~IPlacedImageUtils() = default;
};

// Utility 0x1784.
class ILayerVisibilityUtils : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kLayerVisibilityUtilsIID;
    // Whether both frames show the same layers; false when either has none to show.
    virtual bool16 SameLayerVisibility(const UIDRef& first, const UIDRef& second) const = 0;

protected:
    ~ILayerVisibilityUtils() = default;
};
