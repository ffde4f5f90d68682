#pragma once

// The host's dialog controller, which plug-ins' controllers derive from: it
// accepts every value and does nothing, and gives its derived classes the
// widgets of the dialog by ID.
#include "lintel/CTSUnknown.h"
#include "lintel/TSString.h"
#include "trellis/IDialogController.h"
#include "trellis/TrellisAPI.h"

class TRELLIS_API CDialogController : public CTSUnknown<IDialogController> {
public:
    explicit CDialogController(ITSUnknown* boss);
    ~CDialogController() override;

    void InitializeDialogFields(ITSUnknown*) override {}
    WidgetID ValidateDialogFields(ITSUnknown*) override { return kInvalidWidgetID; }
    void ApplyDialogFields(ITSUnknown*, WidgetID) override {}
    void UserCancelled() override {}

protected:
    // A widget of the dialog, not counted (the dialog holds it); null when the
    // dialog has none with the ID.
    ITSUnknown* FindDialogWidget(WidgetID widget) const;
    // A check box's or radio button's state: selected (with redraw and
    // notification) or deselected; nothing for a widget without one.
    void SetTriStateControlData(WidgetID widget, bool16 selected);
    bool16 GetTriStateControlData(WidgetID widget) const;
    void SetTextControlData(WidgetID widget, const TSString& text);
    TSString GetTextControlData(WidgetID widget) const;
};
