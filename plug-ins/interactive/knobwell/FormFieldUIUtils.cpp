/*
 * Connects the panels to the host's selection, field attributes and widgets. Reading goes from the
 * selection's suite or target through the attribute forwarders into a widget, with a field's
 * default where the attribute is absent; applying goes the other way and leaves out mixed widgets.
 * Utilities and suites are looked up afresh on each call, and a missing one gives an empty, false
 * or -1 answer instead of an error. The one state kept between calls is the update depth, which
 * observers consult to ignore changes made by the panels' own updates. Functions that return a raw
 * ITSUnknown pointer hand the caller a counted reference.
 */
#include "FormFieldUIUtils.h"

#include "EventListData.h"
#include "FormFieldUIFactory.h"
#include "lintel/CreateObject.h"
#include "lintel/IButtons.h"
#include "lintel/ILayoutPreferences.h"
#include "lintel/IServiceRegistry.h"
#include "lintel/ISession.h"
#include "lintel/InterfacePtr.h"
#include "panel/ButtonsPanelIDs.h"
#include "trellis/IControlData.h"
#include "trellis/IControlView.h"
#include "trellis/IListControllers.h"
#include "trellis/IWidgetUtilities.h"

namespace knobwell {

namespace {
// Panels run on the host's user-interface thread only: a plain counter.
int updateDepth = 0;

constexpr ServiceID kFormFieldKindService{0x14501};
constexpr TSIID kPanelTargetIID{0x1004};

template <class I>
InterfacePtr<I> utility() {
    return InterfacePtr<I>(static_cast<I*>(UtilsBoss::QueryUtils(I::kDefaultIID)));
}

// Two lookups in a row: the selection utilities, then the suite they give for the current
// selection. Failure of either yields the same empty pointer.
template <class I>
InterfacePtr<I> selectionSuite() {
    const auto selection = utility<ISelectionUtils>();
    return selection ? InterfacePtr<I>(static_cast<I*>(selection->QuerySuite(I::kDefaultIID)))
                     : InterfacePtr<I>();
}

// Callers pass what FindWidget found without testing it, so a null widget has to come out as an
// empty pointer here.
template <class I>
InterfacePtr<I> widgetPart(ITSUnknown* widget) {
    return InterfacePtr<I>(widget, I::kDefaultIID);
}

// The widget utilities must not be null; GetSelectedEventNumber checks them before it calls this.
template <class I>
InterfacePtr<I> relatedWidget(IWidgetUtils* widgets, ITSUnknown* from, WidgetID widget) {
    return InterfacePtr<I>(static_cast<I*>(widgets->QueryRelatedWidget(from, widget, I::kDefaultIID)));
}
}  // namespace

// Depth is counted so that updates may nest: after two Enter calls, one Leave brings 2 down to 1
// and Busy still answers true. Calls must pair, because the count has no floor: from -1 the next
// Enter reaches only 0 and Busy would answer false. PanelUpdateScope does the pairing.
void PanelUpdateGuard::Enter() { ++updateDepth; }
void PanelUpdateGuard::Leave() { --updateDepth; }
bool PanelUpdateGuard::Busy() { return updateDepth > 0; }

void EnableWidgetByID(IPanelControlData* panel, bool16 enable, WidgetID widget) {
    if (!panel) return;
    const InterfacePtr<IControlView> view(panel->FindWidget(widget, IPanelControlData::kAllLevels),
                                          IControlView::kDefaultIID);
    if (!view) return;
    if (enable)
        view->Enable(kTrue);
    else
        view->Disable();
}

// Takes the selected position from the list's controller and the rows from the same widget's data,
// then turns the position into that row's event number.
std::int32_t GetSelectedEventNumber(ITSUnknown* fromWidget) {
    if (!fromWidget) return -1;
    const InterfacePtr<IWidgetUtils> widgets(
        static_cast<IWidgetUtils*>(UtilsBoss::QueryUtils(IWidgetUtils::kDefaultIID)));
    if (!widgets) return -1;
    const auto controller =
        relatedWidget<IDropDownListController>(widgets.get(), fromWidget, kEventListWidget);
    // The data is queried under the general list ID and cast to rows of EventListRow, so the Event
    // list's widget must hold exactly that row type.
    const InterfacePtr<IListControlDataOf<EventListRow>> rows(static_cast<IListControlDataOf<EventListRow>*>(
        widgets->QueryRelatedWidget(fromWidget, kEventListWidget, IListControlData::kDefaultIID)));
    if (!controller || !rows) return -1;
    const std::int32_t chosen = controller->GetSelected();
    // The selection is checked against the rows as they are now: with 3 rows only 0 to 2 pass,
    // while -1 or 3 gives -1.
    if (chosen < 0 || chosen >= rows->Length()) return -1;
    // The event number is stored in the row and need not equal the row's position.
    return static_cast<std::int32_t>(rows->Get(chosen).second);
}

void ShowButtonsPanel() {
    if (const auto panels = utility<IPanelUtils>()) panels->ShowPanel(kButtonsPanelID);
}

InterfacePtr<IFormFieldSuite> QueryFormFieldSuite() { return selectionSuite<IFormFieldSuite>(); }
InterfacePtr<IButtonStateSuite> QueryButtonSuite() { return selectionSuite<IButtonStateSuite>(); }
InterfacePtr<IBehaviorSuite> QueryBehaviorSuite() { return selectionSuite<IBehaviorSuite>(); }

bool SelectionIsButton() {
    const auto suite = QueryFormFieldSuite();
    return suite && suite->IsFieldSelected();
}

// Asks the button suite, while SelectionIsButton asks the form-field suite; the menu code requires
// both before it enables an action entry.
bool ActionsMayBeEdited() {
    const auto suite = QueryButtonSuite();
    return suite && suite->CanEditActions();
}

InterfacePtr<IAttributeTarget> QueryActiveTarget() {
    const auto targets = utility<ITargetUtils>();
    return targets ? InterfacePtr<IAttributeTarget>(targets->QueryActiveTarget(0))
                   : InterfacePtr<IAttributeTarget>();
}

TSString DefaultButtonName() {
    const auto fields = utility<IFormFieldUtils>();
    // The name comes from the push-button field object itself, through its field kind interface; a
    // break anywhere in this chain ends in an empty name.
    const InterfacePtr<ITSUnknown> pushButton(fields ? fields->QueryFieldObject(kPushButtonFieldBoss)
                                                     : nullptr);
    const InterfacePtr<IFieldKind> kind(pushButton.get(), IFieldKind::kDefaultIID);
    return kind ? kind->GetDefaultName() : TSString();
}

TSString GetFormFieldName(IDataBase* database, UID button) {
    // The object is instantiated directly as an IButton, so a UID of something else gives an empty
    // pointer and, below, an empty name.
    const InterfacePtr<IButton> field(
        database ? static_cast<IButton*>(database->Instantiate(button, IButton::kDefaultIID)) : nullptr);
    const auto names = utility<IFormFieldAttributeUtils>();
    return field && names ? names->GetButtonName(field.get()) : TSString();
}

namespace {
// The UI kind the layout gives form fields; none without the preferences.
ClassID layoutFormFieldUIKind() {
    // Each step hands on null when the one before fails, so missing utilities and missing
    // preferences both end as kInvalidClass, which the search below treats as nothing to look for.
    const auto preferences = utility<IPreferenceUtils>();
    const InterfacePtr<ILayoutPreferences> layout(
        preferences
            ? static_cast<ILayoutPreferences*>(preferences->QueryPreferences(ILayoutPreferences::kDefaultIID))
            : nullptr);
    return layout ? layout->GetFormFieldUIKind() : kInvalidClass;
}

// The factory of the first registered field kind whose factory reports the
// layout's form-field UI kind, counted; null when none does.
ITSUnknown* queryFactoryOfLayoutKind() {
    const ClassID wanted = layoutFormFieldUIKind();
    ISession* session = GetExecutionContextSession();
    const InterfacePtr<IServiceRegistry> registry(session, IServiceRegistry::kDefaultIID);
    // Without this test, a factory that reported kInvalidClass would match a layout that names no
    // kind.
    if (wanted == kInvalidClass || !registry) return nullptr;
    const std::int32_t count = registry->GetServiceProviderCount(kFormFieldKindService);
    for (std::int32_t index = 0; index < count; ++index) {
        // Both pointers live for one pass of the loop, so kinds that do not match are released
        // before the next is queried.
        const InterfacePtr<ITSUnknown> kind(registry->QueryNthServiceProvider(kFormFieldKindService, index));
        InterfacePtr<IFormFieldUIFactory> factory(kind.get(), IFormFieldUIFactory::kDefaultIID);
        // The first match wins, so the order of registration decides between factories that report
        // the same kind. Calling forget gives up the reference without releasing it, and the
        // caller then owns it.
        if (factory && factory->GetFieldKind() == wanted) return factory.forget();
    }
    return nullptr;
}
}  // namespace

// The selected field's own factory comes first; the search over registered kinds is only the
// fallback. In both cases the reference passes to the caller, who must release it.
ITSUnknown* QueryFormFieldUIFactory(IFormFieldSuite* suite) {
    if (!suite || !suite->IsFieldSelected()) return nullptr;
    const InterfacePtr<ITSUnknown> field(suite->QuerySelectedField());
    if (ITSUnknown* own = field ? field->QueryInterface(IFormFieldUIFactory::kDefaultIID) : nullptr)
        return own;
    // A field of a kind this plug-in does not extend borrows the factory of
    // the kind the layout names, unless its content is what is selected.
    return suite->IsNonEditableSelection() ? nullptr : queryFactoryOfLayoutKind();
}

ITSUnknown* QueryButtonsPanelTarget() {
    const auto panels = utility<IPanelUtils>();
    return panels ? panels->QueryPanelByWidgetID(kButtonsPanelWidget, kPanelTargetIID) : nullptr;
}

// The widget must offer text, mixed state and view; if one is missing, nothing is changed, not
// even the enabling.
void ShowFieldTextInWidget(IPanelControlData* panel, IAttributeTarget* source, bool16 enable, WidgetID widget,
                           std::int32_t defaultTextNumber) {
    ITSUnknown* found = panel ? panel->FindWidget(widget, IPanelControlData::kAllLevels) : nullptr;
    const auto text = widgetPart<ITextControlData>(found);
    const auto mixedState = widgetPart<ITextMixedState>(found);
    const auto view = widgetPart<IControlView>(found);
    if (!text || !mixedState || !view) return;
    TSString shown;
    bool16 mixed = kFalse;
    if (enable) {
        // The widget's ID is also the attribute's ID here. A failed read of an attribute the
        // source has means differing fields, while an attribute it lacks leads to the default
        // text, never to mixed.
        if (source && source->HasAttribute(widget)) {
            if (!ReadTextAttribute(source, widget, &shown)) mixed = kTrue;
        } else if (defaultTextNumber != 0) {
            shown = DefaultFieldText(nullptr, defaultTextNumber, widget);
        }
    }
    // Set even when disabled, with the initial empty text and mixed clear, so that nothing from an
    // earlier selection stays visible.
    text->SetString(shown, kTrue, kTrue);
    mixedState->SetState(mixed, kTrue, kTrue);
    if (enable)
        view->Enable(kTrue);
    else
        view->Disable();
}

// Differs from ShowFieldTextInWidget in three ways: attribute and widget have separate IDs, the
// default comes from the field data, and a disabled widget still shows its text.
void SetTextFromAttribute(IPanelControlData* panel, IAttributeTarget* attributes, bool16 enable,
                          std::int32_t attribute, WidgetID widget, const IFieldData* fieldData) {
    ITSUnknown* found = panel ? panel->FindWidget(widget, IPanelControlData::kAllLevels) : nullptr;
    const auto text = widgetPart<ITextControlData>(found);
    const auto view = widgetPart<IControlView>(found);
    if (!text || !view) return;
    TSString shown;
    bool16 mixed = kFalse;
    if (attributes && attributes->HasAttribute(attribute)) {
        if (!ReadTextAttribute(attributes, attribute, &shown)) mixed = kTrue;
    } else if (fieldData) {
        shown = fieldData->GetDefaultString(attribute);
    }
    text->SetString(shown, kTrue, kTrue);
    // The mixed state is optional here: a widget without it shows differing fields merely as the
    // text set above.
    if (const auto mixedState = widgetPart<ITextMixedState>(found)) mixedState->SetState(mixed, kTrue, kTrue);
    if (enable)
        view->Enable(kTrue);
    else
        view->Disable();
}

// Reads into a local first, so the caller's value stays untouched when the read fails. A null
// value pointer is allowed and turns the call into a test for a common value.
bool16 GetCommonBoolAttribute(IAttributeTarget* attributes, std::int32_t attribute, bool16* value) {
    bool16 common = kFalse;
    if (!ReadFlagAttribute(attributes, attribute, &common)) return kFalse;
    if (value) *value = common;
    return kTrue;
}

// Turns any nonzero default into exactly kTrue, so results can be compared with each other.
bool16 GetDefaultBoolAttribute(const IFieldData* fieldData, std::int32_t attribute) {
    return fieldData && fieldData->GetDefaultBool(attribute) ? kTrue : kFalse;
}

void ApplyWidgetTextToField(const TSString& commandName, IAttributeTarget* target, WidgetID widget,
                            ITSUnknown* textWidget) {
    const auto text = widgetPart<ITextControlData>(textWidget);
    const auto mixedState = widgetPart<ITextMixedState>(textWidget);
    // Applying a mixed widget would write one text over the differing texts of the selected
    // fields, so it is left out. A widget without a mixed state is left out too.
    if (!text || !mixedState || mixedState->GetState() == ITextMixedState::kMixed) return;
    ApplyTextAttribute(commandName, target, widget, text->GetString());
}

// A mixed box stands for fields that differ, and applying it would force one state on them all.
// Past this test, kSelected becomes kTrue and any other state kFalse.
void ApplyCheckBoxToField(IAttributeTarget* value, WidgetID widget, ITSUnknown* checkBox) {
    const auto state = widgetPart<ITriStateControlData>(checkBox);
    if (!state || state->GetState() == ITriStateControlData::kMixed) return;
    ApplyState(value, widget, state->GetState() == ITriStateControlData::kSelected ? kTrue : kFalse);
}

}  // namespace knobwell
