#pragma once

// Where a view's window lies on the screen, on the utilities.
#include "lintel/CTSUnknown.h"
#include "lintel/inspect/ViewWindows.h"

namespace trellis {

inline constexpr std::uint32_t kViewWindowsImpl = 0xFF0484;

class ViewWindows final : public CTSUnknown<IViewWindows> {
public:
    using CTSUnknown::CTSUnknown;
    bool16 GetWindowOrigin(ITSUnknown* view, SysPoint* origin) override;
};

}  // namespace trellis
