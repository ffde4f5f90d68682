/*
 * Collects dialog steps in order and hands them to the host as one script. The builder calls
 * append through add and return the script itself, so they chain; nothing reaches the host until
 * QueueFor.
 */
#include "harness/DialogScript.h"

#include "trellis/inspect/Dialogs.h"

namespace harness {

DialogScript& DialogScript::add(std::int32_t kind, WidgetID widget, std::int32_t value, std::wstring text) {
    steps_.push_back({kind, widget, value, std::move(text)});
    return *this;
}

DialogScript& DialogScript::SetText(WidgetID widget, const std::wstring& text) {
    return add(kTrellisDialogSetText, widget, 0, text);
}

DialogScript& DialogScript::Click(WidgetID widget) { return add(kTrellisDialogClick, widget); }

DialogScript& DialogScript::Choose(WidgetID dropDown, std::int32_t index) {
    return add(kTrellisDialogChoose, dropDown, index);
}

// Makes one step per row. The first goes without the "add" text that marks the later ones, so rows
// 2, 5 and 7 become a plain step for 2 and "add" steps for 5 and 7.
DialogScript& DialogScript::SelectRows(WidgetID listBox, std::initializer_list<std::int32_t> rows) {
    bool first = true;
    for (const std::int32_t row : rows) {
        add(kTrellisDialogSelectRows, listBox, row, first ? L"" : L"add");
        first = false;
    }
    return *this;
}

DialogScript& DialogScript::Key(UINT virtualKey) {
    return add(kTrellisDialogKey, kInvalidWidgetID, static_cast<std::int32_t>(virtualKey));
}

DialogScript& DialogScript::OK() { return add(kTrellisDialogOK); }

DialogScript& DialogScript::Cancel() { return add(kTrellisDialogCancel); }

DialogScript& DialogScript::ExpectOpen() { return add(kTrellisDialogExpectOpen); }

void DialogScript::QueueFor(PluginID plugin, std::uint32_t viewID) const {
    std::vector<TrellisDialogAction> actions;
    // The actions only borrow the text held in steps_, so the pointers stay good for the length of
    // the call below.
    for (const Step& step : steps_)
        actions.push_back({step.kind, step.widget, step.value, step.text.c_str()});
    TrellisQueueDialogScript(plugin.Get(), viewID, actions.data(), static_cast<std::int32_t>(actions.size()));
}

std::int32_t PendingDialogScripts() { return TrellisPendingDialogScripts(); }

std::int32_t OpenDialogCount() { return TrellisOpenDialogCount(); }

}  // namespace harness
