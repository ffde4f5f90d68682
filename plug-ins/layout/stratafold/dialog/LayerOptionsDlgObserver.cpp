// The Layer Options dialog's observer: "&Print Layer" can be set only while
// "&Show Layer" is not off, so a hidden layer is never asked to print.
#include "LayerOptionsRules.h"
#include "dialog/LayerOptionsIDs.h"
#include "shell/RegisterImplementation.h"
#include "trellis/CDialogObserver.h"
#include "trellis/IControlData.h"

namespace {

using namespace stratafold;

// Switches the Print Layer control between enabled and disabled as Show Layer changes. AutoAttach
// and AutoDetach walk the same widget list, so each attachment has its matching detachment. Update
// reaches the Print Layer view through the dialog's panel data and sets only whether it can be
// used, not its state.
class LayerOptionsDlgObserver final : public CDialogObserver {
public:
    using CDialogObserver::CDialogObserver;

    void AutoAttach() override {
        for (const WidgetID widget : kWatched) AttachToWidget(widget, ITriStateControlData::kDefaultIID);
    }
    void AutoDetach() override {
        for (const WidgetID widget : kWatched) DetachFromWidget(widget, ITriStateControlData::kDefaultIID);
    }

    void Update(MessageID change, ISubject* subject, TSIID, void*) override {
        // Print Layer is watched too, but its own messages stop here.
        if (!subject || subject != subjectOf(kShowLayerWidget)) return;
        const InterfacePtr<IPanelControlData> children(Boss(), IPanelControlData::kDefaultIID);
        const InterfacePtr<IControlView> print(children ? children->FindWidget(kPrintLayerWidget) : nullptr,
                                               IControlView::kDefaultIID);
        if (!print) return;
        // Each message other than kTurnedOffMessage counts as On.
        const TriState show = change == kTurnedOffMessage ? TriState::Off : TriState::On;
        if (printSwitchEnabled(show))
            print->Enable(kTrue);
        else
            print->Disable();
    }

private:
    static constexpr WidgetID kWatched[] = {kShowLayerWidget, kPrintLayerWidget};
};

}  // namespace

REGISTER_IMPLEMENTATION(LayerOptionsDlgObserver, 0x4841, false);
