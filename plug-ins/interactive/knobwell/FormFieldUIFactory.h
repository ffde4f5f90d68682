#pragma once

// The form-field UI factory (0x1460F) the plug-in adds to the form-field
// kinds: the kind of field it stands for, and the settings every field
// shares loaded into a settings panel. Reference counting and QueryInterface
// go to the field kind's object, so the factory reaches the kind's own
// interfaces (its field data among them).
#include "lintel/CTSUnknown.h"
#include "lintel/IFormFields.h"
#include "trellis/IControlView.h"
#include "trellis/IPanelControlData.h"

#include <cstdint>

namespace knobwell {

// The field kind both factories report.
inline constexpr ClassID kFormFieldUIKind{0x14603};
// The settings panel's widgets: the name, the description and the
// visibility choice (shown, hidden, and the two "only" choices).
inline constexpr WidgetID kFieldNameWidget = 0x14602;
inline constexpr WidgetID kFieldDescriptionWidget = 0x1460E;
inline constexpr WidgetID kFieldVisibilityWidget = 0x14609;

class IFormFieldUIFactory : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID{0x1460F};
    virtual ClassID GetFieldKind() const = 0;
    // The kind's own settings panel; none of the kinds has one.
    virtual WidgetID GetSettingsPanelWidget() const = 0;
    // The settings widget of an attribute; none.
    virtual WidgetID GetSettingsWidget(std::int32_t attribute) const = 0;
    // How many settings of its own the kind has; none.
    virtual std::int32_t CountOwnSettings() const = 0;
    virtual void LoadFieldSettings(IPanelControlData* panel, IAttributeTarget* attributes) = 0;
    // Writes the panel's settings back; the kinds keep theirs through the
    // panels' own observers, so this does nothing.
    virtual void SaveFieldSettings(IPanelControlData* panel, IAttributeTarget* attributes) = 0;

protected:
    ~IFormFieldUIFactory() = default;
};

class FormFieldUIFactory : public CTSUnknown<IFormFieldUIFactory> {
public:
    using CTSUnknown::CTSUnknown;
    WidgetID GetSettingsPanelWidget() const override { return kInvalidWidgetID; }
    WidgetID GetSettingsWidget(std::int32_t) const override { return 0; }
    std::int32_t CountOwnSettings() const override { return 0; }
    void LoadFieldSettings(IPanelControlData*, IAttributeTarget*) override {}
    void SaveFieldSettings(IPanelControlData*, IAttributeTarget*) override {}
};

// The visibility choice of two flags: 0 both set, 1 neither, 2 only the
// first, 3 only the second.
inline std::int32_t VisibilityChoice(bool16 first, bool16 second) {
    if (first && second) return 0;
    if (!first && !second) return 1;
    return first ? 2 : 3;
}

}  // namespace knobwell
