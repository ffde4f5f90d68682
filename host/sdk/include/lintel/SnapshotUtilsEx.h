#pragma once

#include "kiv/kiv_types.h"
#include "lintel/IDataBase.h"
#include "lintel/LintelAPI.h"
#include "lintel/TSGeometry.h"

#include <cstdint>
#include <map>

// A snapshot of a page or spread: the host's painter draws the target's
// pages, as the export drawing manager lays them side by side, into a raster
// port over an RGB image covering the rectangle at the given scale (pixels per
// point times resolution / 72 is the host's business; the scale alone sizes
// the image here).
class LINTEL_API SnapshotUtilsEx {
public:
    SnapshotUtilsEx(const TSRect& rect, const UIDRef& target, double scaleX, double scaleY, double resolutionX,
                    double resolutionY, double bleed, std::int32_t colorFamily, std::uint8_t flag1,
                    std::uint8_t flag2);
    ~SnapshotUtilsEx();
    SnapshotUtilsEx(const SnapshotUtilsEx&) = delete;
    SnapshotUtilsEx& operator=(const SnapshotUtilsEx&) = delete;

    // 0 when the page was drawn; 1 when no image could be made or the painter
    // gave up. The arguments besides are the host's and change nothing here.
    std::int32_t Draw(std::int32_t flags, std::int32_t first, double fullResolution, std::int32_t second,
                      std::int32_t transparencyMode, void* idleTimer, const std::map<std::int32_t, double>& settings,
                      std::int32_t last);
    // The drawn image (borrowed), null before a successful Draw.
    KIVContainer GetImage() const { return image_; }

private:
    TSRect rect_;
    UIDRef target_;
    double scaleX_;
    double scaleY_;
    KIVContainer image_ = nullptr;
};
