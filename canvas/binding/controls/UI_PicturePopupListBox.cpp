/*
 * Runs a pop-up list whose chosen row is shown in the closed control. RunPopupMenu fills the list
 * if the mode needs it, places its window, shows it and announces the beginning; selection changes
 * then update the control until Close announces the end. The flag open_ guards this cycle, so
 * repeated openings, repeated closings and selections made outside an opening have no effect. The
 * list and its window are created once and reused.
 */
#include "canvas_eve_controls/UI_PicturePopupListBox.h"

#include "canvas_controls/UI_Divider.h"
#include "canvas_eve_controls/PopupKeys.h"
#include "canvas_eve_controls/PopupPlacement.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace zelui::controls {

using zelui::ui::CountedRef;
using zelui::ui::RectF;
using zelui::ui::UI_ListBoxItem;

namespace {

constexpr float kRowMargin = 2;
constexpr float kPictureLeft = 5;
constexpr float kLabelGap = 5;

}  // namespace

UI_PicturePopupListBox::UI_PicturePopupListBox() : list_(new zelui::ui::UI_ListBox(false, false, true)) {
    list_->BuildInnerView();
    // The handler holds a bare pointer to this control, so the destructor must clear it: the
    // window may keep the list alive for longer.
    list_->selectionChangedHandler = [this] { OnListSelectionChanged(); };
    SetName("UI_PicturePopupListBox");
    SetPictureSupplyHandler(std::make_shared<std::function<void(zelui::ui::UI_PictureSupplyMessage&)>>(
        [this](zelui::ui::UI_PictureSupplyMessage& message) {
            // Rows made by RebuildList are plain items, so the cast gives null for them and no
            // picture is shown.
            auto* row = dynamic_cast<UI_PicturePopupListBoxItem*>(SelectedRow());
            message.picture = row && pictureSupplier_ ? pictureSupplier_(row->pictureName) : nullptr;
        }));
}

UI_PicturePopupListBox::~UI_PicturePopupListBox() {
    list_->selectionChangedHandler = nullptr;
    if (!window_) return;
    // The owner is forgotten before the window is hidden, so that an event caused by the hiding
    // cannot call Close on a control being destroyed.
    window_->ForgetOwner();
    window_->SetVisible(false);
}

UI_ListBoxItem* UI_PicturePopupListBox::SelectedRow() const {
    const int index = SelectedRowIndex();
    return index < 0 ? nullptr : list_->GetItemAt(static_cast<std::size_t>(index)).get();
}

int UI_PicturePopupListBox::SelectedRowIndex() const {
    const std::set<unsigned> selection = list_->GetSelection();
    // The set is ordered, so with several rows selected this is the lowest index.
    return selection.empty() ? -1 : static_cast<int>(*selection.begin());
}

void UI_PicturePopupListBox::AddPictureRow(const std::u16string& label, const std::u16string& pictureName) {
    CountedRef<UI_PicturePopupListBoxItem> row(new UI_PicturePopupListBoxItem(label, pictureName));
    list_->AddItem(CountedRef<UI_ListBoxItem>(row.get()));
    row->pictureSupplier = pictureSupplier_;
    const zelcore::geom::RectT<int> picture = row->pictureView->GetImageBounds();
    // For a 16 by 12 picture and a label 30 wide, the row is 30 + 16 + 10 + 5 = 61 wide and 12 + 4
    // = 16 high. The label starts at 5 + 16 + 5 = 26 and gets the remaining 35, and the list must
    // be at least 61 + 4 = 65 wide.
    const float rowWidth = row->labelView->MeasureTextWidth() + picture.width + 2 * kLabelGap + kLabelGap;
    const float rowHeight = picture.height + 2 * kRowMargin;
    row->SetBounds({0, 0, rowWidth, rowHeight});
    height_ += static_cast<int>(std::ceil(rowHeight));
    width_ = std::max(width_, static_cast<int>(std::ceil(rowWidth)) + 4);
    const float labelLeft = kPictureLeft + picture.width + kLabelGap;
    row->pictureView->SetBounds({kPictureLeft, kRowMargin, float(picture.width),
                                 std::min(float(picture.height), rowHeight - 2 * kRowMargin)});
    row->labelView->SetBounds({labelLeft, kRowMargin, rowWidth - labelLeft, rowHeight - 2 * kRowMargin});
}

void UI_PicturePopupListBox::RebuildList() {
    list_->RemoveAllItems();
    {
        zelui::ui::UI_ListBox::Fill fill(*list_);
        // An empty text becomes a separator that cannot be selected but still takes up a row, so
        // item indexes and row indexes stay equal. The selection below and SetSelectedIndex depend
        // on that.
        for (const std::u16string& text : GetItems()) {
            if (!text.empty()) {
                list_->AddTextItem(text);
                continue;
            }
            CountedRef<UI_ListBoxItem> separator(new UI_ListBoxItem(false));
            separator->SetBounds({0, 0, 1000, 10});
            separator->selectable = false;
            CountedRef<zelui::ui::UI_Divider> line(new zelui::ui::UI_Divider);
            line->SetBounds({0, 3, 1000, 4});
            line->SetVisible(true);
            separator->AddChild(line.get());
            list_->AddItem(separator);
        }
    }
    // RunPopupMenu gets here before open_ is set, so restoring the selection is not reported as a
    // choice by the user.
    if (GetSelectedIndex() >= 0) list_->SelectItemAtIndex(static_cast<std::size_t>(GetSelectedIndex()), true);
}

void UI_PicturePopupListBox::PrepareListWindow() {
    // The rows' own sum leaves out the margin the height counts from, and would
    // always cut the list short by it.
    const long contentHeight = static_cast<long>(std::ceil(list_->GetContentSize().height)) + kListMargin;
    // Takes the smaller of the configured height and what the rows need, so a short list leaves no
    // empty space. PlacePopupBelow may cut it further.
    const zelcore::geom::RectL rect = PlacePopupBelow(*this, width_, std::min<long>(height_, contentHeight));
    if (!window_) {
        // Made at the first opening because the supplier is looked up through the parents, which
        // the control may not have had when it was constructed.
        window_ = CountedRef<UI_PicturePopupListboxWindow>(new UI_PicturePopupListboxWindow(this, FindSupplier(this)));
        window_->GetContainer()->AddChild(list_.get());
    }
    const RectF area{0, 0, float(rect.width), float(rect.height)};
    window_->GetContainer()->SetBounds(area);
    window_->SetWindowRect(rect);
    list_->SetBounds(area);
}

void UI_PicturePopupListBox::RunPopupMenu(std::uint8_t) {
    if (open_) return;
    // Keeps the control alive to the end of the call, even if a listener drops the last other
    // reference.
    CountedRef<UI_PicturePopupListBox> held(this);
    if (selectionMode == kBrowseSelects) RebuildList();
    PrepareListWindow();
    list_->SetVisible(true);
    window_->SetVisible(true);
    window_->Activate();
    // Set after the list is filled and its window activated, so selection changes and closings
    // caused by those steps are ignored, but before the begin is announced, so a listener can
    // already close the list.
    open_ = true;
    list_->TakeFocus();
    NotifyInteractionBegin();
}

void UI_PicturePopupListBox::OnListSelectionChanged() {
    if (!open_) return;
    // Outside kBrowseSelects a new row merely refreshes the display. In that mode the index is
    // stored and listeners get an update at each change.
    if (selectionMode != kBrowseSelects) {
        UpdateSelectionDisplay();
        return;
    }
    // A selection that ended on no row chose nothing.
    const int index = SelectedRowIndex();
    if (index < 0) return;
    SetSelectedIndex(index);
    NotifyInteractionUpdate(0);
}

void UI_PicturePopupListBox::Close(bool cancel) {
    if (!open_) return;
    CountedRef<UI_PicturePopupListBox> held(this);
    // Cleared before anyone is told, so a Close from a listener, or from the window losing
    // activation during TakeFocus, returns at once and the end is announced once.
    open_ = false;
    ReportPopupEnd(*this, cancel);
    UpdateSelectionDisplay();
    Invalidate(nullptr);
    TakeFocus();
}

void UI_PicturePopupListBox::UpdateSelectionDisplay() {
    // The old display goes first, so with no row selected the control is left empty.
    RemoveAllChildren();
    UI_ListBoxItem* row = SelectedRow();
    if (!row) return;
    const RectF bounds = GetBounds(false);
    const RectF rect{bounds.x + 4, bounds.y + 2, bounds.width - kArrowStripWidth - 4, bounds.height - 4};
    ShowSelection(rect, row);
    if (selectionMode == kBrowseSelects) SetSelectedIndex(SelectedRowIndex());
}

void UI_PicturePopupListBox::ShowSelection(const RectF& rect, UI_ListBoxItem* row) {
    // An installed display handler replaces the built-in one in both modes. Without it,
    // kBrowseSelects adds no child, and other modes show the label of a picture row.
    if (selectionDisplay_) {
        selectionDisplay_(rect, row);
        return;
    }
    if (selectionMode == kBrowseSelects) return;
    auto* pictureRow = dynamic_cast<UI_PicturePopupListBoxItem*>(row);
    if (!pictureRow || !pictureRow->labelView) return;
    CountedRef<zelui::ui::UI_StaticText> text(new zelui::ui::UI_StaticText);
    text->SetText(pictureRow->labelView->GetText());
    text->SetBounds(rect);
    text->SetVisible(true);
    AddChild(text.get());
    Invalidate(nullptr);
}

}  // namespace zelui::controls
