#pragma once

#include "lintel/CTSUnknown.h"
#include "lintel/TSGeometry.h"
#include "trellis/IMenuNameData.h"

class ITSStream;

namespace trellis {

// Block in a view: the menu's path as text, never translated (it names the
// menu, it is not shown).
class MenuNameData final : public CTSUnknown<IMenuNameData> {
public:
    using CTSUnknown::CTSUnknown;
    TSString GetMenuName() const override { return name_; }
    void SetMenuName(const TSString& name) override;
    void ReadWrite(ITSStream* stream, ImplementationID id);

private:
    TSString name_;
};

// Shows the menu the widget names under the interface at a point of the
// widget; the action performed, or 0 when it names none or none was chosen.
std::uint32_t showNamedMenu(ITSUnknown* widget, TSIID menuInterface, const TSPoint& where);

}  // namespace trellis
