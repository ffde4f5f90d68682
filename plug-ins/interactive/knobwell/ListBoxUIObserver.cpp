// The list-box options of a form field's settings: the check box 0x14657
// allows the widget 0x14658.
#include "FormFieldUIUtils.h"
#include "shell/RegisterImplementation.h"
#include "trellis/CObserver.h"
#include "trellis/IControlData.h"

namespace {

constexpr WidgetID kAllowingCheckBox = 0x14657, kAllowed = 0x14658;

class ListBoxUIObserver final : public CObserver {
public:
    using CObserver::CObserver;

    // AutoDetach must name the same widget and protocol as this call, or the attachment would
    // outlive it.
    void AutoAttach() override { AttachToWidget(kAllowingCheckBox, ITriStateControlData::kDefaultIID); }
    void AutoDetach() override { DetachFromWidget(kAllowingCheckBox, ITriStateControlData::kDefaultIID); }
    void Update(MessageID change, ISubject* subject, TSIID, void*) override {
        // The null test comes first so that a null subject cannot match a null result of
        // subjectOf.
        if (!subject || subject != subjectOf(kAllowingCheckBox)) return;
        const InterfacePtr<IPanelControlData> panel(Boss(), IPanelControlData::kDefaultIID);
        // Any message from the check box other than kTurnedOnMessage disables the widget, not just
        // the one for turning it off.
        knobwell::EnableWidgetByID(panel.get(), change == kTurnedOnMessage ? kTrue : kFalse, kAllowed);
    }
};

}  // namespace

REGISTER_IMPLEMENTATION(ListBoxUIObserver, 0x1466A, false);
