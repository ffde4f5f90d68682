/*
 * Makes widget trees through the registered adapters and turns them into nested property lists and
 * back. Writing follows a widget's chain from its own adapter to the last base, one numbered
 * section each, then recurses into the children; reading makes the widget, applies the sections in
 * stored order and then adds the children. Both directions depend on the tree's map from widget to
 * registry name, which must hold a widget before its record can be written.
 */
#include "testing/ArchiveWalk.h"

#include "canvas_adapters/BaseAdapters.h"
#include "canvas_core/proplist/PropList.h"

#include <stdexcept>

namespace adapters_testing {

using zelcore::proplist::PropList;
using zelui::ui::FindNodeAdapter;
using zelui::ui::UI_NodeAdapterBase;

namespace {

UI_NodeAdapterBase& adapterNamed(const std::u16string& className) {
    UI_NodeAdapterBase* adapter = FindNodeAdapter(className);
    if (!adapter) throw std::runtime_error("no adapter for " + std::string(className.begin(), className.end()));
    return *adapter;
}

// Each code unit is converted by itself, without joining surrogate pairs, so fromWide gives back
// exactly what wide was given.
std::wstring wide(const std::u16string& text) { return {text.begin(), text.end()}; }
std::u16string fromWide(const std::wstring& text) { return {text.begin(), text.end()}; }

void writeRecord(PropList& record, UI_Node* widget, const AdaptedTree& tree, ConstraintForm form) {
    const std::u16string className = tree.ClassOf(widget);
    // A widget the tree has no name for would be looked up under an empty name, so the child loop
    // below tests for that before it recurses.
    UI_NodeAdapterBase& own = adapterNamed(className);
    record.SetValue("adapter", wide(className));
    PropList* sections = record.GetOrAddPropList("sections");
    unsigned long count = 0;
    // Section 0 belongs to the widget's own adapter and higher numbers to its bases: a chain of
    // three gives section-0 to section-2 and a count of 3.
    for (UI_NodeAdapterBase* adapter = &own; adapter; adapter = adapter->GetBaseAdapter(), ++count) {
        PropList* section = sections->GetOrAddPropList("section-" + std::to_string(count));
        section->SetValue("sectionName", wide(adapter->GetAdapterClassName()));
        // Only the sub view's section differs between the two forms.
        if (form == ConstraintForm::kOlderBools && adapter->GetAdapterClassName() == u"zelui::ui::UI_SubView")
            zelui::ui::UI_SubViewAdapter::WriteWithOlderConstraints(widget, *section);
        else
            adapter->WriteWithOptions(widget, *section, true);
    }
    sections->SetValue("count", count);
    // A widget whose adapter takes no children gets no children list at all, which readRecord
    // accepts as having none.
    if (!own.AcceptsChildren()) return;
    PropList* children = sections->GetOrAddPropList("section-0")->GetOrAddPropList("children");
    unsigned long childCount = 0;
    for (auto child = own.ChildrenBegin(widget); child != own.ChildrenEnd(widget); ++child) {
        // Parts a widget builds for itself are made again with it, not archived.
        if (tree.ClassOf(child->get()).empty()) continue;
        // The number rises only for archived children, so skipped parts leave no gap: with the
        // second of three skipped, the records are child-0 and child-1.
        writeRecord(*children->GetOrAddPropList("child-" + std::to_string(childCount++)), child->get(), tree,
                    form);
    }
    children->SetValue("count", childCount);
}

// For lists a record cannot do without; the optional children list is asked for with GetPropList
// instead.
const PropList& nested(const PropList& list, const std::string& key) {
    const PropList* found = list.GetPropList(key);
    if (!found) throw std::runtime_error("archive record without " + key);
    return *found;
}

CountedRef<UI_Node> readRecord(const PropList& record, AdaptedTree& tree) {
    std::wstring className;
    if (!record.GetValue("adapter", className)) throw std::runtime_error("archive record without an adapter");
    UI_NodeAdapterBase& own = adapterNamed(fromWide(className));
    CountedRef<UI_Node> widget = own.Create();
    if (!widget) throw std::runtime_error("the adapter makes no widget");
    // Records the name so that the tree just read can itself be written again.
    tree.Remember(widget.get(), own.GetAdapterClassName());

    const PropList& sections = nested(record, "sections");
    unsigned long count = 0;
    sections.GetValue("count", count);
    for (unsigned long i = 0; i < count; ++i) {
        const PropList& section = nested(sections, "section-" + std::to_string(i));
        std::wstring sectionName;
        section.GetValue("sectionName", sectionName);
        // The adapter is found by the section's stored name, not by walking the chain, so the
        // archive's own order decides which section is applied first.
        adapterNamed(fromWide(sectionName)).Read(widget.get(), section);
    }
    own.PostRead(widget.get());

    // With a count of 0 there is no section-0 to look in, and nested would throw for it.
    if (const PropList* children = count ? nested(sections, "section-0").GetPropList("children") : nullptr) {
        unsigned long childCount = 0;
        children->GetValue("count", childCount);
        for (unsigned long i = 0; i < childCount; ++i) {
            CountedRef<UI_Node> child = readRecord(nested(*children, "child-" + std::to_string(i)), tree);
            // The child already has its own descendants here, because readRecord finishes a whole
            // subtree before it returns.
            own.AddChild(widget.get(), child.get());
        }
    }
    own.PostChildren(widget.get(), nullptr);
    return widget;
}

}  // namespace

UI_Node* AdaptedTree::Add(const std::u16string& className, UI_Node* parent, const RectF& bounds) {
    CountedRef<UI_Node> widget = adapterNamed(className).Create();
    if (!widget) throw std::runtime_error("the adapter makes no widget");
    widget->SetBounds(bounds);
    widget->SetVisible(true);
    classes_[widget.get()] = className;
    // The parent's adapter is found by its recorded name, so the parent must belong to this tree.
    // A null parent replaces any earlier root.
    if (parent)
        adapterNamed(ClassOf(parent)).AddChild(parent, widget.get());
    else
        root_ = widget;
    return widget.get();
}

std::u16string AdaptedTree::ClassOf(const UI_Node* widget) const {
    auto found = classes_.find(widget);
    return found == classes_.end() ? std::u16string() : found->second;
}

void WriteArchive(PropList& archive, const AdaptedTree& tree, ConstraintForm form) {
    archive.SetValue("UINodeArchive", 1ul);
    writeRecord(*archive.GetOrAddPropList("root"), tree.Root(), tree, form);
}

void ReadArchive(const PropList& archive, AdaptedTree& tree) {
    // The root is set only once the whole record has been read, so a throw leaves the tree's
    // former root in place.
    CountedRef<UI_Node> root = readRecord(nested(archive, "root"), tree);
    tree.SetRoot(root);
}

UI_Node* FindByName(UI_Node* root, const std::string& name) {
    if (!root) return nullptr;
    // A node is tested before its children, and children in order, so the first match wins when
    // names repeat.
    if (root->GetName() == name) return root;
    for (int i = 0; i < root->ChildCount(); ++i)
        if (UI_Node* found = FindByName(root->GetChild(i).get(), name)) return found;
    return nullptr;
}

}  // namespace adapters_testing
