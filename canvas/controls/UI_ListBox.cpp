/*
 * Keeps a column or row of items in a scroll view and manages their layout, selection, highlight
 * and keyboard use. BuildInnerView has to run first, because adding items does nothing without the
 * scroll view. Items report clicks, highlights and resizes through callbacks set in AttachItem;
 * clicks and keys all end in SelectItem, which updates the items, the set of selected indices and
 * the anchor from which ranges and key steps start. Layout places items end to end and stretches
 * them across the viewport, while layingOut_ stops the resizes this causes from starting another
 * layout. Many items are best added between BeginFill and EndFill, which lay them out once.
 */
#include "canvas_controls/UI_ListBox.h"

#include "ListKeys.h"
#include "canvas_controls/TextLayout.h"
#include "canvas_controls/ThemedPrimitives.h"
#include "canvas_controls/UI_StaticText.h"
#include "canvas_drawbot/OSSupplier.h"
#include "canvas_drawbot/SharedPImpl.h"
#include "canvas_theme/Theme.h"

#include <cmath>

namespace zelui::ui {

namespace {

constexpr float kFontSize = 11.0f;

// The rows' height from the theme's font, measured with a supplier of its own so
// that no window needs to exist yet.
float rowHeightFromThemeFont() {
    zelui::utility::SharedPImpl<zelui::drawbot::SupplierInterface> supplier(zelui::drawbot::CreateOSSupplier());
    zelui::drawbot::FontP font(*supplier, ThemeGetString(0).c_str(), nullptr, kFontSize);
    // Rounds to whole units with one to spare: an ascent and descent of 13.1 together give
    // floor(14.1) + 1, which is 15.
    return std::floor(font->GetAscent() + font->GetDescent() + 1.0f) + 1.0f;
}

}  // namespace

UI_ListBox::UI_ListBox(bool horizontal, bool useCheckboxes, bool trackHighlight)
    : horizontal_(horizontal), useCheckboxes_(useCheckboxes), trackHighlight_(trackHighlight) {
    SetName("UI_ListBox");
}

namespace {

// Rows held elsewhere must not call into a list box that let them go.
void detachItem(UI_ListBoxItem& item) {
    item.clickHandler = nullptr;
    item.highlightHandler = nullptr;
    item.resizedHandler = nullptr;
    item.mouseHandler = nullptr;
}

// Raises the list's laying-out flag for its own life and puts back what it found.
class LayingOut {
public:
    explicit LayingOut(bool& flag) : flag_(flag), was_(flag) { flag = true; }
    LayingOut(const LayingOut&) = delete;
    LayingOut& operator=(const LayingOut&) = delete;
    // Putting back the old value, not false, lets scopes nest: an inner one leaves the flag raised
    // for the outer one.
    ~LayingOut() { flag_ = was_; }

private:
    bool& flag_;
    bool was_;
};

}  // namespace

UI_ListBox::~UI_ListBox() {
    // The callbacks hold a raw pointer to this list, and items may outlive it through other
    // references.
    for (const auto& item : items_) detachItem(*item);
}

UI_Node* UI_ListBox::ContentView() const { return innerView_ ? innerView_->GetContentView() : nullptr; }

void UI_ListBox::BuildInnerView() {
    rowHeight_ = rowHeightFromThemeFont();
    innerView_ = CountedRef<UI_ScrollView>(
        new UI_ScrollView(horizontal_ ? kScrollNoVerticalBar : kScrollNoHorizontalBar, nullptr));
    innerView_->SetVisible(true);
    AddChild(innerView_.get());
    LayoutInnerView(GetBounds(false));
    innerView_->SetContentRect({0, 0, 10, 10});
    Invalidate(nullptr);
}

void UI_ListBox::AddTextItem(const std::u16string& text) {
    if (!innerView_) return;
    CountedRef<UI_ListBoxItem> item(new UI_ListBoxItem(useCheckboxes_));
    // The size across the list is only a start; layout stretches it to the viewport.
    item->SetBounds({0, 0, horizontal_ ? 200.0f : 10.0f, rowHeight_});
    item->SetText(text);
    AddItem(item);
}

void UI_ListBox::AddItem(const CountedRef<UI_ListBoxItem>& item) {
    if (!innerView_ || !item) return;
    // Must come before AttachItem, which recognises an appended item by finding it last in items_.
    items_.push_back(item);
    AttachItem(item);
}

void UI_ListBox::AttachItem(const CountedRef<UI_ListBoxItem>& item) {
    item->clickHandler = [this](UI_ListBoxItem* row, std::uint8_t modifiers, bool select) {
        SelectItem(row, modifiers, select);
    };
    if (trackHighlight_)
        item->highlightHandler = [this](UI_ListBoxItem* row, bool on) { ApplyHighlight(row, on); };
    item->resizedHandler = [this](UI_ListBoxItem*, const RectF&) {
        // Resizes made by the layout itself are ignored here; without the test each SetBounds in a
        // layout could start a new one.
        if (!layingOut_) LayoutItems();
    };
    item->mouseHandler = [this](const MouseEvent& event) {
        if (!mouseHandler) return;
        // Calls a copy, so that the handler can replace or clear the member while it runs.
        const auto handler = mouseHandler;
        handler(event);
    };
    item->SetSelectedColor(selectedColor);
    item->SetHighlightColor(highlightColor);
    item->SetVisible(true);
    if (UI_Node* content = ContentView()) content->AddChild(item.get());
    const bool appended = !items_.empty() && items_.back() == item;
    // During a fill the item only gets its place after the one before; EndFill does the full
    // layout and scrolls to the last item.
    if (fillDepth_ > 0 && appended) {
        PlaceAfterPrevious(*item);
        filledLast_ = item;
        return;
    }
    if (appended)
        PlaceLastItem();
    else
        LayoutItems();
    if (innerView_) innerView_->RevealRect(item->GetBounds(true), false);
    Invalidate(nullptr);
}

void UI_ListBox::BeginFill() { ++fillDepth_; }

void UI_ListBox::EndFill() {
    // Fills nest, and only the outermost end does the work. A call without a matching BeginFill,
    // or a fill that added nothing, ends here.
    if (fillDepth_ == 0 || --fillDepth_ > 0 || !filledLast_) return;
    const CountedRef<UI_ListBoxItem> last = std::move(filledLast_);
    filledLast_ = CountedRef<UI_ListBoxItem>();
    if (!innerView_) return;
    LayoutItems();
    innerView_->RevealRect(last->GetBounds(true), false);
    Invalidate(nullptr);
}

void UI_ListBox::LayoutItems() {
    if (!innerView_) return;
    LayingOut layout(layingOut_);
    // Runs along the list as the next item's start: heights of 15, 15 and 20 give y 0, 15 and 30
    // and a content length of 50.
    float p = 0;
    for (const auto& item : items_) {
        RectF bounds = item->GetBounds(true);
        bounds.x = horizontal_ ? p : 0;
        bounds.y = horizontal_ ? 0 : p;
        item->SetBounds(bounds);
        p += horizontal_ ? bounds.width : bounds.height;
    }
    innerView_->SetContentRect(horizontal_ ? RectF{0, 0, p, 10} : RectF{0, 0, 10, p});
    LayoutInnerView(GetBounds(false));
    innerView_->Update(false);
}

// Filling a list adds its rows one by one: laying every row out again on each
// add made a fill quadratic. The rows before the new one keep their places, so
// it goes after the last of them, and only a viewport that changed its size
// across the list (its scroll bar came) fits every row again.
void UI_ListBox::PlaceLastItem() {
    LayingOut layout(layingOut_);
    UI_ListBoxItem& item = *items_.back();
    const float p = PlaceAfterPrevious(item);
    CountedRef<UI_ScrollView> view = innerView_;
    view->SetContentRect(horizontal_ ? RectF{0, 0, p, 10} : RectF{0, 0, 10, p});
    view->SetBounds(GetBounds(false));
    // The viewport's size is known only after this layout, as a scroll bar may have come with the
    // longer content.
    view->LayoutToBounds();
    const RectF viewport = view->GetViewport()->GetBounds(false);
    const float across = horizontal_ ? viewport.height : viewport.width;
    if (across != fittedAcross_) {
        LayoutInnerView(GetBounds(false));
    } else {
        // The content rectangle was just set with 10 across, so the content has to be stretched
        // again along with the new item; the other items still fit.
        if (UI_Node* content = view->GetContentView(); content && across > 10) {
            FitAcross(*content, across);
            FitAcross(item, across);
        }
        view->LayoutToBounds();
    }
    view->Update(false);
}

// Expects the item to be the last in items_, since it takes the one before it from size() - 2.
// Returns the item's far edge, which is the new content length.
float UI_ListBox::PlaceAfterPrevious(UI_ListBoxItem& item) {
    LayingOut layout(layingOut_);
    float p = 0;
    if (items_.size() > 1) {
        const RectF before = items_[items_.size() - 2]->GetBounds(true);
        p = horizontal_ ? before.x + before.width : before.y + before.height;
    }
    RectF bounds = item.GetBounds(true);
    bounds.x = horizontal_ ? p : 0;
    bounds.y = horizontal_ ? 0 : p;
    item.SetBounds(bounds);
    return p + (horizontal_ ? bounds.width : bounds.height);
}

void UI_ListBox::FitAcross(UI_Node& node, float across) const {
    RectF b = node.GetBounds(true);
    (horizontal_ ? b.height : b.width) = across;
    node.SetBounds(b);
}

void UI_ListBox::LayoutInnerView(const RectF& bounds) {
    if (!innerView_) return;
    LayingOut layout(layingOut_);
    CountedRef<UI_ScrollView> view = innerView_;
    view->SetBounds(bounds);
    view->LayoutToBounds();
    const RectF viewport = view->GetViewport()->GetBounds(false);
    // Rows fill the viewport across the list's direction once it has room.
    const float across = horizontal_ ? viewport.height : viewport.width;
    UI_Node* content = view->GetContentView();
    if (content && across > 10) {
        FitAcross(*content, across);
        // Walks a copy, since resizing an item runs its callbacks, which could change items_.
        for (const auto& item : std::vector<CountedRef<UI_ListBoxItem>>(items_)) FitAcross(*item, across);
    }
    // PlaceLastItem compares with this to tell whether every item must be fitted again.
    fittedAcross_ = across;
    view->LayoutToBounds();
}

void UI_ListBox::RemoveAllItems() {
    if (!innerView_) return;
    filledLast_ = CountedRef<UI_ListBoxItem>();
    // Holds the items until the end of the method, so they stay alive while they are detached and
    // taken out of the content view. The selection is emptied without a notification.
    const std::vector<CountedRef<UI_ListBoxItem>> removed(std::move(items_));
    items_.clear();
    selectedIndices_.clear();
    anchorIndex_ = -1;
    for (const auto& item : removed) detachItem(*item);
    if (UI_Node* content = ContentView()) content->RemoveAllChildren();
    LayoutInnerView(GetBounds(false));
    Invalidate(nullptr);
}

CountedRef<UI_ListBoxItem> UI_ListBox::GetItemAt(std::size_t index) const {
    return index < items_.size() ? items_[index] : CountedRef<UI_ListBoxItem>();
}

// Compares addresses only and gives -1 for an item that is not in the list, null included.
int UI_ListBox::IndexOf(const UI_ListBoxItem* item) const {
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (items_[i].get() == item) return int(i);
    return -1;
}

void UI_ListBox::SelectItemAtIndex(std::size_t index, bool exclusive) {
    if (index >= items_.size()) return;
    // The control modifier adds to the selection only when multipleSelection is on; otherwise
    // SelectItem still deselects the others.
    SelectItem(items_[index].get(), exclusive ? 0 : kModifierControl, true);
}

RectF UI_ListBox::GetContentSize() const {
    float along = 0, across = 0;
    for (const auto& item : items_) {
        const RectF b = item->GetBounds(true);
        along += horizontal_ ? b.width : b.height;
        across = std::max(across, horizontal_ ? b.height : b.width);
    }
    return horizontal_ ? RectF{0, 0, along, across} : RectF{0, 0, across, along};
}

// The index must be in range. The item is scrolled into view even if it refuses to be selected.
void UI_ListBox::MarkSelected(std::size_t index) {
    CountedRef<UI_ListBoxItem> item = items_[index];
    item->SetSelected(true);
    if (innerView_) innerView_->RevealRect(item->GetBounds(true), true);
    // A row that refuses the selection stays out of the set, so the two never disagree.
    if (item->IsSelected()) selectedIndices_.insert(unsigned(index));
}

void UI_ListBox::SelectItem(UI_ListBoxItem* item, std::uint8_t modifiers, bool select) {
    // Callbacks run from here may release the list, so it holds itself until the method ends.
    CountedRef<UI_ListBox> keep(this);
    const int index = IndexOf(item);
    if (!select) {
        if (index < 0) return;
        item->SetSelected(false);
        if (!item->IsSelected()) selectedIndices_.erase(unsigned(index));
        if (index == anchorIndex_) anchorIndex_ = -1;
        // When an empty selection is not allowed, removing the last selected item selects the
        // first one in its place.
        if (!allowEmptySelection && selectedIndices_.empty() && !items_.empty()) {
            MarkSelected(0);
            anchorIndex_ = 0;
        }
        NotifySelectionChanged();
        return;
    }
    if (multipleSelection && (modifiers & kModifierShift) && anchorIndex_ != -1) {
        if (index < 0 || anchorIndex_ >= int(items_.size())) return;
        // Selects from the anchor to the clicked item, leaving out the anchor itself. With the
        // anchor at 2, clicking 5 takes 3 to 5 and clicking 0 takes 0 to 1; clicking 2 gives low 3
        // and high 2, so nothing happens. The anchor stays put and items outside the range keep
        // their state.
        const int low = index < anchorIndex_ ? index : anchorIndex_ + 1;
        const int high = index < anchorIndex_ ? anchorIndex_ - 1 : index;
        for (int i = low; i <= high && i < int(items_.size()); ++i) MarkSelected(std::size_t(i));
        if (low <= high) NotifySelectionChanged();
        return;
    }
    if (index < 0) return;
    // Without control in a multiple selection, all other items are deselected; one that refuses
    // stays in the set.
    if (!(multipleSelection && (modifiers & kModifierControl))) {
        for (std::size_t i = 0; i < items_.size(); ++i) {
            if (int(i) == index) continue;
            items_[i]->SetSelected(false);
            if (!items_[i]->IsSelected()) selectedIndices_.erase(unsigned(i));
        }
    }
    if (std::size_t(index) < items_.size()) MarkSelected(std::size_t(index));
    anchorIndex_ = index;
    NotifySelectionChanged();
}

void UI_ListBox::ClearAllSelected() {
    for (const auto& item : items_) item->SetSelected(false);
    selectedIndices_.clear();
    // Items that refused to be deselected go back into the set. No notification is sent.
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (items_[i]->IsSelected()) selectedIndices_.insert(unsigned(i));
    anchorIndex_ = -1;
}

void UI_ListBox::NotifySelectionChanged() {
    if (!selectionChangedHandler) return;
    const auto handler = selectionChangedHandler;
    handler();
}

void UI_ListBox::NotifyHighlightChanged() {
    if (!highlightChangedHandler) return;
    const auto handler = highlightChangedHandler;
    handler();
}

void UI_ListBox::ApplyHighlight(UI_ListBoxItem* item, bool on) {
    CountedRef<UI_ListBox> keep(this);
    const bool before = item->IsHighlighted();
    // At most the given item is left highlighted, and listeners hear of it only if that item's own
    // state changed.
    for (const auto& row : std::vector<CountedRef<UI_ListBoxItem>>(items_))
        row->SetHighlighted(row.get() == item ? on : false);
    if (item->IsHighlighted() != before) NotifyHighlightChanged();
}

void UI_ListBox::Draw(Drawbot& drawbot) {
    DrawBackground(drawbot);
    {
        SurfaceStateScope state(drawbot);
        ClipToRect(drawbot, GetBounds(false));
        DrawChildren(drawbot);
    }
    // Drawn last and outside the clip, so the items cannot cover the frame.
    DrawFrame(drawbot);
}

void UI_ListBox::DrawBackground(Drawbot& drawbot) {
    FillRectColor(GetBounds(false), drawbot, ThemeGetColor(kColor_ListBoxContentNormal));
}

void UI_ListBox::DrawFrame(Drawbot& drawbot) {
    DrawListBoxFrame(drawbot, GetBounds(false), HasFocus(true) && drawFocusRing);
}

bool UI_ListBox::OnMouseEvent(UI_Node* target, const MouseEvent& event) {
    if (HasTextEditAncestor(target)) return false;
    if (event.IsSingleClick(kButtonLeft) && allowEmptySelection && clickClearsSelection) ClearAllSelected();
    // A move that arrives here clears the highlight of all items.
    if (event.kind == kMouseMove)
        for (const auto& item : std::vector<CountedRef<UI_ListBoxItem>>(items_)) item->SetHighlighted(false);
    // The press that brings the focus is consumed; with the focus already here, it is reported as
    // unhandled.
    if (event.kind == kMousePress && !HasFocus(true)) {
        TakeFocus();
        return true;
    }
    return false;
}

bool UI_ListBox::StepFromAnchor(int direction) {
    // Passes over items that cannot be selected and stops at the ends without wrapping. From
    // anchor 1 with item 2 not selectable, a step forward selects 3.
    for (int i = anchorIndex_ + direction; i >= 0 && i < int(items_.size()); i += direction) {
        if (!items_[std::size_t(i)]->selectable) continue;
        SelectItemAtIndex(std::size_t(i), true);
        return true;
    }
    return false;
}

bool UI_ListBox::TypeToSelect(char16_t typed) {
    const std::u16string prefix(1, typed);
    const std::size_t count = items_.size();
    for (std::size_t seen = 1; seen < count; ++seen) {
        // Starts after the anchor and wraps round, leaving out the anchor itself: with 5 items and
        // the anchor at 3 it tries 4, 0, 1 and 2. The anchor must be a valid index, which
        // OnKeyEvent checks first.
        const std::size_t i = (std::size_t(anchorIndex_) + seen) % count;
        UI_ListBoxItem* item = items_[i].get();
        if (!item->selectable || !item->GetLabel()) continue;
        if (!TextStartsWithNoCase(item->GetLabel()->GetText(), prefix)) continue;
        SelectItemAtIndex(i, true);
        return true;
    }
    return false;
}

bool UI_ListBox::OnKeyEvent(UI_Node* target, KeyboardEvent& event) {
    if (HasTextEditAncestor(target) || IsDisabled() || items_.empty()) return false;
    // Keys do nothing until an item has become the anchor.
    if (anchorIndex_ < 0 || anchorIndex_ >= int(items_.size())) return false;
    CountedRef<UI_ListBox> keep(this);
    if (event.kind == kKeyDown) {
        const std::uint32_t arrow = ArrowKeyOf(event, 0);
        if (!arrow) return false;
        // Up and left step back and the other arrows forward, whichever way the list runs.
        return StepFromAnchor(arrow == kListArrowUp || arrow == kListArrowLeft ? -1 : 1);
    }
    if (event.kind == kKeyCharacter && typeToSelect && !event.characters.empty())
        return TypeToSelect(event.characters.front());
    return false;
}

}  // namespace zelui::ui
