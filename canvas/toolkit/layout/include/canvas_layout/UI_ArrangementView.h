#pragma once

#include "canvas_core/arrange/Arrangeable.h"
#include "canvas_nodes/UI_SubView.h"

#include <cstdint>
#include <map>
#include <memory>

namespace zelui::ui {

// A windowless view whose children are the members of a box arrangement. A child
// that is itself an arrangement view joins with its own group, so nested views
// form one arrangement tree arranged from the outermost view.
class UI_ArrangementView : public zelcore::arrange::DefaultGroup<zelcore::arrange::DynamicGroup>,
                           public UI_SubView {
public:
    using IArrangeable = zelcore::arrange::IArrangeable;

    UI_ArrangementView();
    ~UI_ArrangementView() override;

    // The members, in child order.
    bool VisitItems(const IArrangeable::ConstVisitor& visitor) const override;
    bool VisitItems(const IArrangeable::Visitor& visitor) override;
    zelcore::arrange::ISeparator* CreateSeparator() override;
    void RemoveSeparators() override;
    // Root coordinates; only a view nested in another arrangement follows them.
    void ContentOrigin(const zelcore::arrange::Point& origin) override;
    void ContentSize(const zelcore::arrange::Size& size) override;

    void SetParentContainer(UI_Container* parent) override;
    void OnNodeNotification(int kind) override;
    void ResizeChildren(float oldWidth, float oldHeight, float newWidth, float newHeight) override;
    void OnChildAdded(UI_Node* child) override;
    void OnChildRemoved(UI_Node* child) override;
    void OnChildrenChanged() override;

    // Group kinds 0 (row) to 5 (automatic); any other number changes nothing.
    void SetArrangementKind(std::int32_t kind);
    void SetHasSeparators(bool hasSeparators);
    bool HasSeparators() const { return hasSeparators_; }
    void SetHorizontalSpacing(float spacing);
    void SetVerticalSpacing(float spacing);
    void SetHorizontalAlignment(int alignment);
    void SetVerticalAlignment(int alignment);

private:
    bool isNestedArrangement() const;
    bool isAttachedLayout();
    void rearrange();
    // The group a member takes part with: a nested view's current group, else its bridge.
    IArrangeable* memberArrangeable(UI_Node* child) const;

    std::map<UI_Node*, std::shared_ptr<IArrangeable>> members_;
    bool hasSeparators_ = false;
};

}  // namespace zelui::ui
