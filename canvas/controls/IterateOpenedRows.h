#pragma once

#include "canvas_controls/UI_MultiColumnTree.h"

#include <vector>

namespace zelui::ui {

enum WalkMode : int { kWalkDraw = 0, kWalkFindRow = 1, kWalkCollectRows = 2 };

// One walk over a tree's opened rows, laying out their cells as it goes: it draws
// (and keeps the rows' views in step), finds the row at a point, or collects the
// rows a rectangle touches. Only rows in sight are visited; the walk stops after
// the last of them. It runs from the constructor.
class IterateOpenedRows {
public:
    static void Draw(UI_MultiColumnTree& tree, Drawbot& drawbot);
    static MultiColumnTreeRow* FindRow(UI_MultiColumnTree& tree, const PointT<float>& point);
    static TreeRowList CollectRows(UI_MultiColumnTree& tree, const RectF& rect);

    virtual ~IterateOpenedRows() = default;

private:
    IterateOpenedRows(int mode, UI_MultiColumnTree& tree, Drawbot* drawbot, const PointT<float>& point,
                      const RectF& rect);
    void Run();
    void AdvanceIndent(MultiColumnTreeRow* row, MultiColumnTreeRow* next);
    void FillSelectedRow();
    void DrawColumnDivider(bool atLeft);
    void DrawRowDivider();
    void DrawLastDivider();
    bool VisitCell();
    void SyncRowViews(const TreeRowList& drawn);
    void CreateRowViews(MultiColumnTreeRow* row);
    void RemoveRowViews(MultiColumnTreeRow* row);
    void FillChildRow();
    void StrokeLine(const PointT<float>& from, const PointT<float>& to, int colorId);

    int mode_;
    UI_MultiColumnTree& tree_;
    UI_MultiColumnTreeInnerView* innerView_;
    Drawbot* drawbot_;
    PointT<float> point_;
    RectF rect_;
    TreeRowList result_;
    MultiColumnTreeRow* found_ = nullptr;
    RectF visible_;
    float indent_ = 0;
    std::vector<MultiColumnTreeRow*> indentStack_;
    RectF cell_;
    unsigned column_ = 0;
    MultiColumnTreeRow* row_ = nullptr;
    float x_ = 0, y_ = 0;
};

}  // namespace zelui::ui
