// Clicks on a state's name or thumbnail: a press goes on to the list, which
// selects the row; a double click is taken and does nothing. Every other
// event goes on to the row as it would without a handler of its own.
#include "lintel/CTSUnknown.h"
#include "shell/RegisterImplementation.h"
#include "trellis/IEventHandler.h"

namespace {

class StateNameEH final : public CTSUnknown<IEventHandler> {
public:
    using CTSUnknown::CTSUnknown;
    bool16 HandleEvent(const WidgetEvent& event) override {
        return event.kind == WidgetEventKind::DoubleClick ? kTrue : kFalse;
    }
    bool16 WantsFocus() const override { return kFalse; }
    void FocusChanged(bool16) override {}
};

}  // namespace

REGISTER_IMPLEMENTATION(StateNameEH, 0x14622, false);
