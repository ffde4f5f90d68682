// The Show/Hide Buttons row icon's clicks go round show, ignore and hide:
// on, mixed, off, so every state a row can hold is one click or two away.
#include "shell/RegisterImplementation.h"
#include "trellis/WTriStateControlEventHandler.h"

namespace {

class BehaviorOnOffButtonEventHandler final : public WTriStateControlEventHandler {
public:
    using WTriStateControlEventHandler::WTriStateControlEventHandler;

protected:
    bool16 ClickGoesThroughMixed() const override { return kTrue; }
    bool16 ClickOnlyTurnsOn() const override { return kFalse; }
};

}  // namespace

REGISTER_IMPLEMENTATION(BehaviorOnOffButtonEventHandler, 0x159E7, false);
