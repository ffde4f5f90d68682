/*
 * Shows rows in columns within a scroll view. The tree keeps the rows, the selection, the column
 * widths and the owner's hooks, while its inner view is the scrolled content that draws the rows,
 * takes their mouse events and carries the disclosure triangles. Both refer to each other and to
 * the scroll view, so all three have to be taken down together. Rows live in several lists at
 * once: the roots, the opened rows in a flat list, the selected ones and those with views. Virtual
 * methods stand beside the hooks, so a derived tree can override a behaviour where an owner would
 * set a function.
 */
#pragma once

#include "canvas_controls/ControlMessages.h"
#include "canvas_controls/MultiColumnTreeRow.h"
#include "canvas_controls/UI_ScrollView.h"
#include "canvas_nodes/InputCapture.h"
#include "canvas_nodes/MessageHandlerList.h"
#include "canvas_nodes/UI_SubView.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace zelui::ui {

// The inner view points to the tree and the tree holds the inner view, so one of the two has to be
// declared ahead of its definition.
class UI_DisclosureTriangleButton;
class UI_MultiColumnTree;
class TreeScrollView;

using TreeRowList = std::vector<TreeRowRef>;

// What a drag callback of the tree was given.
struct TreeDragData {
    IDataObject* data = nullptr;
    DWORD keyState = 0;
    PointT<float> point;
    // A pointer to the caller's value, so a handler answers with the drop effect by writing
    // through it.
    DWORD* effect = nullptr;
};

// A leave comes with a null TreeDragData, so a handler has to look at the kind before it reads the
// data.
enum TreeDragKind : int { kTreeDragEnter = 0, kTreeDragOver = 1, kTreeDragLeave = 2, kTreeDrop = 3 };

// The view of one cell; the owner fills it with views of its own.
class CellView : public UI_SubView {
public:
    explicit CellView(MultiColumnTreeRow* row);
    void Draw(Drawbot& drawbot) override;
    // A plain pointer that does not keep the row alive, so the cell must not be used once its row
    // is gone.
    MultiColumnTreeRow* row;
};

// A scroll view that reveals rows by scrolling vertically only.
class TreeScrollView : public UI_ScrollView {
public:
    explicit TreeScrollView(UI_Node* content) : UI_ScrollView(0, content) {}
    virtual void RevealRowRect(const RectF& rect, bool updateNow);
};

// The content of the tree's scroll view: draws and hit-tests the rows.
class UI_MultiColumnTreeInnerView : public UI_SubView {
public:
    explicit UI_MultiColumnTreeInnerView(UI_MultiColumnTree* tree);
    ~UI_MultiColumnTreeInnerView() override;

    void Draw(Drawbot& drawbot) override;
    bool OnMouseEvent(UI_Node* target, const MouseEvent& event) override;
    virtual bool RequestContextMenu(const PointT<float>& point, UI_Node* node);

    // Gives the row a triangle at `at` unless it has a shown one.
    void EnsureTriangle(MultiColumnTreeRow* row, const PointT<float>& at, Drawbot& drawbot);
    void RemoveTriangle(MultiColumnTreeRow* row);
    // Every triangle goes but the one being toggled, which is only hidden.
    void RemoveTriangles(bool keepToggling);
    UI_DisclosureTriangleButton* TriangleOf(MultiColumnTreeRow* row) const;

    UI_MultiColumnTree* tree;
    // Null until it is set after construction, as the constructor takes only the tree. The scroll
    // view takes its content when it is made, so the inner view has to exist first.
    TreeScrollView* scrollView = nullptr;
    // A triangle reports its change only after turning for 0.2 seconds, driven by its own timer.
    // This counted reference keeps it alive for that time, even if the rows are drawn again and
    // the other triangles are removed; without it the toggle could be lost halfway.
    CountedRef<UI_DisclosureTriangleButton> togglingTriangle;
    bool pressedOnRow = false;
    bool marqueeActive = false;
    RectF marqueeRect;

private:
    // Keeps the handler beside the button it listens to, so both can be let go in one step and
    // neither outlasts the other here.
    struct Triangle {
        CountedRef<UI_DisclosureTriangleButton> button;
        std::shared_ptr<std::function<void(UI_ControlChangedMessage&)>> handler;
    };
    void OnTriangleChanged(MultiColumnTreeRow* row, UI_DisclosureTriangleButton* triangle);
    void Drop(Triangle& triangle);

    // The keys are plain pointers that do not own the rows. An entry has to be removed before its
    // row is freed, or a later row at the same address would find the old triangle.
    std::map<MultiColumnTreeRow*, Triangle> triangles_;
};

// Selects the rows a rectangle dragged over empty space touches, scrolling when it
// reaches past the visible part.
class MarqueeSelectCapture : public InputCapture {
public:
    MarqueeSelectCapture(const MouseEvent& press, UI_MultiColumnTreeInnerView* innerView);
    void OnEnd() override;
    bool OnMouseEvent(const MouseEvent& event) override;
    // Answers true without choosing a cursor, so the marquee leaves the pointer's shape alone
    // wherever it is dragged.
    bool AdjustCursor(const PointT<float>&, std::uint8_t) override { return true; }
    virtual UI_MultiColumnTreeInnerView* GetInnerView();
};

// Rows in one or more columns that open to show their children or a detail view,
// selected by clicks, keys, typing and a marquee; the owner supplies what the
// tree cannot know through hooks.
class UI_MultiColumnTree : public UI_SubView {
public:
    // The one height for the tree's rows; it has no setter, so another height needs another tree.
    explicit UI_MultiColumnTree(float rowHeight);
    ~UI_MultiColumnTree() override;

    virtual void BuildInnerView();
    virtual void RemoveAllRows();
    virtual void SetWantsFocus(bool wants) { wantsFocus = wants; }
    virtual void LayoutChildren(const RectF& bounds);
    virtual void DrawBackground(Drawbot& drawbot);
    virtual void DrawFrame(Drawbot& drawbot);
    virtual int DrawCell(Drawbot& drawbot, MultiColumnTreeRow* row, unsigned column, float x, float y, float width,
                         float height);
    virtual bool DrawCustomBackground(Drawbot& drawbot, float x, float y, float width, float height);
    virtual void UpdateContentSize();
    virtual void NotifyRowViewsChanged(MultiColumnTreeRow* row);
    // `previous` has to be a copy taken before the selection changes, since a reference to
    // selectedRows_ would show the new rows instead.
    virtual void NotifySelectionChanged(const TreeRowList& previous);
    virtual void NotifyRowDoubleClicked(MultiColumnTreeRow* row, const PointT<float>& point, std::uint8_t modifiers);
    virtual bool ShowContextMenu(MultiColumnTreeRow* row, const PointT<float>& point, UI_Node* node);
    virtual void BeginDrag(const MouseEvent& event);
    virtual bool HandleDragAndDrop(int kind, const TreeDragData* data);
    virtual void NotifyCellVisited(MultiColumnTreeRow* row, unsigned column, const RectF& cell);

    void Draw(Drawbot& drawbot) override;
    bool OnMouseEvent(UI_Node* target, const MouseEvent& event) override;
    bool OnKeyEvent(UI_Node* target, KeyboardEvent& event) override;
    bool RedrawsOnFocusChange(bool) override { return true; }
    // Both conditions count: a tree refuses focus by default, because wantsFocus starts false, and
    // a disabled one refuses it whatever the flag says.
    bool AcceptsFocus() override { return wantsFocus && !IsDisabled(); }
    bool TakeTabFocus() override { return TakeFocus(); }
    // Without a dragDropHandler the tree takes no drops at all, so setting or clearing that hook
    // is what turns dropping on or off.
    bool AcceptsDrops() override { return static_cast<bool>(dragDropHandler); }
    bool OnDragEnter(IDataObject* data, DWORD keyState, const PointT<float>& point, DWORD* effect) override;
    bool OnDragOver(IDataObject* data, DWORD keyState, const PointT<float>& point, DWORD* effect) override;
    void OnDragLeave() override { HandleDragAndDrop(kTreeDragLeave, nullptr); }
    bool OnDrop(IDataObject* data, DWORD keyState, const PointT<float>& point, DWORD* effect) override;
    void OnResized(const RectF& bounds) override { LayoutChildren(bounds); }

    // Building the rows: the owner links them, then rebuilds and sizes the content.
    void AddRootRow(const TreeRowRef& row);
    void AddChildRow(const TreeRowRef& parent, const TreeRowRef& row);
    void SetColumns(const std::vector<float>& widths);

    bool IsSelected(const MultiColumnTreeRow* row) const;
    void SelectRow(MultiColumnTreeRow* row, bool exclusive, bool silent);
    void DeselectRow(MultiColumnTreeRow* row, bool clearAll, bool silent);
    void DeselectAll(bool silent);
    void OpenRow(MultiColumnTreeRow* row);
    void CloseRow(MultiColumnTreeRow* row);
    void RevealRow(MultiColumnTreeRow* row);
    MultiColumnTreeRow* PreviousOpenedRow(const MultiColumnTreeRow* row) const;
    MultiColumnTreeRow* NextOpenedRow(const MultiColumnTreeRow* row) const;
    void RebuildOpenedRows();
    void SortOpenSubtree(MultiColumnTreeRow* row);
    std::u16string GetRowText(MultiColumnTreeRow* row, unsigned column);
    void ClickRow(MultiColumnTreeRow* row, std::uint8_t modifiers);
    void ReleaseRow(MultiColumnTreeRow* row, std::uint8_t modifiers);
    // The position in `openedRows`, or -1.
    int OpenedIndexOf(const MultiColumnTreeRow* row) const;

    TreeScrollView* GetScrollView() const { return scrollView_; }
    UI_MultiColumnTreeInnerView* GetInnerView() const { return innerView_.get(); }
    float GetRowHeight() const { return rowHeight_; }
    const TreeRowList& RootRows() const { return rootRows_; }
    // Returned by reference, like the other row lists. Selecting or deselecting inside a loop over
    // it can invalidate the loop's iterators, so copy the list first when the loop changes the
    // selection.
    const TreeRowList& SelectedRows() const { return selectedRows_; }
    const TreeRowList& OpenedRows() const { return openedRows_; }
    const TreeRowList& RowsWithViews() const { return rowsWithViews_; }
    // Replaces the whole list. It is taken by value and moved in, so a caller that no longer needs
    // its own list can move it here and avoid a copy.
    void SetRowsWithViews(TreeRowList rows) { rowsWithViews_ = std::move(rows); }
    const std::vector<float>& ColumnWidths() const { return columnWidths_; }
    unsigned ColumnCount() const { return columnCount_; }
    bool PendingRangeReset() const { return pendingRangeReset_; }

    // A std::function hook has room for one receiver, and setting it again replaces the first,
    // while the MessageHandlerList members take several. Calling an empty std::function throws
    // std::bad_function_call, so code that uses a hook has to test it first.
    std::function<bool(MultiColumnTreeRow*, MultiColumnTreeRow*)> compareRows;
    std::function<std::u16string(MultiColumnTreeRow*, unsigned)> getRowText;
    MessageHandlerList<void(const TreeRowList&)> selectionChangedHandlers;
    MessageHandlerList<void(MultiColumnTreeRow*, PointT<float>, std::uint8_t)> rowDoubleClickHandlers;
    std::function<bool(MultiColumnTreeRow*, PointT<float>, UI_Node*)> contextMenuHandler;
    std::function<int(Drawbot&, MultiColumnTreeRow*, unsigned, float, float, float, float)> drawCellHandler;
    std::function<bool(Drawbot&, float, float, float, float)> drawBackgroundHandler;
    MessageHandlerList<void(MultiColumnTreeRow*)> rowViewsChangedHandlers;
    std::function<void(const MouseEvent&)> beginDragHandler;
    std::function<bool(int, const TreeDragData*)> dragDropHandler;
    std::function<void(MultiColumnTreeRow*, unsigned, const RectF&)> cellVisitedHandler;
    std::function<void(MultiColumnTreeRow*, bool)> rowOpenedHandler;

    // These options are plain fields: changing one while the tree is shown requests no redraw or
    // layout by itself.
    bool selectable = true;
    bool multipleSelection = false;
    bool allowEmptySelection = true;
    bool clickClearsSelection = true;
    bool typeToSelect = true;
    bool dragFeedback = false;
    bool drawFocusRing = true;
    bool wantsFocus = false;
    bool indentRoots = true;
    bool drawRowDividers = true;
    bool drawColumnDividers = false;

private:
    bool StepVertically(MultiColumnTreeRow* current, bool down, bool shift);
    bool HandleArrow(KeyboardEvent& event);
    bool TypeToSelect(char16_t typed);
    void ExtendRangeTo(int anchor, int first, int clicked, bool clickedSelected);

    // Not a counted reference, unlike innerView_, so something else has to keep the scroll view
    // alive. It is null at first, and GetScrollView hands out that null unchanged.
    TreeScrollView* scrollView_ = nullptr;
    CountedRef<UI_MultiColumnTreeInnerView> innerView_;
    // Starts in step with columnWidths_, one column of 70 units. The count and the widths describe
    // the same columns, so they have to change together; a count above the number of widths would
    // read past the end of the vector.
    unsigned columnCount_ = 1;
    float rowHeight_;
    std::vector<float> columnWidths_{70.0f};
    bool pendingRangeReset_ = false;
    TreeRowList rootRows_, selectedRows_, openedRows_, rowsWithViews_;
};

}  // namespace zelui::ui
