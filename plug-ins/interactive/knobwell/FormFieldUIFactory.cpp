// The factories of the push-button and generic field kinds. The generic one
// loads the settings all fields share: the name, the description and the
// visibility choice made of the two visibility flags.
#include "FormFieldUIFactory.h"

#include "FormFieldUIUtils.h"
#include "lintel/InterfacePtr.h"
#include "shell/RegisterImplementation.h"
#include "trellis/IListControllers.h"

namespace {

using namespace knobwell;

// Keeps the base class's empty LoadFieldSettings, so loading through this factory changes no
// widget. It reports the same kind as the generic factory, and a search by kind stops at the first
// match.
class PushKnobwellFactory final : public FormFieldUIFactory {
public:
    using FormFieldUIFactory::FormFieldUIFactory;
    ClassID GetFieldKind() const override { return kFormFieldUIKind; }
};

class GenericFieldUIFactory final : public FormFieldUIFactory {
public:
    using FormFieldUIFactory::FormFieldUIFactory;
    ClassID GetFieldKind() const override { return kFormFieldUIKind; }

    // Each setting comes from the attributes when they hold it and from the field data's default
    // otherwise. A missing visibility list ends the method after the two texts are already set.
    void LoadFieldSettings(IPanelControlData* panel, IAttributeTarget* attributes) override {
        const InterfacePtr<IFieldDataHolder> holder(Boss(), IFieldDataHolder::kDefaultIID);
        const IFieldData* defaults = holder ? holder->GetFieldData() : nullptr;
        SetTextFromAttribute(panel, attributes, kTrue, kFieldNameAttribute, kFieldNameWidget, defaults);
        SetTextFromAttribute(panel, attributes, kTrue, kFieldDescriptionAttribute, kFieldDescriptionWidget,
                             defaults);

        bool16 flags[2] = {kFalse, kFalse};
        bool mixed = false;
        // The read stands before "|| mixed" so that the second flag is still read when the first
        // differs among the fields. A flag taken from the defaults never makes the choice mixed.
        for (int i = 0; i < 2; ++i) {
            const std::int32_t attribute = kFieldFlagAttributes[i];
            if (attributes && attributes->HasAttribute(attribute))
                mixed = !GetCommonBoolAttribute(attributes, attribute, &flags[i]) || mixed;
            else
                flags[i] = GetDefaultBoolAttribute(defaults, attribute);
        }
        ITSUnknown* widget = panel ? panel->FindWidget(kFieldVisibilityWidget, IPanelControlData::kAllLevels) : nullptr;
        const InterfacePtr<IDropDownListController> choice(widget, IDropDownListController::kDefaultIID);
        if (!choice) return;
        // The choices run from 0 to 3, so -1 selects none of them when a flag differs. With the
        // first flag set and the second clear, the choice is 2.
        choice->Select(mixed ? -1 : VisibilityChoice(flags[0], flags[1]), kTrue, kTrue);
    }
};

}  // namespace

REGISTER_IMPLEMENTATION(PushKnobwellFactory, 0x14699, false);
REGISTER_IMPLEMENTATION(GenericFieldUIFactory, 0x1469D, false);
