#pragma once

// A modal script: what a user does in one modal run of a dialog, queued for
// the dialog made from a plug-in's view (trellis/inspect/Dialogs.h). The run
// takes the actions in order when its modal loop starts.
#include "lintel/ids.h"
#include "trellis/IControlView.h"

#include <windows.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace harness {

class DialogScript {
public:
    DialogScript& SetText(WidgetID widget, const std::wstring& text);
    DialogScript& Click(WidgetID widget);
    DialogScript& Choose(WidgetID dropDown, std::int32_t index);
    // Exactly these rows of a list box.
    DialogScript& SelectRows(WidgetID listBox, std::initializer_list<std::int32_t> rows);
    DialogScript& Key(UINT virtualKey);
    DialogScript& OK();
    DialogScript& Cancel();
    // The run fails unless the dialog is still open at this point.
    DialogScript& ExpectOpen();

    void QueueFor(PluginID plugin, std::uint32_t viewID) const;

private:
    struct Step {
        std::int32_t kind = 0;
        WidgetID widget = kInvalidWidgetID;
        std::int32_t value = 0;
        std::wstring text;
    };
    DialogScript& add(std::int32_t kind, WidgetID widget = kInvalidWidgetID, std::int32_t value = 0,
                      std::wstring text = {});

    std::vector<Step> steps_;
};

// How many scripts no modal run has taken yet.
std::int32_t PendingDialogScripts();
// The dialogs open now.
std::int32_t OpenDialogCount();

}  // namespace harness
