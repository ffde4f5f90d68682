// An event on a form field that the host leaves to the field opens the Buttons
// panel, where the field is edited.
#include "FormFieldUIUtils.h"
#include "lintel/CTSUnknown.h"
#include "lintel/IPageItemEventAction.h"
#include "shell/RegisterImplementation.h"

namespace {

class FormFieldEventAction final : public CTSUnknown<IPageItemEventAction> {
public:
    using CTSUnknown::CTSUnknown;

    bool16 HandleEvent(IPageItemEvent* event) override {
        if (!event || event->IsHandledByHost()) return kFalse;
        knobwell::ShowButtonsPanel();
        return kTrue;
    }
    bool16 WantsHandledEvents() const override { return kFalse; }
};

}  // namespace

REGISTER_IMPLEMENTATION(FormFieldEventAction, 0x1469E, false);
