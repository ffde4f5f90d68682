#pragma once

#include "lintel/CTSUnknown.h"
#include "trellis/ICursorProvider.h"

#include <windows.h>

namespace trellis {

// The host's cursor-region data (implementation 0x8004).
class CursorRegionData final : public CTSUnknown<ICursorRegionData> {
public:
    using CTSUnknown::CTSUnknown;
    void SetProvider(ICursorProvider* provider) override { provider_ = provider; }
    ICursorProvider* GetProvider() const override { return provider_; }

private:
    ICursorProvider* provider_ = nullptr;
};

// The cursor for the mouse at a point of a panel window whose view is `root`:
// asked of the widgets from the deepest under the point up; recorded as the
// current cursor and shown.
void updateCursor(ITSUnknown* root, double x, double y, std::uint32_t modifiers);
// The cursor last chosen.
CursorSpec currentCursor();

}  // namespace trellis
