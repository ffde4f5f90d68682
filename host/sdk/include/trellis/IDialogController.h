#pragma once

// What a dialog's boss does when its dialog opens and closes (interface
// 0x62A): the host fills its widgets when it opens, asks whether they hold
// acceptable values when the user confirms, applies them when they do, and
// tells it when the user cancelled.
#include "lintel/ITSUnknown.h"
#include "trellis/IControlView.h"

class IDialogController : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID{0x62A};

    virtual void InitializeDialogFields(ITSUnknown* context) = 0;
    // The widget that holds an unacceptable value, which keeps the dialog
    // open; kInvalidWidgetID when all are acceptable.
    virtual WidgetID ValidateDialogFields(ITSUnknown* context) = 0;
    // `closedBy` is the widget ID of the button that confirmed.
    virtual void ApplyDialogFields(ITSUnknown* context, WidgetID closedBy) = 0;
    virtual void UserCancelled() = 0;

protected:
    ~IDialogController() = default;
};
