#pragma once

// The host's form-field plug-in "FormField" as other plug-ins reach it: the
// suites of the active selection (0x14501, 0x14502), its utilities (0x14532),
// its attribute utilities (0x14534), the state data of state rows (0x14515)
// and the defaults of a field kind. Every change runs as one command of the
// document and the front view tells its selection's observers about it.
#include "lintel/IButtons.h"
#include "lintel/IGraphicsPort.h"
#include "lintel/ISelection.h"
#include "lintel/TSString.h"

#include <cstdint>

// The form-field suite of the active selection: what is selected and whether
// it can become a field or stop being one.
class IFormFieldSuite : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kFormFieldSuiteIID;
    // One form field (a button) is selected.
    virtual bool16 IsFieldSelected() = 0;
    // Something selected is not a page item a field can be made of.
    virtual bool16 IsNonEditableSelection() = 0;
    // Whether the one selected item can become a field of the kind, and makes it one.
    virtual bool16 CanConvertToField(ClassID kind) = 0;
    virtual ErrorCode ConvertToField(ClassID kind) = 0;
    // Whether the selected field can become a plain item again; states other
    // than the active one holding content are told through the flag.
    virtual bool16 CanConvertToObject(bool16* otherStatesHaveContent) = 0;
    virtual ErrorCode ConvertToObject() = 0;
    // The field kind of the selected field (the push-button kind for buttons),
    // counted; null when no field is selected.
    virtual ITSUnknown* QuerySelectedField() = 0;

protected:
    ~IFormFieldSuite() = default;
};

// Something a state preview paints for one matrix.
class IStateDrawable {
public:
    virtual ~IStateDrawable() = default;
    virtual void Paint(IGraphicsPort* port) = 0;
};

// A picture of a button state's appearance: its bounds in whole units, and
// for a matrix from those bounds to the port's space a drawable (the caller
// deletes it) that paints the state's content as the layout draws it.
class IStatePreview {
public:
    virtual ~IStatePreview() = default;
    virtual TSRect GetBounds() const = 0;
    virtual IStateDrawable* MakeDrawable(const TSMatrix& matrix) const = 0;
};

// The states of the one selected item: 0 normal, 1 rollover, 2 click.
class IButtonStateSuite : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kButtonStateSuiteIID;
    virtual std::int32_t GetActiveState() = 0;
    virtual ErrorCode SetActiveState(std::int32_t state) = 0;
    // Answers whether the state exists; its enabled flag goes to `enabled`.
    virtual bool16 GetStateEnabled(std::int32_t state, bool16* enabled) = 0;
    virtual bool16 HasState(std::int32_t state) = 0;
    // Whether the state exists and holds an appearance of its own; a state
    // just added holds none.
    virtual bool16 StateHasContent(std::int32_t state) = 0;
    // The states from `first` to `last` get the flag.
    virtual ErrorCode SetStateEnabled(std::int32_t first, std::int32_t last, const bool16* enabled) = 0;
    virtual ErrorCode AddState(std::int32_t state) = 0;
    virtual ErrorCode DeleteState(std::int32_t state) = 0;
    // Empties the state's appearance; the state stays. kFailure without content.
    virtual ErrorCode DeleteStateContent(std::int32_t state) = 0;
    // The state AddState would make next; -1 when none can be added.
    virtual std::int32_t GetNextNewState() = 0;
    virtual bool16 CanAddState(std::int32_t state) = 0;
    virtual bool16 HasStates() = 0;
    virtual bool16 CanEditStates() = 0;
    virtual TSString GetStateName(std::int32_t state) = 0;
    // Whether the actions of the selected button may be edited.
    virtual bool16 CanEditActions() = 0;
    virtual TSString GetButtonName() = 0;
    virtual ErrorCode SetButtonName(const TSString& name) = 0;
    // A new preview of the state for a picture of about the size given; 0 and
    // the preview (the caller deletes it) when the state exists, else kFailure
    // and null.
    virtual ErrorCode GetStatePreview(std::int32_t state, std::int32_t width, std::int32_t height,
                                      IStatePreview** preview) = 0;

protected:
    ~IButtonStateSuite() = default;
};

// Which states a button must keep, and the objects of the field kinds.
class IFormFieldUtils : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kFormFieldUtilsIID;
    virtual bool16 IsRequiredState(std::int32_t state) = 0;
    virtual bool16 IsDeletableState(std::int32_t state) = 0;
    // The object of a field kind (kPushButtonFieldBoss, kGenericFieldBoss),
    // counted; null for another class.
    virtual ITSUnknown* QueryFieldObject(ClassID fieldClass) = 0;

protected:
    ~IFormFieldUtils() = default;
};

// What a field kind's object tells: the name a new field of it gets.
class IFieldKind : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kFieldKindIID;
    virtual TSString GetDefaultName() = 0;

protected:
    ~IFieldKind() = default;
};

// The form-field utilities (0x14534): besides a button's name, the attributes
// of the fields of a target, by attribute ID: texts (the name
// kFieldNameAttribute, the description 0x14535) and flags (0x14539, 0x1453A).
// Reads answer kFalse for no target, no field or fields that differ (mixed);
// each apply is one command named as given (a string key is translated) and
// answers the global error code it left.
inline constexpr std::int32_t kFieldDescriptionAttribute = 0x14535;
inline constexpr std::int32_t kFieldFlagAttributes[] = {0x14539, 0x1453A};

class IFormFieldAttributeUtils : public IButtonNameUtils {
public:
    static constexpr TSIID kDefaultIID = kFormFieldAttributeUtilsIID;
    virtual std::int32_t ApplyFlagAttribute(const TSString& commandName, IAttributeTarget* target,
                                            std::int32_t attribute, bool16 flag) = 0;
    virtual std::int32_t ApplyTextAttribute(const TSString& commandName, IAttributeTarget* target,
                                            std::int32_t attribute, const TSString& text) = 0;
    virtual bool16 ReadTextAttribute(IAttributeTarget* source, std::int32_t attribute, TSString* text) = 0;
    virtual bool16 ReadFlagAttribute(IAttributeTarget* source, std::int32_t attribute, bool16* flag) = 0;
    // Whether the text may be stored as the attribute (a name is not empty).
    virtual bool16 IsValidText(const TSString& text, std::int32_t attribute) = 0;
    // The attribute's default text with the number (0: without one).
    virtual TSString DefaultText(TSString* text, std::int32_t number, std::int32_t attribute) = 0;
    // The text followed by the number, as the attribute numbers its texts.
    virtual TSString NumberedText(const TSString& text, std::int32_t number, std::int32_t attribute) = 0;
    // A flag applied to the target (null: the active selection's) as a command
    // named after the attribute.
    virtual std::int32_t ApplyState(IAttributeTarget* target, std::int32_t attribute, bool16 flag) = 0;
    // A number attribute of one field object; none are defined, so it answers kFailure.
    virtual std::int32_t ApplyFieldValue(ITSUnknown* field, std::int32_t attribute, std::int32_t value) = 0;

protected:
    ~IFormFieldAttributeUtils() = default;
};

// The defaults of a field kind's settings, by attribute ID: the texts (the
// name, the description) and the flags (0x14539, 0x1453A).
class IFieldData {
public:
    virtual ~IFieldData() = default;
    virtual TSString GetDefaultString(std::int32_t attribute) const = 0;
    virtual bool16 GetDefaultBool(std::int32_t attribute) const = 0;
};

// What a field kind's object holds (interface 0x14505): its field data, kept
// by the object (null when the kind has none).
class IFieldDataHolder : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID{0x14505};
    virtual const IFieldData* GetFieldData() const = 0;

protected:
    ~IFieldDataHolder() = default;
};

// The state a row of a state list stands for.
class IStateData : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kStateDataIID;
    virtual void SetState(std::int32_t state) = 0;
    virtual std::int32_t GetState() const = 0;

protected:
    ~IStateData() = default;
};
