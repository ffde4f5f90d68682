#pragma once

#include "canvas_nodes/UI_Node.h"

#include <functional>
#include <map>
#include <string>

namespace zelcore::proplist {
class PropList;
}

namespace adapters_testing {

using zelui::ui::CountedRef;
using zelui::ui::RectF;
using zelui::ui::UI_Node;

// A widget tree made through the registered adapters, which remembers the
// registry name each widget was made under: the archive names the class, and two
// names can make widgets of one C++ class.
class AdaptedTree {
public:
    // Made by the adapter of `className`, placed and shown, and added to `parent`
    // through the parent's adapter (the root when `parent` is null).
    UI_Node* Add(const std::u16string& className, UI_Node* parent, const RectF& bounds);

    template <typename Widget>
    Widget& Add(const std::u16string& className, UI_Node* parent, const RectF& bounds) {
        return dynamic_cast<Widget&>(*Add(className, parent, bounds));
    }

    UI_Node* Root() const { return root_.get(); }
    // Empty for a widget the tree did not make (a part a control builds itself).
    std::u16string ClassOf(const UI_Node* widget) const;
    void Remember(const UI_Node* widget, std::u16string className) { classes_[widget] = std::move(className); }
    void SetRoot(CountedRef<UI_Node> root) { root_ = std::move(root); }

private:
    CountedRef<UI_Node> root_;
    std::map<const UI_Node*, std::u16string> classes_;
};

// How sub views' edge constraints are written: as the adapter writes them, or as
// the six bools the module's own documents hold.
enum class ConstraintForm { kFlagSet, kOlderBools };

// The tree as an archive: "UINodeArchive" 1 and the root's node record, with one
// section per adapter of each widget's chain and the children of every widget
// whose adapter takes children in its first section.
void WriteArchive(zelcore::proplist::PropList& archive, const AdaptedTree& tree,
                  ConstraintForm form = ConstraintForm::kFlagSet);

// A new tree read from an archive: each widget made by its record's adapter, its
// sections read by their adapters, then its children added through its adapter.
// Throws std::runtime_error for a record that names no registered adapter.
void ReadArchive(const zelcore::proplist::PropList& archive, AdaptedTree& tree);

// The widget of a tree whose node name is `name`, searched depth first; null if none.
UI_Node* FindByName(UI_Node* root, const std::string& name);

}  // namespace adapters_testing
