/*
 * Lets the tab well, splitter, tab view and multi-column tree be created, written to a PropList
 * and read back through adapters. The splitter, tab view and tree adapters give their base a
 * factory and the keys they list, and supply typed write and read steps for those keys. The
 * splitter's adapter also maps generic child calls onto two view slots.
 */
#include "canvas_adapters/ContainerViewAdapters.h"

#include "canvas_controls/UI_TabWell.h"
#include "canvas_core/proplist/PropList.h"

namespace zelui::ui {

using zelcore::proplist::PropList;

namespace {

// Bounds are set only once the splitter is held: a view set up inside its own
// making would be released with the first reference it hands out.
CountedRef<UI_Node> makeSplitter() {
    CountedRef<UI_SplitterView> splitter(new UI_SplitterView(0.5f, 6.0f));
    splitter->SetBounds({0, 0, 100, 100});
    // The returned reference takes its own count before the local one is released, so the splitter
    // outlives this function.
    return CountedRef<UI_Node>(splitter.get());
}

CountedRef<UI_Node> makeMultiColumnTree() {
    CountedRef<UI_MultiColumnTree> tree(new UI_MultiColumnTree(18.0f));
    // Waits until the tree is held, for the same reason as the splitter's bounds.
    tree->BuildInnerView();
    return CountedRef<UI_Node>(tree.get());
}

}  // namespace

UI_TabWellAdapter::UI_TabWellAdapter(UI_NodeAdapterBase* subViewAdapter)
    : UI_NodeAdapterBase(u"zelui::controls::UI_TabWell", subViewAdapter, false) {}

CountedRef<UI_Node> UI_TabWellAdapter::Create() { return CountedRef<UI_Node>(new UI_TabWell(nullptr, true)); }

UI_SplitterViewAdapter::UI_SplitterViewAdapter(UI_NodeAdapterBase* subViewAdapter)
    : WidgetAdapter(u"zelui::controls::UI_SplitterView", subViewAdapter, true, kStandardWidgetSize, makeSplitter,
                    {"splitHorizontal"}) {}

void UI_SplitterViewAdapter::WriteWidget(UI_SplitterView& splitter, PropList& list, bool) {
    list.SetValue("splitHorizontal", splitter.IsSplitHorizontal());
}

void UI_SplitterViewAdapter::ReadWidget(UI_SplitterView& splitter, const PropList& list) {
    // The local starts false, so a list that gives nothing sets the splitter to false instead of
    // keeping its present direction.
    bool sideBySide = false;
    list.GetValue("splitHorizontal", sideBySide);
    splitter.SetSplitHorizontal(sideBySide);
}

// Fills the first slot if it is empty, otherwise sets the second. With A and B in place, adding C
// sets the second slot again; once A is removed, the next child becomes the first view.
void UI_SplitterViewAdapter::AddChild(UI_Node* parent, UI_Node* child) {
    CountedRef<UI_Node> heldParent(parent), heldChild(child);
    auto* splitter = dynamic_cast<UI_SplitterView*>(parent);
    if (!splitter || !child) return;
    if (!splitter->GetFirstView())
        splitter->SetFirstView(child);
    else
        splitter->SetSecondView(child);
}

// Clears the slot that holds the child; a child in neither slot goes to the splitter's own
// RemoveChild. The held references keep both nodes alive while a slot lets go.
void UI_SplitterViewAdapter::RemoveChild(UI_Node* parent, UI_Node* child) {
    CountedRef<UI_Node> heldParent(parent), heldChild(child);
    auto* splitter = dynamic_cast<UI_SplitterView*>(parent);
    if (!splitter || !child) return;
    if (splitter->GetFirstView().get() == child)
        splitter->SetFirstView(nullptr);
    else if (splitter->GetSecondView().get() == child)
        splitter->SetSecondView(nullptr);
    else
        splitter->RemoveChild(child);
}

UI_TabViewAdapter::UI_TabViewAdapter(UI_NodeAdapterBase* subViewAdapter)
    : WidgetAdapter(u"zelui::controls::UI_TabView", subViewAdapter, true, {100.0f, 100.0f}, MakeWidget<UI_TabView>,
                    {"name"}) {}

void UI_TabViewAdapter::WriteWidget(UI_TabView& page, PropList& list, bool) {
    // Copied unit by unit, here and in ReadWidget, with no change of encoding.
    list.SetValue("name", std::wstring(page.title.begin(), page.title.end()));
}

void UI_TabViewAdapter::ReadWidget(UI_TabView& page, const PropList& list) {
    std::wstring title;
    list.GetValue("name", title);
    page.title.assign(title.begin(), title.end());
}

UI_MultiColumnTreeAdapter::UI_MultiColumnTreeAdapter(UI_NodeAdapterBase* subViewAdapter)
    : WidgetAdapter(u"zelui::controls::UI_MultiColumnTree", subViewAdapter, false, {100.0f, 200.0f},
                    makeMultiColumnTree, {"wantsFocus"}) {}

void UI_MultiColumnTreeAdapter::WriteWidget(UI_MultiColumnTree& tree, PropList& list, bool) {
    list.SetValue("wantsFocus", tree.wantsFocus);
}

void UI_MultiColumnTreeAdapter::ReadWidget(UI_MultiColumnTree& tree, const PropList& list) {
    bool wantsFocus = false;
    list.GetValue("wantsFocus", wantsFocus);
    tree.SetWantsFocus(wantsFocus);
}

}  // namespace zelui::ui
