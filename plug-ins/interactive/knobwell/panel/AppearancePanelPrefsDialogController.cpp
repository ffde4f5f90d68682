// The Buttons panel's Panel Options dialog: the size of the state rows'
// thumbnails, one more than the panel's detail level (1 none to 4 large).
#include "lintel/CommandData.h"
#include "lintel/IIntData.h"
#include "lintel/InterfacePtr.h"
#include "panel/PanelOptionsIDs.h"
#include "shell/RegisterImplementation.h"
#include "trellis/CDialogController.h"

#include <cstddef>

namespace {

using namespace knobwell;

class AppearancePanelPrefsDialogController final : public CDialogController {
public:
    using CDialogController::CDialogController;

    void UserCancelled() override { setCancelled(kTrue); }

    // A stored value outside 1 to 4 leaves every button off.
    void InitializeDialogFields(ITSUnknown*) override {
        const InterfacePtr<IIntData> choice(Boss(), kPanelOptionsChoiceIID);
        const std::int32_t stored = choice ? choice->Get() : 0;
        for (std::size_t i = 0; i < kThumbnailSizeRadios.size(); ++i)
            SetTriStateControlData(kThumbnailSizeRadios[i], stored == choiceOf(i) ? kTrue : kFalse);
    }

    // With no button on there is no choice to store: the opener's value stays,
    // and with it the panel's detail level.
    void ApplyDialogFields(ITSUnknown*, WidgetID) override {
        setCancelled(kFalse);
        const InterfacePtr<IIntData> choice(Boss(), kPanelOptionsChoiceIID);
        if (!choice) return;
        for (std::size_t i = 0; i < kThumbnailSizeRadios.size(); ++i)
            if (GetTriStateControlData(kThumbnailSizeRadios[i])) return choice->Set(choiceOf(i));
    }

private:
    static std::int32_t choiceOf(std::size_t radio) { return static_cast<std::int32_t>(radio) + 1; }

    void setCancelled(bool16 cancelled) {
        const InterfacePtr<IBoolData> flag(Boss(), kPanelOptionsCancelledIID);
        if (flag) flag->Set(cancelled);
    }
};

}  // namespace

REGISTER_IMPLEMENTATION(AppearancePanelPrefsDialogController, 0x1465E, false);
