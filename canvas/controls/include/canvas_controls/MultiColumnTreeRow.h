#pragma once

#include "canvas_core/RefCountedObject.h"
#include "canvas_nodes/CountedRef.h"
#include "canvas_nodes/RectT.h"

#include <list>
#include <map>

namespace zelui::ui {

class CellView;
class UI_SubView;

// One row of a multi-column tree. The owner builds rows and links them; the tree
// fills in the cell rectangles and views while it draws.
struct MultiColumnTreeRow : zelcore::utility::RefCountedObject {
    MultiColumnTreeRow();
    ~MultiColumnTreeRow() override;

    bool CanOpen() const { return !children.empty() || hasDetailView; }

    std::list<CountedRef<MultiColumnTreeRow>> children;
    // Plain: a counted parent would keep every row of a tree alive through its children.
    MultiColumnTreeRow* parent = nullptr;
    bool open = false;
    bool hasDetailView = false;
    float detailHeight = 0;
    std::map<unsigned, zelcore::geom::RectF> cellRects;
    std::map<unsigned, CountedRef<CellView>> cellViews;
    CountedRef<UI_SubView> detailView;
};

using TreeRowRef = CountedRef<MultiColumnTreeRow>;

}  // namespace zelui::ui
