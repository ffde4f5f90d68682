#pragma once

#include "canvas_controls/UI_Divider.h"
#include "canvas_core/arrange/Arrangeable.h"
#include "canvas_core/RefCountedObject.h"
#include "canvas_nodes/UI_Node.h"

// The members an arrangement view hands its group: ordinary nodes through a
// bridge, and the dividers the group places between them.
namespace zelui::ui::arrangement_members {

// Gives the node the arranged rectangle: whole units, then from root coordinates
// into its parent's. A node without a parent, or a negative rectangle, stays put.
void placeInRoot(UI_Node& node, const zelcore::arrange::Rect& rect);

class ArrangeableNodeBridge : public zelcore::utility::RefCountedObject,
                              public zelcore::arrange::Single {
public:
    explicit ArrangeableNodeBridge(UI_Node* node) : node_(node) {}

    // Measures the node again when it changed since it was last placed.
    void Prepare() override;
    bool StretchesHorizontally() const override;
    bool StretchesVertically() const override;
    float Width() const override { return shown_ ? naturalWidth_ : 0.0f; }
    float Height() const override { return shown_ ? naturalHeight_ : 0.0f; }
    zelcore::arrange::Size Place(const zelcore::arrange::Rect& rect) override;

    UI_Node* node() const { return node_.get(); }
    float naturalWidth() const { return naturalWidth_; }
    float naturalHeight() const { return naturalHeight_; }

private:
    bool needsRefresh() const;

    CountedRef<UI_Node> node_;
    bool shown_ = false;
    float naturalWidth_ = -1, naturalHeight_ = -1;
    bool stretchesHorizontally_ = false, stretchesVertically_ = false;
    float placedWidth_ = -1, placedHeight_ = -1;
};

class UI_ArrangeableSeparator : public UI_Divider, public zelcore::arrange::ISeparator {
public:
    // Orientation 1 lies between the items of a column: a horizontal line.
    void Place(int orientation, const zelcore::arrange::Rect& rect) override;
};

}  // namespace zelui::ui::arrangement_members
