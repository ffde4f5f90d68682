/*
 * Keeps the registry that maps class names to adapters and supplies the default behaviour that
 * concrete adapters override. Constructing an adapter enters it under its class name and
 * destroying it takes it out, so lookups see live adapters only. The property operations do
 * nothing by default, while the child operations work directly on the node once their requirements
 * hold.
 */
#include "canvas_adapters/UI_NodeAdapterBase.h"

#include "canvas_binding/CanvasErrors.h"
#include "canvas_nodes/UI_Node.h"

namespace zelui::ui {

namespace {

// Made at the first registration, so adapters registered while the module's
// statics are constructed find it whatever their order.
NodeAdapterRegistry& registry() {
    static NodeAdapterRegistry adapters;
    return adapters;
}

// Every operation keeps the widget alive for its own length.
using Held = CountedRef<UI_Node>;

}  // namespace

// The registry stores the bare address and owns nothing. A second adapter with the same class name
// replaces the first in the map.
UI_NodeAdapterBase::UI_NodeAdapterBase(std::u16string className, UI_NodeAdapterBase* baseAdapter, bool acceptsChildren)
    : className_(std::move(className)), baseAdapter_(baseAdapter), acceptsChildren_(acceptsChildren) {
    registry()[className_] = this;
}

UI_NodeAdapterBase::~UI_NodeAdapterBase() {
    // An adapter that goes before the registry must not leave its address behind.
    auto found = registry().find(className_);
    // The address is compared because a later adapter may have taken over the name; erasing by
    // name alone would unregister that one.
    if (found != registry().end() && found->second == this) registry().erase(found);
}

void UI_NodeAdapterBase::GetPropertyNames(UI_Node* node, std::list<std::u16string>&) { Held held(node); }

void UI_NodeAdapterBase::Write(UI_Node* node, zelcore::proplist::PropList&) { Held held(node); }

// Drops the option and forwards to Write, so a subclass with no use for the option can override
// Write alone.
void UI_NodeAdapterBase::WriteWithOptions(UI_Node* node, zelcore::proplist::PropList& list, bool) {
    Held held(node);
    Write(node, list);
}

void UI_NodeAdapterBase::Read(UI_Node* node, const zelcore::proplist::PropList&) { Held held(node); }

void UI_NodeAdapterBase::RefreshText(UI_Node* node) { Held held(node); }

bool UI_NodeAdapterBase::Relayout(zelui::drawbot::SupplierInterface*, UI_Node* node, UI_Node* second) {
    Held held(node);
    Held heldSecond(second);
    return false;
}

bool UI_NodeAdapterBase::AcceptsChildren() { return acceptsChildren_; }

void UI_NodeAdapterBase::AddChild(UI_Node* parent, UI_Node* child) {
    Held heldParent(parent);
    Held heldChild(child);
    // AcceptsChildren is virtual, so an override decides here too, not just the flag given at
    // construction. The check comes before the node is touched.
    tolvo::tamsel_canvas::canvas_require(parent && child && AcceptsChildren());
    parent->AddChild(child);
}

void UI_NodeAdapterBase::RemoveChild(UI_Node* parent, UI_Node* child) {
    Held heldParent(parent);
    Held heldChild(child);
    tolvo::tamsel_canvas::canvas_require(parent && child && AcceptsChildren());
    parent->RemoveChild(child);
}

// The reference taken here ends with the call, so the caller must keep the node alive while it
// uses the position.
UI_Container::ChildPosition UI_NodeAdapterBase::ChildrenBegin(UI_Node* node) {
    Held held(node);
    tolvo::tamsel_canvas::canvas_require(node != nullptr);
    return node->Children().begin();
}

UI_Container::ChildPosition UI_NodeAdapterBase::ChildrenEnd(UI_Node* node) {
    Held held(node);
    tolvo::tamsel_canvas::canvas_require(node != nullptr);
    return node->Children().end();
}

std::pair<float, float> UI_NodeAdapterBase::GetDefaultSize() { return {80.0f, 19.0f}; }

void UI_NodeAdapterBase::PostRead(UI_Node* node) { Held held(node); }

void UI_NodeAdapterBase::PostChildren(UI_Node* node, UI_Node* second) {
    Held held(node);
    Held heldSecond(second);
}

// An empty reference means the class cannot be made by name; adapters of concrete widgets override
// this.
CountedRef<UI_Node> UI_NodeAdapterBase::Create() { return {}; }

const NodeAdapterRegistry& GetNodeAdapterRegistry() { return registry(); }

// Answers null for an unknown name, and callers must test for it.
UI_NodeAdapterBase* FindNodeAdapter(const std::u16string& className) {
    auto found = registry().find(className);
    return found == registry().end() ? nullptr : found->second;
}

}  // namespace zelui::ui
