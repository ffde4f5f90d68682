#pragma once

// Small operations the plug-in's panels, observers and dialogs share.
#include "lintel/CreateObject.h"
#include "lintel/IBehaviorSuite.h"
#include "lintel/IFormFields.h"
#include "lintel/ITSUnknown.h"
#include "lintel/InterfacePtr.h"
#include "trellis/IPanelControlData.h"
#include "trellis/IWidgetUtilities.h"

#include <cstdint>

namespace knobwell {

// One counter for the whole plug-in: an observer that finds it busy ignores a
// change, so a change one panel observer makes while it updates widgets is not
// handled again by another (or by itself).
class PanelUpdateGuard {
public:
    static void Enter();
    static void Leave();
    static bool Busy();
};

// Holds the guard for its lifetime.
class PanelUpdateScope {
public:
    PanelUpdateScope() { PanelUpdateGuard::Enter(); }
    ~PanelUpdateScope() { PanelUpdateGuard::Leave(); }
    PanelUpdateScope(const PanelUpdateScope&) = delete;
    PanelUpdateScope& operator=(const PanelUpdateScope&) = delete;
};

// Enables (with redraw) or disables the widget with the ID anywhere in the
// panel; nothing when the panel has no such widget.
void EnableWidgetByID(IPanelControlData* panel, bool16 enable, WidgetID widget);

// The interface of the widget with the ID in the panel of `from`; empty when
// there is none.
template <class I>
InterfacePtr<I> QueryRelatedWidget(ITSUnknown* from, WidgetID widget) {
    const InterfacePtr<IWidgetUtils> widgets(
        static_cast<IWidgetUtils*>(UtilsBoss::QueryUtils(IWidgetUtils::kDefaultIID)));
    return widgets && from
               ? InterfacePtr<I>(static_cast<I*>(widgets->QueryRelatedWidget(from, widget, I::kDefaultIID)))
               : InterfacePtr<I>();
}

// The same, looking first among the widgets `from` holds: the page-step
// panels below the actions list hold widgets of the same IDs, and each
// observer works on its own panel's.
template <class I>
InterfacePtr<I> QueryOwnOrRelatedWidget(ITSUnknown* from, WidgetID widget) {
    const InterfacePtr<IPanelControlData> own(from, IPanelControlData::kDefaultIID);
    if (ITSUnknown* found = own ? own->FindWidget(widget) : nullptr)
        return InterfacePtr<I>(found, I::kDefaultIID);
    return QueryRelatedWidget<I>(from, widget);
}

// The number of the event chosen in the Buttons panel's Event list, found from
// any widget of the panel; -1 when nothing is chosen or there is no list.
std::int32_t GetSelectedEventNumber(ITSUnknown* fromWidget);

// The suites of the host's active selection; empty without a selection.
InterfacePtr<IFormFieldSuite> QueryFormFieldSuite();
InterfacePtr<IButtonStateSuite> QueryButtonSuite();
InterfacePtr<IBehaviorSuite> QueryBehaviorSuite();
// One button is selected; false without a form-field suite.
bool SelectionIsButton();
// The selected button's actions may be edited; false without a button suite.
bool ActionsMayBeEdited();
// The target of the active selection; empty without a selection.
InterfacePtr<IAttributeTarget> QueryActiveTarget();
// The name a new push button gets, from the form-field utilities.
TSString DefaultButtonName();
// The name of the button with the UID in the database, from the form-field
// utilities; empty for no database or an object that is no button.
TSString GetFormFieldName(IDataBase* database, UID button);

// The form-field UI factory (0x1460F) of the selected field, counted; null
// when nothing or no field is selected, or no factory serves it.
ITSUnknown* QueryFormFieldUIFactory(IFormFieldSuite* suite);

// Shows the Buttons panel (0x14614).
void ShowButtonsPanel();

// The Buttons panel's target (interface 0x1004 of its outermost widget),
// counted; null while the panel is not shown.
ITSUnknown* QueryButtonsPanelTarget();

// Shows the attribute of the widget's ID in the panel's widget of that ID:
// read from the source (mixed when the fields differ), or the default text of
// the number when the source lacks it (none for 0); with `enable` clear the
// widget is emptied, not mixed, and disabled.
void ShowFieldTextInWidget(IPanelControlData* panel, IAttributeTarget* source, bool16 enable, WidgetID widget,
                           std::int32_t defaultTextNumber);
// Applies the text widget's text as the attribute of the widget ID, as one
// command of the name given; a mixed widget changes nothing.
void ApplyWidgetTextToField(const TSString& commandName, IAttributeTarget* target, WidgetID widget,
                            ITSUnknown* textWidget);
// Applies a check box's state as the flag attribute of the widget ID; a mixed
// check box, or none, changes nothing.
void ApplyCheckBoxToField(IAttributeTarget* value, WidgetID widget, ITSUnknown* checkBox);

// Forwarders to the form-field attribute utilities (0x14534), the widget ID
// standing for the attribute ID; without the utilities they read nothing and
// apply nothing (answering kFailure).
bool16 ReadTextAttribute(IAttributeTarget* source, WidgetID widget, TSString* text);
bool16 ReadFlagAttribute(IAttributeTarget* source, WidgetID widget, bool16* flag);
bool16 IsValidFieldText(const TSString& text, WidgetID widget);
TSString DefaultFieldText(TSString* text, std::int32_t number, WidgetID widget);
TSString NumberedFieldText(const TSString& text, std::int32_t number, WidgetID widget);
std::int32_t ApplyFlagAttribute(const TSString& commandName, IAttributeTarget* target, WidgetID widget,
                                bool16 flag);
std::int32_t ApplyTextAttribute(const TSString& commandName, IAttributeTarget* target, WidgetID widget,
                                const TSString& text);
std::int32_t ApplyState(IAttributeTarget* value, WidgetID widget, bool16 flag);
std::int32_t ApplyFieldValue(ITSUnknown* field, WidgetID widget, std::int32_t value);

// Shows the attribute of the set in the panel's widget (at any depth; nothing
// when absent): the fields' common text, or an empty text that looks mixed
// when they differ; without the attribute the field data's default (empty
// without field data). Enables or disables the widget by the flag.
void SetTextFromAttribute(IPanelControlData* panel, IAttributeTarget* attributes, bool16 enable,
                          std::int32_t attribute, WidgetID widget, const IFieldData* fieldData);
// Nonzero with the value when every field of the set has the same one; 0
// when they differ (or there is none).
bool16 GetCommonBoolAttribute(IAttributeTarget* attributes, std::int32_t attribute, bool16* value);
// The field data's default of the flag; false without field data.
bool16 GetDefaultBoolAttribute(const IFieldData* fieldData, std::int32_t attribute);

// A real as the host's integers take it: truncated toward zero.
inline std::int32_t TruncatedToInt(double value) { return static_cast<std::int32_t>(value); }

}  // namespace knobwell
