#pragma once

// The colour drop-down's colour part (0x69A): its entries are the host's
// layer colours by name, then the shown colour's own entry when it is none of
// them; which entry is chosen is the widget's drop-down list controller.
#include "lintel/CTSUnknown.h"
#include "trellis/IColorDropDown.h"

namespace trellis {

class ColorDropDownData final : public CTSUnknown<IColorDropDown> {
public:
    using CTSUnknown::CTSUnknown;
    void SetColor(const UIDRef& color, bool16 notify) override;
    UIDRef GetColor() const override;
    bool16 IsNullColor() const override { return GetColor().uid == kInvalidUID ? kTrue : kFalse; }

private:
    // The document's colours stand behind the entries. The widget lives in a
    // dialog that closes before its document can.
    IDataBase* document_ = nullptr;
    UID shown_ = kInvalidUID;
    std::int32_t shownEntry_ = -1;
};

}  // namespace trellis
