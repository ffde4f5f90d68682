// The form-field attribute utilities (0x14534) as the plug-in calls them: a
// widget ID stands for the attribute of the same ID, everything else passes on
// unchanged.
#include "FormFieldUIUtils.h"
#include "lintel/CreateObject.h"

namespace knobwell {
namespace {

// The failure code in the integer type the Apply functions return, so a caller sees the lack of
// the utilities as an ordinary failed command.
constexpr std::int32_t kNotApplied = static_cast<std::int32_t>(kFailure.Get());

// The utilities are looked up anew for each call and held only while the forwarder runs, so
// nothing is cached here. The pointer may be empty, and each forwarder tests it before use.
InterfacePtr<IFormFieldAttributeUtils> attributeUtils() {
    return InterfacePtr<IFormFieldAttributeUtils>(
        static_cast<IFormFieldAttributeUtils*>(UtilsBoss::QueryUtils(IFormFieldAttributeUtils::kDefaultIID)));
}

}  // namespace

// A kFalse answer covers both missing utilities and a read the utilities themselves refuse.
// ShowFieldTextInWidget and SetTextFromAttribute take either one as mixed.
bool16 ReadTextAttribute(IAttributeTarget* source, WidgetID widget, TSString* text) {
    const auto utils = attributeUtils();
    return utils ? utils->ReadTextAttribute(source, widget, text) : kFalse;
}

// Without the utilities the flag is not written, so the caller must set it beforehand, as
// GetCommonBoolAttribute does with its local.
bool16 ReadFlagAttribute(IAttributeTarget* source, WidgetID widget, bool16* flag) {
    const auto utils = attributeUtils();
    return utils ? utils->ReadFlagAttribute(source, widget, flag) : kFalse;
}

// Without the utilities no text counts as valid.
bool16 IsValidFieldText(const TSString& text, WidgetID widget) {
    const auto utils = attributeUtils();
    return utils ? utils->IsValidText(text, widget) : kFalse;
}

// The text pointer goes on unchecked and may be null: ShowFieldTextInWidget passes null when it
// wants only the returned default.
TSString DefaultFieldText(TSString* text, std::int32_t number, WidgetID widget) {
    const auto utils = attributeUtils();
    return utils ? utils->DefaultText(text, number, widget) : TSString();
}

TSString NumberedFieldText(const TSString& text, std::int32_t number, WidgetID widget) {
    const auto utils = attributeUtils();
    return utils ? utils->NumberedText(text, number, widget) : TSString();
}

std::int32_t ApplyFlagAttribute(const TSString& commandName, IAttributeTarget* target, WidgetID widget,
                                bool16 flag) {
    const auto utils = attributeUtils();
    return utils ? utils->ApplyFlagAttribute(commandName, target, widget, flag) : kNotApplied;
}

// The result is the only sign that nothing was applied; ApplyWidgetTextToField drops it, so a
// caller that must know has to call this directly.
std::int32_t ApplyTextAttribute(const TSString& commandName, IAttributeTarget* target, WidgetID widget,
                                const TSString& text) {
    const auto utils = attributeUtils();
    return utils ? utils->ApplyTextAttribute(commandName, target, widget, text) : kNotApplied;
}

// Takes no command name, unlike ApplyFlagAttribute, so the caller has no say here in what the
// change is called.
std::int32_t ApplyState(IAttributeTarget* value, WidgetID widget, bool16 flag) {
    const auto utils = attributeUtils();
    return utils ? utils->ApplyState(value, widget, flag) : kNotApplied;
}

std::int32_t ApplyFieldValue(ITSUnknown* field, WidgetID widget, std::int32_t value) {
    const auto utils = attributeUtils();
    return utils ? utils->ApplyFieldValue(field, widget, value) : kNotApplied;
}

}  // namespace knobwell
