#pragma once

#include "lintel/ITSUnknown.h"
#include "lintel/TSGeometry.h"
#include "lintel/UIDList.h"
#include "vividoc_settings/ExportSettings.h"

#include <cstdint>

namespace vividoc {
inline constexpr TSIID kVividocPublicUtilsIID{0x20510};
}  // namespace vividoc

// What the plug-in offers the host's other parts: hyperlink groups around
// page items drawn into the export port, and the export's size computations.
class IVividocPublicUtils : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = vividoc::kVividocPublicUtilsIID;

    // Opens "BV_Vividoc_Hyperlink" on the view's graphics port with the link's
    // record when the item is a source of a link that leads somewhere; bounds
    // and matrix default to the item's own. False, and no group, otherwise.
    virtual bool BeginHyperlink(ITSUnknown* port, ITSUnknown* item, const TSRect* bounds,
                                const TSMatrix* matrix) = 0;
    virtual bool BeginHyperlinkForItem(ITSUnknown* port, ITSUnknown* item) = 0;
    // The port's answer, 0 when it accepted the close (or has no graphics port).
    virtual std::int32_t EndHyperlink(ITSUnknown* port) = 0;
    // Only on the export port, with hyperlinks included in the session's SWF
    // settings, for an item that is a hyperlink source.
    virtual bool IsHyperlinkSource(ITSUnknown* port, ITSUnknown* item) = 0;
    virtual void GetMaxItemSize(const UIDList& items, bool useGeometry, double& width, double& height) = 0;
    virtual void ComputeMovieFrameSize(double pageWidth, double pageHeight, const FitSettings& fit,
                                       std::int32_t& width, std::int32_t& height) = 0;

protected:
    ~IVividocPublicUtils() = default;
};
