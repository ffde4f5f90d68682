// The form-field plug-in the model plays: the suites of the active selection,
// its utilities and attribute utilities, and the objects of its field kinds.
// Every change goes through one form-field command; reads of items the
// document no longer holds, or of no selection, answer "none".
#include "ActiveSelection.h"
#include "FormFieldEdit.h"
#include "ModelGeometry.h"
#include "ModelIDs.h"
#include "ModelPart.h"
#include "ModelRegistration.h"
#include "OutlineTrace.h"
#include "TextConversion.h"
#include "lintel/CreateObject.h"
#include "lintel/IFormFields.h"
#include "lintel/IServiceRegistry.h"

#include <cmath>
#include <optional>

namespace model {
namespace {

// Answers the host's questions about form fields and turns its requests into FormFieldEdits. The
// suites read the sole selected button from its record and send changes through editSelection(),
// which runs them on the selection and selects what a conversion made. The attribute utilities
// work on an IAttributeTarget instead, cut down to its buttons by buttonsOf(), and use the
// selection only when a change comes without a target. The suites keep nothing between calls, so
// each call looks at the selection anew.
constexpr std::int32_t kStateCount = 3;
// The position is the state number used throughout: 0 is Normal, 1 Rollover and 2 Click.
constexpr const char* kStateNames[kStateCount] = {"Normal", "Rollover", "Click"};

bool isButton(const ItemRecord* item) { return item && item->item.kind == hostdoc::ItemKind::Button; }
// Also the bounds check for kStateNames and button.states, so it has to pass before either is
// indexed.
bool validState(std::int32_t state) { return state >= 0 && state < kStateCount; }
// A state's content is its own appearance; a state the user just added has
// none. What the button holds besides its states shows in every state.
bool holdsContent(const hostdoc::ButtonState& state) { return state.exists && !state.items.empty(); }

std::optional<SelectedItem> soleItem() { return soleSelectedItem(); }
std::optional<SelectedItem> soleButton() { return soleSelectedButton(); }

// Runs the edit on the selected items; a conversion selects what it made.
ErrorCode editSelection(const std::vector<SelectedItem>& items, const FormFieldEdit& edit) {
    if (items.empty()) return kFailure;
    std::vector<UID> uids;
    for (const SelectedItem& item : items) uids.push_back(item.uid);
    std::vector<UID> made;
    // The command runs on the first item's database, so the items must all belong to one document.
    const ErrorCode result = runFormFieldEdit(items.front().database, uids, edit, &made);
    // Edits other than conversions leave `made` empty and the selection alone. After a conversion
    // to objects the button that was selected has no record any more, so its former content is
    // selected in its place.
    if (result == kSuccess && !made.empty())
        if (const auto selection = activeSelection()) selection->Select(items.front().database, made);
    return result;
}

class FormFieldSuite final : public CTSUnknown<IFormFieldSuite> {
public:
    using CTSUnknown::CTSUnknown;
    bool16 IsFieldSelected() override { return soleButton() ? kTrue : kFalse; }
    // One item inside a button is enough, even among several. An item without a parent passes null
    // to isButton(), which answers false.
    bool16 IsNonEditableSelection() override {
        for (const SelectedItem& item : selectedItems())
            if (isButton(item.record->parent == kInvalidUID ? nullptr
                                                            : item.store->state().item(item.record->parent)))
                return kTrue;  // the content of a button
        return kFalse;
    }
    // Offered for a single item that is neither a button nor the content of one, so a button is
    // not put inside another this way.
    bool16 CanConvertToField(ClassID kind) override {
        const auto item = soleItem();
        return kind == kButtonFieldKind && item && !isButton(item->record) && !IsNonEditableSelection()
                   ? kTrue
                   : kFalse;
    }
    ErrorCode ConvertToField(ClassID kind) override {
        // Asked again here, so a caller that skipped the question gets kFailure and no command is
        // run.
        if (!CanConvertToField(kind)) return kFailure;
        FormFieldEdit edit = editOf(FormFieldEditKind::ConvertToButton);
        edit.name = TSString(L"Convert to Button");
        return editSelection(selectedItems(), edit);
    }
    bool16 CanConvertToObject(bool16* otherStatesHaveContent) override {
        const auto button = soleButton();
        // Cleared before the first return, so the caller never reads an unset value. The pointer
        // may be null; the loop condition then skips the search.
        if (otherStatesHaveContent) *otherStatesHaveContent = kFalse;
        if (!button) return kFalse;
        const hostdoc::Button& model = button->record->item.button;
        // Compares with the state now showing, not just the recorded one. With Normal showing,
        // content in Rollover sets the flag, while content in Normal alone does not.
        const std::int32_t active = button->store->activeState(button->uid, model.active);
        for (std::int32_t state = 0; state < kStateCount && otherStatesHaveContent; ++state)
            if (state != active && holdsContent(model.states[state])) *otherStatesHaveContent = kTrue;
        return kTrue;
    }
    ErrorCode ConvertToObject() override {
        if (!soleButton()) return kFailure;
        FormFieldEdit edit = editOf(FormFieldEditKind::ConvertToObject);
        edit.name = TSString(L"Convert to Object");
        return editSelection(selectedItems(), edit);
    }
    // Makes a new object of the matching field class instead of answering the button itself. Every
    // kind of field but a check box counts as a push button; without a sole button the answer is
    // nullptr.
    ITSUnknown* QuerySelectedField() override {
        const auto button = soleButton();
        if (!button) return nullptr;
        const bool checkBox = button->record->item.button.field == hostdoc::FieldKind::CheckBox;
        return CreateObject(checkBox ? kCheckBoxFieldBoss : kPushButtonFieldBoss, kBossIID);
    }
};

// A state's look as the layout paints the button: its outline filled with
// the button's fill and stroked with its stroke, without the page around it.
class StateDrawable final : public IStateDrawable {
public:
    // Of the fill and stroke only whether they are set is kept; Paint() uses fixed greys and does
    // not look up their colours.
    StateDrawable(const std::vector<hostdoc::PathSegment>& outline, const hostdoc::Item& item, const TSRect& bounds,
                  const TSMatrix& matrix)
        : outline_(outline), filled_(!item.fill.empty()), stroked_(!item.stroke.empty()),
          strokeWidth_(item.strokeWidth), bounds_(bounds), matrix_(matrix) {}

    void Paint(IGraphicsPort* port) override {
        if (!port || outline_.empty()) return;
        // Paired with grestore(), so the matrix, grey and line width set here do not leak into
        // what the caller paints next.
        port->gsave();
        // Points are moved by the translation first and then go through the matrix, so the top
        // left of the bounds lands on the matrix's origin. With bounds starting at (10, 20), the
        // point (10.4, 20.7) enters the matrix as (0.4, 0.7).
        port->concat(matrix_);
        port->translate(-bounds_.left, -bounds_.top);
        if (filled_) {
            traceOutline(*port, outline_);
            port->setgray(0.6);
            port->fill();
        }
        // A button with neither fill nor stroke is stroked all the same, so its preview is not
        // blank. The outline is traced again, not relying on the path to outlast fill().
        if (stroked_ || !filled_) {
            traceOutline(*port, outline_);
            port->setgray(0);
            port->setlinewidth(strokeWidth_);
            port->stroke();
        }
        port->grestore();
    }

private:
    std::vector<hostdoc::PathSegment> outline_;
    bool filled_, stroked_;
    double strokeWidth_;
    TSRect bounds_;
    TSMatrix matrix_;
};

// Holds its own copies of the outline and the item, so the preview stays usable when a later edit
// changes or removes the button's record.
class StatePreview final : public IStatePreview {
public:
    // Rounds the box outwards to whole units so that it always fits: a box from (10.4, 20.7) to
    // (50.2, 40.1) gets bounds from (10, 20) to (51, 41).
    StatePreview(std::vector<hostdoc::PathSegment> outline, const hostdoc::Item& item)
        : outline_(std::move(outline)), item_(item),
          bounds_{std::floor(item.box.left), std::floor(item.box.top), std::ceil(item.box.right),
                  std::ceil(item.box.bottom)} {}
    TSRect GetBounds() const override { return bounds_; }
    // Each call makes a separate drawable, with copies of its own, and no pointer to it is kept
    // here.
    IStateDrawable* MakeDrawable(const TSMatrix& matrix) const override {
        return new StateDrawable(outline_, item_, bounds_, matrix);
    }

private:
    std::vector<hostdoc::PathSegment> outline_;
    hostdoc::Item item_;
    TSRect bounds_;
};

class ButtonStateSuite final : public CTSUnknown<IButtonStateSuite> {
public:
    using CTSUnknown::CTSUnknown;
    // Answers -1 without a sole button, since 0 is a real state.
    std::int32_t GetActiveState() override {
        const auto button = soleButton();
        return button ? button->store->activeState(button->uid, button->record->item.button.active) : -1;
    }
    // A state the button lacks is not caught here: the command finds nothing to change, and its
    // kFailure is what the caller gets.
    ErrorCode SetActiveState(std::int32_t state) override {
        return change(FormFieldEditKind::SetActiveState, state, L"Set Active State");
    }
    // A missing state and a disabled one both give kFalse in `enabled`; only the return value
    // tells them apart.
    bool16 GetStateEnabled(std::int32_t state, bool16* enabled) override {
        const hostdoc::ButtonState* found = stateOf(state);
        if (enabled) *enabled = found && found->enabled ? kTrue : kFalse;
        return found ? kTrue : kFalse;
    }
    bool16 HasState(std::int32_t state) override { return stateOf(state) ? kTrue : kFalse; }
    bool16 StateHasContent(std::int32_t state) override {
        const hostdoc::ButtonState* found = stateOf(state);
        return found && holdsContent(*found) ? kTrue : kFalse;
    }
    // Reads one value from `enabled` and applies it to the whole range, which the command clamps
    // to the states there are. If every existing state in it already has that value, the result is
    // kFailure.
    ErrorCode SetStateEnabled(std::int32_t first, std::int32_t last, const bool16* enabled) override {
        if (!enabled || !soleButton()) return kFailure;
        FormFieldEdit edit = editOf(FormFieldEditKind::SetStateEnabled);
        edit.state = first;
        edit.last = last;
        edit.flag = *enabled != kFalse;
        edit.name = TSString(*enabled ? L"Enable State" : L"Disable State");
        return editSelection(selectedItems(), edit);
    }
    ErrorCode AddState(std::int32_t state) override {
        if (!CanAddState(state)) return kFailure;
        return change(FormFieldEditKind::AddState, state, L"New State");
    }
    // No check for state 0 here; the command refuses to delete it.
    ErrorCode DeleteState(std::int32_t state) override {
        return change(FormFieldEditKind::DeleteState, state, L"Delete State");
    }
    ErrorCode DeleteStateContent(std::int32_t state) override {
        if (!StateHasContent(state)) return kFailure;
        return change(FormFieldEditKind::DeleteStateContent, state, L"Delete State Content");
    }
    // Finds the lowest gap above Normal: with Normal and Click present it answers 1, and with all
    // three -1. Without a sole button CanAddState() refuses each one, which also ends in -1.
    std::int32_t GetNextNewState() override {
        for (std::int32_t state = 1; state < kStateCount; ++state)
            if (CanAddState(state)) return state;
        return -1;
    }
    bool16 CanAddState(std::int32_t state) override {
        return soleButton() && validState(state) && !HasState(state) ? kTrue : kFalse;
    }
    bool16 HasStates() override { return soleButton() ? kTrue : kFalse; }
    bool16 CanEditStates() override { return soleButton() ? kTrue : kFalse; }
    TSString GetStateName(std::int32_t state) override {
        return validState(state) ? hostText(std::string(kStateNames[state])) : TSString();
    }
    bool16 CanEditActions() override { return soleButton() ? kTrue : kFalse; }
    TSString GetButtonName() override {
        const auto button = soleButton();
        return button ? hostText(button->record->item.button.name) : TSString();
    }
    ErrorCode SetButtonName(const TSString& name) override {
        // Stricter than the command, which turns down only an empty name. The name the button
        // already has passes this test but changes nothing, so it ends in kFailure too.
        if (!soleButton() || name.IsWhiteSpace()) return kFailure;
        FormFieldEdit edit = editOf(FormFieldEditKind::SetText);
        edit.attribute = kFieldNameAttribute;
        edit.text = ToUTF8(name);
        edit.name = TSString(L"Button Name");
        return editSelection(selectedItems(), edit);
    }

    // The state only has to exist: outline and item are the button's own, the same for each state,
    // and the two unnamed numbers are not used. The result is cleared first, so it is null after a
    // failure.
    ErrorCode GetStatePreview(std::int32_t state, std::int32_t, std::int32_t, IStatePreview** preview) override {
        if (preview) *preview = nullptr;
        const auto button = soleButton();
        if (!preview || !stateOf(state) || !button) return kFailure;
        *preview = new StatePreview(outlineOf(button->store->state(), button->uid), button->record->item);
        return kSuccess;
    }

private:
    // The pointer leads into the selected button's record, so use it at once and do not keep it
    // across an edit.
    static const hostdoc::ButtonState* stateOf(std::int32_t state) {
        const auto button = soleButton();
        if (!button || !validState(state)) return nullptr;
        const hostdoc::ButtonState& found = button->record->item.button.states[state];
        return found.exists ? &found : nullptr;
    }
    // Common path of the edits that name a single state. It passes the number on unchecked and
    // leaves it to the command to turn down a wrong one.
    static ErrorCode change(FormFieldEditKind kind, std::int32_t state, const wchar_t* name) {
        if (!soleButton()) return kFailure;
        FormFieldEdit edit = editOf(kind);
        edit.state = state;
        edit.name = TSString(name);
        return editSelection(selectedItems(), edit);
    }
};

class FormFieldUtils final : public CTSUnknown<IFormFieldUtils> {
public:
    using CTSUnknown::CTSUnknown;
    bool16 IsRequiredState(std::int32_t state) override { return state == 0 ? kTrue : kFalse; }
    // Goes by the number alone, whatever is selected, and so agrees with the command, which keeps
    // state 0.
    bool16 IsDeletableState(std::int32_t state) override {
        return state > 0 && validState(state) ? kTrue : kFalse;
    }
    ITSUnknown* QueryFieldObject(ClassID fieldClass) override {
        // Other classes, the check box's among them, get nullptr.
        if (fieldClass != kPushButtonFieldBoss && fieldClass != kGenericFieldBoss) return nullptr;
        return CreateObject(fieldClass, kBossIID);
    }
};

class FieldKindProvider final : public CTSUnknown<IServiceProvider> {
public:
    using CTSUnknown::CTSUnknown;
    ServiceID GetServiceID() const override { return kFormFieldKindService; }
};

class FieldKind final : public CTSUnknown<IFieldKind> {
public:
    using CTSUnknown::CTSUnknown;
    TSString GetDefaultName() override {
        // The same part can serve several field classes, so the name depends on the boss it sits
        // on: "Button" for the push button and "Field" for any other, or when the boss cannot be
        // asked.
        const InterfacePtr<IBoss> boss(Boss(), kBossIID);
        return hostText(std::string(boss && boss->GetClass() == kPushButtonFieldBoss ? kDefaultButtonName
                                                                                     : kDefaultFieldName));
    }
};

// The defaults a new field of a kind gets: its kind's name, no description,
// and the two flags set on buttons while a generic field starts with the first
// set only.
class FieldDefaults final : public IFieldData {
public:
    explicit FieldDefaults(bool button) : button_(button) {}
    TSString GetDefaultString(std::int32_t attribute) const override {
        if (attribute != kFieldNameAttribute) return TSString();
        return hostText(std::string(button_ ? kDefaultButtonName : kDefaultFieldName));
    }
    bool16 GetDefaultBool(std::int32_t attribute) const override {
        if (attribute == kFieldFlagAttributes[0]) return kTrue;
        return attribute == kFieldFlagAttributes[1] && button_ ? kTrue : kFalse;
    }

private:
    bool button_;
};

class FieldDataHolder final : public CTSUnknown<IFieldDataHolder> {
public:
    using CTSUnknown::CTSUnknown;
    const IFieldData* GetFieldData() const override {
        // Shared by all holders and never changed, so the pointer handed out stays valid after the
        // holder is gone and must not be deleted. A check box gets the generic set.
        static const FieldDefaults button(true), generic(false);
        const InterfacePtr<IBoss> boss(Boss(), kBossIID);
        return boss && boss->GetClass() == kPushButtonFieldBoss ? &button : &generic;
    }
};

// The buttons among a target's items, with their records; none for no target.
std::vector<SelectedItem> buttonsOf(IAttributeTarget* target) {
    std::vector<SelectedItem> buttons;
    if (!target) return buttons;
    DocumentStore* store = storeOf(target->GetDataBase());
    if (!store) return buttons;
    for (std::int32_t index = 0; index < target->Length(); ++index) {
        const UID uid = target->At(index);
        const ItemRecord* item = store->state().item(uid);
        // Plain items and UIDs without a record are dropped, so the result can be shorter than the
        // target. The records belong to the store's state and are meant to be read before the next
        // edit.
        if (isButton(item)) buttons.push_back({target->GetDataBase(), store, uid, item});
    }
    return buttons;
}

// A text never set reads as empty, so in commonValue() it equals one that was set to the empty
// string.
std::string textAttribute(const ItemRecord& item, std::int32_t attribute) {
    if (attribute == kFieldNameAttribute) return item.item.button.name;
    const auto found = item.fieldTexts.find(attribute);
    return found == item.fieldTexts.end() ? std::string() : found->second;
}

// A flag never set reads as false, although the command tells the two apart when it looks for a
// change.
bool flagAttribute(const ItemRecord& item, std::int32_t attribute) {
    const auto found = item.fieldFlags.find(attribute);
    return found != item.fieldFlags.end() && found->second;
}

// One value over all fields of the source; nothing for none, or for fields that differ.
template <class Value, class Read>
std::optional<Value> commonValue(IAttributeTarget* source, Read read) {
    std::optional<Value> common;
    for (const SelectedItem& button : buttonsOf(source)) {
        Value value = read(*button.record);
        // Stops at the first difference: names "A" and "A" give "A", while "A" and "B" give
        // nothing. The test is whether a value was read yet, not what it is, so a first value of
        // false or "" counts.
        if (common && *common != value) return std::nullopt;
        common = std::move(value);
    }
    return common;
}

class FormFieldAttributeUtils final : public CTSUnknown<IFormFieldAttributeUtils> {
public:
    using CTSUnknown::CTSUnknown;
    TSString GetButtonName(IButton* button) const override {
        IDataBase* database = button ? GetDataBase(button) : nullptr;
        const DocumentStore* store = storeOf(database);
        const ItemRecord* item = store ? store->state().item(database->GetUID(button)) : nullptr;
        return isButton(item) ? hostText(item->item.button.name) : TSString();
    }
    std::int32_t ApplyFlagAttribute(const TSString& commandName, IAttributeTarget* target,
                                    std::int32_t attribute, bool16 flag) override {
        FormFieldEdit edit = editOf(FormFieldEditKind::SetFlag);
        edit.attribute = attribute;
        edit.flag = flag != kFalse;
        edit.name = commandName;
        return apply(target, edit);
    }
    std::int32_t ApplyTextAttribute(const TSString& commandName, IAttributeTarget* target,
                                    std::int32_t attribute, const TSString& text) override {
        // A blank name stops here, before a command is made; the caller gets the error code as a
        // plain number.
        if (!IsValidText(text, attribute)) return static_cast<std::int32_t>(kFailure.Get());
        FormFieldEdit edit = editOf(FormFieldEditKind::SetText);
        edit.attribute = attribute;
        edit.text = ToUTF8(text);
        edit.name = commandName;
        return apply(target, edit);
    }
    // Writes to `text`, which may be null, only when it answers kTrue. A source with no buttons
    // and one whose buttons differ both give kFalse.
    bool16 ReadTextAttribute(IAttributeTarget* source, std::int32_t attribute, TSString* text) override {
        const auto value = commonValue<std::string>(
            source, [&](const ItemRecord& item) { return textAttribute(item, attribute); });
        if (!value) return kFalse;
        if (text) *text = hostText(*value);
        return kTrue;
    }
    bool16 ReadFlagAttribute(IAttributeTarget* source, std::int32_t attribute, bool16* flag) override {
        const auto value =
            commonValue<bool>(source, [&](const ItemRecord& item) { return flagAttribute(item, attribute); });
        if (!value) return kFalse;
        if (flag) *flag = *value ? kTrue : kFalse;
        return kTrue;
    }
    // Only the name has to hold something besides white space; other texts may be blank.
    bool16 IsValidText(const TSString& text, std::int32_t attribute) override {
        return attribute == kFieldNameAttribute && text.IsWhiteSpace() ? kFalse : kTrue;
    }
    // Only the name has a default: number 3 gives "Button 3" and 0 plain "Button", while other
    // attributes get an empty text. The result goes to both the return value and `text`, if that
    // is given.
    TSString DefaultText(TSString* text, std::int32_t number, std::int32_t attribute) override {
        TSString made = attribute == kFieldNameAttribute
                            ? NumberedText(hostText(std::string(kDefaultButtonName)), number, attribute)
                            : TSString();
        if (text) *text = made;
        return made;
    }
    TSString NumberedText(const TSString& text, std::int32_t number, std::int32_t) override {
        TSString numbered = text;
        // Only 0 means no number; 1 is appended like the rest.
        if (number == 0) return numbered;
        numbered.Append(L" ");
        numbered.AppendNumber(number);
        return numbered;
    }
    std::int32_t ApplyState(IAttributeTarget* target, std::int32_t attribute, bool16 flag) override {
        return ApplyFlagAttribute(TSString(L"Form Field Option"), target, attribute, flag);
    }
    std::int32_t ApplyFieldValue(ITSUnknown*, std::int32_t, std::int32_t) override {
        return static_cast<std::int32_t>(kFailure.Get());
    }

private:
    // On the target's buttons; without a target, on the active selection's.
    static std::int32_t apply(IAttributeTarget* target, const FormFieldEdit& edit) {
        std::vector<SelectedItem> buttons;
        // A target without buttons fails below and does not fall back to the selection, which
        // stands in only for a null target.
        if (target) {
            buttons = buttonsOf(target);
        } else {
            for (const SelectedItem& item : selectedItems())
                if (isButton(item.record)) buttons.push_back(item);
        }
        if (buttons.empty()) return static_cast<std::int32_t>(kFailure.Get());
        std::vector<UID> uids;
        for (const SelectedItem& button : buttons) uids.push_back(button.uid);
        // All the buttons go into one command, so one undo covers them, and it succeeds if at
        // least one of them changed. They must share the first one's database.
        return static_cast<std::int32_t>(runFormFieldEdit(buttons.front().database, uids, edit).Get());
    }
};

class StateData final : public CTSUnknown<IStateData> {
public:
    using CTSUnknown::CTSUnknown;
    void SetState(std::int32_t state) override { state_ = state; }
    std::int32_t GetState() const override { return state_; }

private:
    // Outside the valid states, so a row not yet given one differs from a row for state 0.
    std::int32_t state_ = -1;
};

}  // namespace

// The form-field plug-in's state-row data, which list rows of button states carry.
inline constexpr ImplementationID kStateRowDataImpl{0x14523};

// The utilities that name buttons, which the host's own classes list.
bool registerFormFieldAttributeUtils() { return registerPart<FormFieldAttributeUtils>(kButtonNameUtilsImpl); }

// The chain stops at the first registration that fails and answers false, leaving the later parts
// and classes unregistered. New parts belong ahead of the defineClass() calls that list them.
bool registerFormFieldParts() {
    return registerFormFieldCommand() && registerPart<FormFieldSuite>(kFormFieldSuiteImpl) &&
           registerPart<ButtonStateSuite>(kButtonStateSuiteImpl) &&
           registerPart<FormFieldUtils>(kFormFieldUtilsImpl) && registerPart<FieldKind>(kFieldKindImpl) &&
           registerPart<FieldKindProvider>(kFieldKindProviderImpl) &&
           registerPart<StateData>(kStateRowDataImpl) &&
           registerPart<FieldDataHolder>(kFieldDataHolderImpl) &&
           defineClass(kLayoutViewBoss, {{kActiveSelectionIID, kActiveSelectionImpl},
                                         {kSubjectIID, kSubjectImpl},
                                         {kFormFieldSuiteIID, kFormFieldSuiteImpl},
                                         {kButtonStateSuiteIID, kButtonStateSuiteImpl}}) &&
           defineClass(kUtilsBoss, {{kFormFieldUtilsIID, kFormFieldUtilsImpl}});
}

}  // namespace model
