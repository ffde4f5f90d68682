// The dialog sample's controller: the choice goes from the integer data to the
// radio buttons and back, and a name must be given.
#include "DialogSampleContract.h"
#include "lintel/CommandData.h"
#include "lintel/IIntData.h"
#include "lintel/InterfacePtr.h"
#include "shell/RegisterImplementation.h"
#include "trellis/CDialogController.h"
#include "trellis/IListControlData.h"

#include <cstddef>

namespace {

using namespace dialog_sample;

// Button i stands for choice i + 1 both when the fields are filled and when they are applied, so
// the order of kRadioWidgets fixes the stored numbers.
class SampleDialogController final : public CDialogController {
public:
    using CDialogController::CDialogController;

    // A stored 2 turns on the second button and turns off the other two. A value outside 1 to 3,
    // or a boss without the integer data, turns all three off.
    void InitializeDialogFields(ITSUnknown*) override {
        const InterfacePtr<IIntData> choice(Boss(), kChoiceIID);
        for (std::size_t i = 0; i < kRadioWidgets.size(); ++i)
            SetTriStateControlData(kRadioWidgets[i],
                                   choice && choice->Get() == static_cast<std::int32_t>(i + 1));
        for (const WidgetID list : {kColourDropDown, kColourList}) {
            const InterfacePtr<IListControlDataOf<TSString>> rows(FindDialogWidget(list),
                                                                  IListControlData::kDefaultIID);
            // Only an empty list is filled, so initializing again does not double the three
            // colours.
            if (!rows || rows->Length() > 0) continue;
            for (const wchar_t* colour : kColours) rows->Add(TSString(colour));
        }
    }

    WidgetID ValidateDialogFields(ITSUnknown*) override {
        return GetTextControlData(kNameWidget).IsEmpty() ? kNameWidget : kInvalidWidgetID;
    }

    // The cancelled flag is cleared first, even when there is no integer data to write to. The
    // first button found on ends the loop; with none on, the stored choice stays as it was.
    void ApplyDialogFields(ITSUnknown*, WidgetID) override {
        setCancelled(kFalse);
        const InterfacePtr<IIntData> choice(Boss(), kChoiceIID);
        if (!choice) return;
        for (std::size_t i = 0; i < kRadioWidgets.size(); ++i)
            if (GetTriStateControlData(kRadioWidgets[i]))
                return choice->Set(static_cast<std::int32_t>(i + 1));
    }

    void UserCancelled() override { setCancelled(kTrue); }

private:
    void setCancelled(bool16 cancelled) {
        const InterfacePtr<IBoolData> flag(Boss(), kCancelledIID);
        if (flag) flag->Set(cancelled);
    }
};

}  // namespace

REGISTER_IMPLEMENTATION(SampleDialogController, 0xFE0402, false);
