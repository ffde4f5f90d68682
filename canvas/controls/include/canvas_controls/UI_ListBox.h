#pragma once

#include "canvas_controls/UI_ListBoxItem.h"
#include "canvas_controls/UI_ScrollView.h"
#include "canvas_nodes/UI_SubView.h"

#include <cstdint>
#include <functional>
#include <list>
#include <set>
#include <string>

namespace zelui::ui {

// A scrolling list of rows, stacked or side by side, with single or multiple
// selection by mouse and keyboard, type-to-select and optional highlight tracking.
class UI_ListBox : public UI_SubView {
public:
    UI_ListBox(bool horizontal, bool useCheckboxes, bool trackHighlight);
    ~UI_ListBox() override;

    // Makes the scroll view; the list takes no rows before.
    virtual void BuildInnerView();
    virtual void RemoveAllItems();
    virtual void LayoutInnerView(const RectF& bounds);
    virtual void DrawBackground(Drawbot& drawbot);
    virtual void DrawFrame(Drawbot& drawbot);
    virtual void SelectItem(UI_ListBoxItem* item, std::uint8_t modifiers, bool select);
    virtual void NotifySelectionChanged();
    virtual void NotifyHighlightChanged();
    virtual void LayoutItems();
    virtual void AttachItem(const CountedRef<UI_ListBoxItem>& item);

    // Rows added while a fill is open take their places at once but are laid
    // out, and the last of them scrolled into sight, once, when the outermost
    // fill closes: a list filled row by row otherwise lays out every row again
    // on each add. Fills nest.
    void BeginFill();
    void EndFill();
    class Fill {
    public:
        explicit Fill(UI_ListBox& list) : list_(list) { list_.BeginFill(); }
        Fill(const Fill&) = delete;
        Fill& operator=(const Fill&) = delete;
        ~Fill() { list_.EndFill(); }

    private:
        UI_ListBox& list_;
    };

    void Draw(Drawbot& drawbot) override;
    bool OnMouseEvent(UI_Node* target, const MouseEvent& event) override;
    bool OnKeyEvent(UI_Node* target, KeyboardEvent& event) override;
    void OnResized(const RectF& bounds) override { LayoutInnerView(bounds); }
    bool RedrawsOnFocusChange(bool) override { return true; }
    bool AcceptsFocus() override { return true; }
    bool TakeTabFocus() override { return TakeFocus(); }

    void AddTextItem(const std::u16string& text);
    void AddItem(const CountedRef<UI_ListBoxItem>& item);
    CountedRef<UI_ListBoxItem> GetItemAt(std::size_t index) const;
    std::size_t GetItemCount() const { return items_.size(); }
    std::set<unsigned> GetSelection() const { return selectedIndices_; }
    void SelectItemAtIndex(std::size_t index, bool exclusive);
    RectF GetContentSize() const;
    void SetChangeHandler(std::function<void()> handler) { selectionChangedHandler = std::move(handler); }

    UI_ScrollView* GetInnerView() const { return innerView_.get(); }
    int GetAnchorIndex() const { return anchorIndex_; }
    float GetRowHeight() const { return rowHeight_; }
    bool IsHorizontal() const { return horizontal_; }
    bool UsesCheckboxes() const { return useCheckboxes_; }
    bool TracksHighlight() const { return trackHighlight_; }

    std::function<void()> selectionChangedHandler;
    std::function<void()> highlightChangedHandler;
    std::function<void(const MouseEvent&)> mouseHandler;
    int selectedColor = 234;
    int highlightColor = 235;
    bool multipleSelection = false;
    bool allowEmptySelection = false;
    bool clickClearsSelection = false;
    bool drawFocusRing = true;
    bool typeToSelect = true;
    bool drawItemBevels = true;
    bool selectOnRelease = false;

private:
    int IndexOf(const UI_ListBoxItem* item) const;
    // Selects the row at `index`, scrolls it into sight and records it.
    void MarkSelected(std::size_t index);
    void ClearAllSelected();
    void ApplyHighlight(UI_ListBoxItem* item, bool on);
    bool StepFromAnchor(int direction);
    bool TypeToSelect(char16_t typed);
    UI_Node* ContentView() const;
    // Places the row just appended after the one before it, and lays out what
    // that changed.
    void PlaceLastItem();
    // Puts the last row after the one before it; answers where it ends.
    float PlaceAfterPrevious(UI_ListBoxItem& item);
    // Gives the row the viewport's size across the list.
    void FitAcross(UI_Node& node, float across) const;

    CountedRef<UI_ScrollView> innerView_;
    std::set<unsigned> selectedIndices_;
    int anchorIndex_ = -1;
    bool horizontal_;
    bool useCheckboxes_;
    bool trackHighlight_;
    float rowHeight_ = 14.0f;
    std::vector<CountedRef<UI_ListBoxItem>> items_;
    // The size across the list that every row was last given, 0 for none.
    float fittedAcross_ = 0;
    // While the list lays its rows out, their resizes do not start it again.
    bool layingOut_ = false;
    int fillDepth_ = 0;
    // The last row added in the open fill, to be scrolled into sight.
    CountedRef<UI_ListBoxItem> filledLast_;
};

}  // namespace zelui::ui
