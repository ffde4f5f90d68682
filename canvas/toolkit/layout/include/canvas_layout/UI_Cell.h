#pragma once

#include "canvas_core/RefCountedObject.h"
#include "canvas_nodes/UI_Node.h"

#include <utility>
#include <vector>

namespace zelui::ui {

class UI_GridView;

// One place of a grid: the children whose top-left corner lies in its rectangle,
// each with its offset from the cell's corner.
class UI_Cell : public zelcore::utility::RefCountedObject {
public:
    virtual void CollectChildren(UI_GridView& view);
    // Every child keeps its size and its offset from the cell's corner.
    virtual void PlaceChildren();

    // The size that holds every child at its offset, each grown to its ideal size first.
    std::pair<float, float> MeasureContent(Drawbot& drawbot);

    bool visible = true;
    RectF rect;
    std::vector<CountedRef<UI_Node>> children;
    std::vector<std::pair<float, float>> offsets;
};

}  // namespace zelui::ui
