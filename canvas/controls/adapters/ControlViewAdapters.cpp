/*
 * Carries four boolean states between a live control view and a property list, and creates the two
 * kinds of control view named here. GetPropertyNames, WriteWithOptions and Read repeat the same
 * key strings, so a key changed in one must change in all three. The interactive adapter handles
 * no properties of its own here: it passes the given adapter on as its base and supplies a class
 * name and a factory.
 */
#include "canvas_adapters/AdapterValues.h"
#include "canvas_adapters/BaseAdapters.h"

#include "canvas_controls/UI_ControlView.h"
#include "canvas_controls/UI_InteractiveControlView.h"
#include "canvas_core/proplist/PropList.h"

namespace zelui::ui {

using zelcore::proplist::PropList;

UI_ControlViewAdapter::UI_ControlViewAdapter(UI_NodeAdapterBase* subViewAdapter)
    : UI_NodeAdapterBase(u"zelui::controls::UI_ControlView", subViewAdapter, false) {}

void UI_ControlViewAdapter::GetPropertyNames(UI_Node* node, std::list<std::u16string>& names) {
    CountedRef<UI_Node> held(node);
    AppendPropertyNames(names, {"enabled", "downState", "wantsFocus", "suppressFocusDrawing"});
}

void UI_ControlViewAdapter::WriteWithOptions(UI_Node* node, PropList& list, bool) {
    CountedRef<UI_Node> held(node);
    // The cast gives null for a null node as well as for one of another class, so the return below
    // covers both and leaves the list untouched.
    auto* control = dynamic_cast<UI_ControlView*>(node);
    if (!control) return;
    // Its own state: a control inside a disabled parent is not written as disabled.
    list.SetValue("enabled", (control->GetFlags() & kNodeDisabled) == 0);
    list.SetValue("downState", control->GetDownState());
    list.SetValue("wantsFocus", control->GetWantsFocus());
    list.SetValue("suppressFocusDrawing", control->GetSuppressFocusDrawing());
}

void UI_ControlViewAdapter::Read(UI_Node* node, const PropList& list) {
    CountedRef<UI_Node> held(node);
    auto* control = dynamic_cast<UI_ControlView*>(node);
    if (!control) return;
    // These values stand in for keys the list lacks, so a list without "enabled" leaves the
    // control disabled.
    bool enabled = false;
    bool downState = false;
    bool wantsFocus = false;
    bool suppressFocusDrawing = false;
    list.GetValue("enabled", enabled);
    list.GetValue("downState", downState);
    list.GetValue("wantsFocus", wantsFocus);
    list.GetValue("suppressFocusDrawing", suppressFocusDrawing);
    // The list holds the positive sense and the setter takes the opposite, mirroring the flag test
    // in WriteWithOptions.
    control->SetDisabled(!enabled);
    control->SetDownState(downState);
    control->SetWantsFocus(wantsFocus);
    control->SetSuppressFocusDrawing(suppressFocusDrawing);
}

CountedRef<UI_Node> UI_ControlViewAdapter::Create() { return CountedRef<UI_Node>(new UI_ControlView()); }

UI_InteractiveControlViewAdapter::UI_InteractiveControlViewAdapter(UI_NodeAdapterBase* controlViewAdapter)
    : UI_NodeAdapterBase(u"zelui::controls::UI_InteractiveControlView", controlViewAdapter, false) {}

CountedRef<UI_Node> UI_InteractiveControlViewAdapter::Create() {
    return CountedRef<UI_Node>(new UI_InteractiveControlView());
}

}  // namespace zelui::ui
