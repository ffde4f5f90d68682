/*
 * Keeps the links of the widget tree in both directions. A panel holds a counted reference to each
 * child's boss, while a child's pointer to its parent is uncounted, so the two never keep each
 * other alive. AddWidget and RemoveWidget change both sides together, and the searches go down
 * through the child lists or up through the parent pointers.
 */
#include "WidgetTree.h"

#include "lintel/InterfacePtr.h"
#include "trellis/IControlView.h"

namespace trellis {
namespace {

// The boss a widget's interface lives in, so that two interfaces of one widget
// compare equal.
ITSUnknown* bossOf(ITSUnknown* widget) {
    ITSUnknown* boss = widget->QueryInterface(kBossIID);
    if (boss) boss->Release();  // the caller holds the widget, which holds its boss
    return boss;
}

void setParent(ITSUnknown* widget, ITSUnknown* parent) {
    if (const InterfacePtr<IWidgetParent> place(widget, IWidgetParent::kDefaultIID); place)
        place->SetParent(parent);
}

}  // namespace
}  // namespace trellis

using trellis::bossOf;
using trellis::setParent;

// A child may outlive the panel if others hold it, so its uncounted parent pointer is cleared
// before the panel lets go.
CPanelControlData::~CPanelControlData() {
    for (ITSUnknown* child : children_) {
        setParent(child, nullptr);
        child->Release();
    }
}

ITSUnknown* CPanelControlData::GetWidget(std::int32_t index) const {
    return index >= 0 && index < Length() ? children_[static_cast<std::size_t>(index)] : nullptr;
}

std::int32_t CPanelControlData::GetIndex(ITSUnknown* widget) const {
    if (!widget) return -1;
    // The list stores bosses, so any interface of a child finds its index once reduced to its
    // boss.
    ITSUnknown* boss = bossOf(widget);
    for (std::int32_t i = 0; i < Length(); ++i)
        if (children_[static_cast<std::size_t>(i)] == boss) return i;
    return -1;
}

// A widget with a parent already, or one above this panel, would make the tree
// a graph whose bosses keep each other alive.
bool16 CPanelControlData::AddWidget(ITSUnknown* widget) {
    if (!widget) return kFalse;
    ITSUnknown* boss = bossOf(widget);
    const InterfacePtr<IWidgetParent> place(boss, IWidgetParent::kDefaultIID);
    // This also refuses a duplicate, since a widget already in a panel has a parent.
    if (!place || place->GetParent()) return kFalse;
    // The climb starts at this panel itself, so a panel can't become its own child either.
    for (ITSUnknown* above = Boss(); above;) {
        if (bossOf(above) == boss) return kFalse;
        const InterfacePtr<IWidgetParent> abovePlace(above, IWidgetParent::kDefaultIID);
        above = abovePlace ? abovePlace->GetParent() : nullptr;
    }
    boss->AddRef();
    children_.push_back(boss);
    place->SetParent(bossOf(Boss()));
    return kTrue;
}

void CPanelControlData::RemoveWidget(std::int32_t index) {
    ITSUnknown* child = GetWidget(index);
    if (!child) return;
    // Erasing drops only the pointer; the panel's count lasts until the Release below, which comes
    // last because it may destroy the child.
    children_.erase(children_.begin() + index);
    setParent(child, nullptr);
    child->Release();
}

// Searches depth first: a child's whole branch is tried before its next sibling. Each level takes
// one from `depth`, so 1 looks at direct children only and 2 at their children too. The result is
// not counted.
ITSUnknown* CPanelControlData::FindWidget(WidgetID widget, std::int32_t depth) const {
    if (widget == kInvalidWidgetID || depth < 1) return nullptr;
    for (ITSUnknown* child : children_) {
        const InterfacePtr<IControlView> view(child, IControlView::kDefaultIID);
        if (view && view->GetWidgetID() == widget) return child;
        const InterfacePtr<IPanelControlData> below(child, IPanelControlData::kDefaultIID);
        if (!below) continue;
        if (ITSUnknown* found = below->FindWidget(widget, depth - 1)) return found;
    }
    return nullptr;
}

void CPanelControlData::ReadWrite(ITSStream*, ImplementationID) {}

namespace trellis {

// Starts at the parent, so the widget's own interfaces never answer; the nearest one above wins.
// The caller owns the count on the answer.
ITSUnknown* WidgetParent::QueryParentFor(TSIID iid) const {
    for (ITSUnknown* above = parent_; above;) {
        if (ITSUnknown* answer = above->QueryInterface(iid)) return answer;
        const InterfacePtr<IWidgetParent> place(above, IWidgetParent::kDefaultIID);
        above = place ? place->GetParent() : nullptr;
    }
    return nullptr;
}

}  // namespace trellis
