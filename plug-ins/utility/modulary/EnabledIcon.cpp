// The enable icon of a plug-in row: a click turns the plug-in on or off in
// the current set, through the prompts and the abortable sequence of the
// enable change; a required plug-in only beeps.
#include "EnableChange.h"
#include "PluginRowWidgets.h"
#include "lintel/CTSUnknown.h"
#include "lintel/SystemBeep.h"
#include "shell/RegisterImplementation.h"
#include "trellis/CObserver.h"
#include "trellis/IControlData.h"
#include "trellis/IEventHandler.h"

namespace modulary {
namespace {

class EnabledIconEH final : public CTSUnknown<IEventHandler> {
public:
    using CTSUnknown::CTSUnknown;

    bool16 HandleEvent(const WidgetEvent& event) override {
        if (event.kind != WidgetEventKind::ButtonDown) {
            // The rest of a click, and a double click, stay with the icon:
            // the row would open the information dialog for them.
            return event.kind == WidgetEventKind::ButtonUp || event.kind == WidgetEventKind::DoubleClick
                       ? kTrue
                       : kFalse;
        }
        const auto data = RowPluginData(RowOfEnableIcon(Boss()));
        const InterfacePtr<ITriStateControlData> state(Boss(), ITriStateControlData::kDefaultIID);
        if (!data || !state || data->GetFlag(IPluginViewData::kRequired)) {
            SystemBeep();
            return kTrue;
        }
        state->SetState(state->GetState() == ITriStateControlData::kSelected
                            ? ITriStateControlData::kDeselected
                            : ITriStateControlData::kSelected);
        return kTrue;
    }
    bool16 WantsFocus() const override { return kFalse; }
    void FocusChanged(bool16) override {}
};

class EnabledIconObserver final : public CObserver {
public:
    using CObserver::CObserver;

    // Rows made while the list shows are attached by the list and again by
    // the host's walk over the dialog: one attachment serves.
    void AutoAttach() override {
        if (attached_) return;
        AttachToWidget(kInvalidWidgetID, ITriStateControlData::kDefaultIID);
        attached_ = true;
    }
    void AutoDetach() override {
        if (!attached_) return;
        DetachFromWidget(kInvalidWidgetID, ITriStateControlData::kDefaultIID);
        attached_ = false;
    }

    void Update(MessageID change, ISubject*, TSIID protocol, void*) override {
        if (protocol != ITriStateControlData::kDefaultIID ||
            (change != kTurnedOnMessage && change != kTurnedOffMessage))
            return;
        const auto data = RowPluginData(RowOfEnableIcon(Boss()));
        if (!data) return;
        // The change rebuilds the list, which may drop this very row.
        Boss()->AddRef();
        const bool enable = change == kTurnedOnMessage;
        if (ChangePluginEnabled(data->GetPluginID(), enable) != EnableOutcome::Changed)
            SetEnableIconQuietly(Boss(), !enable);
        Boss()->Release();
    }

private:
    bool attached_ = false;
};

}  // namespace
}  // namespace modulary

using modulary::EnabledIconEH;
using modulary::EnabledIconObserver;
REGISTER_IMPLEMENTATION(EnabledIconEH, 0xB10D, false);
REGISTER_IMPLEMENTATION(EnabledIconObserver, 0xB10C, false);
