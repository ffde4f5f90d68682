#pragma once

// The host's dialog manager (0x11C on the session).
#include "lintel/CTSUnknown.h"
#include "trellis/IDialogMgr.h"

namespace trellis {

class DialogManager final : public CTSUnknown<IDialogMgr> {
public:
    using CTSUnknown::CTSUnknown;
    IDialog* CreateNewDialog(const RsrcSpec& spec, std::int32_t dialogType, bool16 closeOnEnter,
                             bool16 closeOnEscape) override;
};

}  // namespace trellis
