// The dialog sample's observer: choosing the third option with no name given
// names it.
#include "DialogSampleContract.h"
#include "shell/RegisterImplementation.h"
#include "trellis/CDialogObserver.h"
#include "trellis/IControlData.h"

namespace {

using namespace dialog_sample;

class SampleDialogObserver final : public CDialogObserver {
public:
    using CDialogObserver::CDialogObserver;

    // Update never looks at which subject sent a message, which works because only the third
    // button is attached here. AutoDetach has to name the same widget and interface.
    void AutoAttach() override { AttachToWidget(kRadioWidgets[2], ITriStateControlData::kDefaultIID); }
    void AutoDetach() override { DetachFromWidget(kRadioWidgets[2], ITriStateControlData::kDefaultIID); }

    void Update(MessageID change, ISubject*, TSIID, void*) override {
        if (change != kTurnedOnMessage) return;
        const InterfacePtr<IPanelControlData> children(Boss(), IPanelControlData::kDefaultIID);
        // With no panel data or no name widget this pointer is null, and the update does nothing.
        const InterfacePtr<ITextControlData> name(children ? children->FindWidget(kNameWidget) : nullptr,
                                                  ITextControlData::kDefaultIID);
        // A name already typed is kept; only an empty field becomes "Third".
        if (name && name->GetString().IsEmpty()) name->SetString(TSString(kThirdName));
    }
};

}  // namespace

REGISTER_IMPLEMENTATION(SampleDialogObserver, 0xFE0403, false);
