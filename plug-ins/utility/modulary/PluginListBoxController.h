#pragma once

// The controller of the Configure Plug-ins dialog's plug-in list (class
// 0xB114): the host's selection, rows as high as the row view, and the
// name a row shows, which the list's type-to-find search compares.
#include "lintel/TSString.h"
#include "trellis/CListControllers.h"

namespace modulary {

inline constexpr double kPluginRowHeight = 19;

class PluginListBoxController : public CListBoxController {
public:
    using CListBoxController::CListBoxController;

    double GetRowHeight() const override;
    std::int32_t RowAt(double y) const override;
    // Empty for a row the list does not have.
    TSString GetRowName(std::int32_t row) const override;
};

}  // namespace modulary
