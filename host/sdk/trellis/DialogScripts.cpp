/*
 * Queues scripted answers for dialogs and plays them back against an open one. Queued scripts wait
 * in one list for the process, found again by plug-in and view; the first match is taken out
 * before it runs, so a script serves one run. The runner takes the actions in order: clicks and
 * keys are posted to the dialog's window and take effect when the thread's messages are run after
 * the action, while text and row selections go straight to the widgets' interfaces. The list has
 * no lock, so calls must not overlap across threads.
 */
#include "DialogScripts.h"

#include "Dialog.h"
#include "MenuChoices.h"
#include "TrellisModule.h"
#include "WidgetEvents.h"
#include "lintel/InterfacePtr.h"
#include "lintel/inspect/HostControl.h"
#include "trellis/IControlData.h"
#include "trellis/IListControllers.h"
#include "trellis/IPanelControlData.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace trellis {
namespace {

// The text is an owned copy, so the caller's array and strings may go away once the script is
// queued.
struct Action {
    std::int32_t kind = 0;
    WidgetID widget = kInvalidWidgetID;
    std::int32_t value = 0;
    std::wstring text;
};

struct Script {
    PluginID plugin;
    std::uint32_t viewID = 0;
    std::vector<Action> actions;
};

std::vector<Script>& scripts() {
    static std::vector<Script> queued;
    return queued;
}

// True while dropScripts is registered with the running host, so that several scripts queued in
// one run register it once. dropScripts sets it back, which lets the next host register it anew.
bool droppedAtStop = false;

// Scripts a run did not take are not carried into the next host.
void dropScripts() {
    droppedAtStop = false;
    scripts().clear();
}

// Floor keeps a point just left of or above the client origin outside it: -0.5 becomes -1, where
// the cast alone would give 0.
LPARAM pointParameter(double x, double y) {
    return MAKELPARAM(static_cast<short>(std::floor(x)), static_cast<short>(std::floor(y)));
}

class Runner {
public:
    Runner(Dialog& dialog, const Script& script) : dialog_(dialog), script_(script) {}

    void run() {
        for (const Action& action : script_.actions) {
            // An earlier action, such as an accepted OK, may have closed the dialog. The rest of
            // the script is then dropped after a single report.
            if (!dialog_.IsOpen()) {
                fail(action.kind == kTrellisDialogExpectOpen ? "expected the dialog still open"
                                                             : "acts on a closed dialog");
                return;
            }
            take(action);
            runThreadMessages();
        }
    }

private:
    void take(const Action& action) {
        switch (action.kind) {
        case kTrellisDialogSetText:
            return setText(action.widget, action.text);
        case kTrellisDialogClick:
            return click(action.widget);
        case kTrellisDialogChoose:
            // The click only posts messages, so the choice is already queued when the drop-down
            // reacts to them.
            queueMenuChoice(action.value);
            return click(action.widget);
        case kTrellisDialogSelectRows:
            // The text serves as a flag: without "add" the old selection is cleared first. Rows 0
            // and 2 are selected by an action for 0 and then one for 2 with "add".
            return selectRow(action.widget, action.value, action.text == L"add");
        case kTrellisDialogKey:
            PostMessageW(dialog_.Window(), WM_KEYDOWN, static_cast<WPARAM>(action.value), 1);
            return;
        case kTrellisDialogOK:
            return click(kOKButtonWidgetID);
        case kTrellisDialogCancel:
            return click(kCancelButtonWidgetID);
        case kTrellisDialogExpectOpen:
            return;  // checked before each action
        }
        fail("has an action of unknown kind " + std::to_string(action.kind));
    }

    // Reports a missing widget and returns null; the callers then do nothing, as the interface
    // pointer they make from it is empty. The result is borrowed, so nobody releases it.
    ITSUnknown* widget(WidgetID id) {
        const InterfacePtr<IPanelControlData> children(&dialog_, IPanelControlData::kDefaultIID);
        ITSUnknown* found = children ? children->FindWidget(id) : nullptr;
        if (!found) fail("names widget " + std::to_string(id) + ", which the dialog lacks");
        return found;
    }

    void click(WidgetID id) {
        ITSUnknown* found = widget(id);
        const InterfacePtr<IControlView> view(found, IControlView::kDefaultIID);
        if (!view) return;
        const TSPoint origin = originInWindow(found);
        const TSRect frame = view->GetFrame();
        // Aims at the middle of the widget: one that starts at 40, 10 in the window and is 60 wide
        // and 20 high is pressed at 70, 20.
        const double x = origin.x + (frame.right - frame.left) / 2,
                     y = origin.y + (frame.bottom - frame.top) / 2;
        PostMessageW(dialog_.Window(), WM_LBUTTONDOWN, MK_LBUTTON, pointParameter(x, y));
        PostMessageW(dialog_.Window(), WM_LBUTTONUP, 0, pointParameter(x, y));
    }

    void setText(WidgetID id, const std::wstring& text) {
        const InterfacePtr<ITextControlData> data(widget(id), ITextControlData::kDefaultIID);
        if (!data) return;
        data->SetString(TSString(text.c_str()), kTrue, kTrue);
        data->Commit(kTrue);
    }

    void selectRow(WidgetID id, std::int32_t row, bool add) {
        const InterfacePtr<IListBoxController> list(widget(id), IListBoxController::kDefaultIID);
        if (!list) return;
        if (!add) list->DeselectAll();
        list->Select(row);
    }

    void fail(const std::string& why) {
        const std::string what = "the script of dialog " + std::to_string(script_.plugin.Get()) + "/" +
                                 std::to_string(script_.viewID) + " " + why;
        LintelReportViolation(what.c_str());
    }

    Dialog& dialog_;
    const Script& script_;
};

}  // namespace

void queueDialogScript(PluginID plugin, std::uint32_t viewID, const TrellisDialogAction* actions,
                       std::int32_t count) {
    Script script{plugin, viewID, {}};
    // A null array gives a script without actions, and a null text becomes an empty string.
    for (std::int32_t i = 0; actions && i < count; ++i) {
        const TrellisDialogAction& given = actions[i];
        script.actions.push_back({given.kind, given.widget, given.value, given.text ? given.text : L""});
    }
    scripts().push_back(std::move(script));
    if (!droppedAtStop && LintelHostRunning()) {
        LintelCallBeforeStop(dropScripts);
        droppedAtStop = true;
    }
}

std::int32_t pendingDialogScripts() { return static_cast<std::int32_t>(scripts().size()); }

void clearDialogScripts() { scripts().clear(); }

bool runDialogScript(Dialog& dialog, PluginID plugin, std::uint32_t viewID) {
    const auto found = std::find_if(scripts().begin(), scripts().end(), [&](const Script& script) {
        return script.plugin == plugin && script.viewID == viewID;
    });
    if (found == scripts().end()) return false;
    // Moved out and erased before it runs, because its actions handle messages: a handler that
    // queues another script could reallocate the list under a reference into it.
    const Script script = std::move(*found);
    scripts().erase(found);
    Runner(dialog, script).run();
    return true;
}

}  // namespace trellis
