// The action data holder's children: one hidden data panel per action kind,
// made when the Buttons panel's view is read, in the order the host lists the
// kinds' providers. Kinds without a data panel are passed over.
#include "IBehaviorDataPanel.h"
#include "lintel/IBehaviorSuite.h"
#include "lintel/IServiceRegistry.h"
#include "lintel/ISession.h"
#include "lintel/InterfacePtr.h"
#include "lintel/Product.h"
#include "shell/RegisterImplementation.h"
#include "trellis/CPanelControlData.h"
#include "trellis/IControlView.h"

namespace {

class HolderPanelControlData final : public CPanelControlData {
public:
    using CPanelControlData::CPanelControlData;

    void ReadWrite(ITSStream* stream, ImplementationID id) {
        CPanelControlData::ReadWrite(stream, id);
        if (Length() == 0) addDataPanels();
    }

private:
    void addDataPanels() {
        const InterfacePtr<IServiceRegistry> registry(GetExecutionContextSession(), UseDefaultIID());
        if (!registry) return;
        for (std::int32_t n = 0; n < registry->GetServiceProviderCount(kBehaviorKindService); ++n) {
            const InterfacePtr<ITSUnknown> provider(
                registry->QueryNthServiceProvider(kBehaviorKindService, n));
            const InterfacePtr<IBehaviorDataPanel> kind(provider, IBehaviorDataPanel::kDefaultIID);
            if (!kind) continue;
            const InterfacePtr<IControlView> panel(
                kind->CreatePanelView(Product::GetLocale(), IControlView::kDefaultIID));
            if (!panel) continue;
            panel->Hide();
            AddWidget(panel.get());
        }
    }
};

}  // namespace

REGISTER_IMPLEMENTATION(HolderPanelControlData, 0x1590F, true);
