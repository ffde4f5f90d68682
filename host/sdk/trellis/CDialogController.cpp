/*
 * Reads and sets a dialog's widgets by ID: each accessor finds the widget through the panel's
 * children, then asks it for the interface that holds its value. Setters do nothing when the
 * widget or that interface is missing.
 */
#include "trellis/CDialogController.h"

#include "lintel/InterfacePtr.h"
#include "trellis/IControlData.h"
#include "trellis/IPanelControlData.h"

CDialogController::CDialogController(ITSUnknown* boss) : CTSUnknown(boss) {}

CDialogController::~CDialogController() = default;

ITSUnknown* CDialogController::FindDialogWidget(WidgetID widget) const {
    const InterfacePtr<IPanelControlData> children(Boss(), IPanelControlData::kDefaultIID);
    // Null when the boss has no panel data; the accessors count on the smart pointer built from it
    // then being empty.
    return children ? children->FindWidget(widget) : nullptr;
}

void CDialogController::SetTriStateControlData(WidgetID widget, bool16 selected) {
    const InterfacePtr<ITriStateControlData> state(FindDialogWidget(widget),
                                                   ITriStateControlData::kDefaultIID);
    if (!state) return;
    if (selected)
        state->Select();
    else
        state->Deselect();
}

bool16 CDialogController::GetTriStateControlData(WidgetID widget) const {
    const InterfacePtr<ITriStateControlData> state(FindDialogWidget(widget),
                                                   ITriStateControlData::kDefaultIID);
    // A missing widget gives the same answer as one that is not selected.
    return state && state->IsSelected() ? kTrue : kFalse;
}

void CDialogController::SetTextControlData(WidgetID widget, const TSString& text) {
    const InterfacePtr<ITextControlData> data(FindDialogWidget(widget), ITextControlData::kDefaultIID);
    if (data) data->SetString(text);
}

TSString CDialogController::GetTextControlData(WidgetID widget) const {
    const InterfacePtr<ITextControlData> data(FindDialogWidget(widget), ITextControlData::kDefaultIID);
    // Likewise, a missing widget cannot be told from one with empty text.
    return data ? data->GetString() : TSString();
}
