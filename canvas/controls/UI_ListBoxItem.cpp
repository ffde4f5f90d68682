/*
 * Runs one row of a list box: a text label and an optional check box over a background that shows
 * selection and highlight. SetText creates the children, LayoutChildren fits them to the row and
 * then reports the rectangle to resizedHandler. Mouse events do not change the row's own selected
 * or highlighted state here; they go out through handlers, and the answer comes back through
 * SetSelected and SetHighlighted. A handler is copied before it is called, because it may replace
 * itself or drop the row.
 */
#include "canvas_controls/UI_ListBoxItem.h"

#include "canvas_controls/MessageFunctionAdapter.h"
#include "canvas_controls/ThemedPrimitives.h"
#include "canvas_controls/UI_Checkbox.h"
#include "canvas_controls/UI_ListBox.h"
#include "canvas_controls/UI_StaticText.h"
#include "canvas_theme/Theme.h"

namespace zelui::ui {

namespace {

// The list need not be the direct parent, so the walk goes up until it meets one. A row outside a
// list gets null, which both callers test for.
UI_ListBox* enclosingListBox(UI_Node* node) {
    for (UI_Node* up = node->GetParentNode(); up; up = up->GetParentNode())
        if (auto* list = dynamic_cast<UI_ListBox*>(up)) return list;
    return nullptr;
}

// A row's children show only where they fit; the state changes only when it differs.
void showWhen(UI_Node& node, bool shown) {
    if (node.IsVisible() != shown) node.SetVisible(shown);
}

}  // namespace

UI_ListBoxItem::UI_ListBoxItem(bool hasCheckbox) : hasCheckbox_(hasCheckbox) { SetName("UI_ListBoxItem"); }

UI_ListBoxItem::~UI_ListBoxItem() {
    // The check box may outlive the row through its holders; it must not call back.
    if (checkboxChanged_) *checkboxChanged_ = nullptr;
}

void UI_ListBoxItem::SetText(const std::u16string& text) {
    const float rowHeight = GetBounds(false).height;
    label_ = CountedRef<UI_StaticText>(new UI_StaticText);
    label_->SetBounds({LabelStart(), 0, 200, rowHeight});
    label_->SetText(text);
    label_->SetVisible(true);
    AddChild(label_.get());
    if (hasCheckbox_) {
        checkbox_ = CountedRef<UI_Checkbox>(new UI_Checkbox);
        checkbox_->SetBounds({kCheckboxX, 1, kCheckboxSize, kCheckboxSize});
        checkbox_->SetVisible(true);
        // The function captures a bare this and holds no reference to the row. That is why the
        // destructor empties it through the shared pointer.
        checkboxChanged_ = MessageFunctionAdapter<UI_ButtonChangedMessage, UI_ControlChangedMessage>::Handler(
            [this](UI_ButtonChangedMessage* message) {
                if (message) OnCheckboxChanged(*message);
            });
        checkbox_->AddChangedHandler(checkboxChanged_);
        AddChild(checkbox_.get());
    }
    // The label width of 200 above is provisional; this call replaces it at once with what the row
    // really offers.
    LayoutChildren(GetBounds(false));
}

void UI_ListBoxItem::SetSelected(bool selected) {
    // While selectable is false the state is frozen, so a request to clear the selection is
    // ignored as well as one to set it.
    if (!selectable || selected == selected_) return;
    selected_ = selected;
    Invalidate(nullptr);
}

void UI_ListBoxItem::SetHighlighted(bool highlighted) {
    if (!selectable || highlighted == highlighted_) return;
    highlighted_ = highlighted;
    Invalidate(nullptr);
}

void UI_ListBoxItem::SetCheckValue(int value) {
    if (!checkbox_) return;
    checkbox_->SetChecked(value);
    Invalidate(nullptr);
}

void UI_ListBoxItem::OnCheckboxChanged(UI_ButtonChangedMessage&) {
    if (!checkHandler || !checkbox_) return;
    const auto handler = checkHandler;
    handler(checkbox_->GetChecked());
}

void UI_ListBoxItem::LayoutChildren(const RectF& b) {
    if (label_) {
        const float start = LabelStart();
        label_->SetBounds({start, 0, b.width - start, b.height});
        // The test uses the width left after the label's start, not the row's full width, so a row
        // with little room hides its text instead of showing a sliver.
        showWhen(*label_, b.width - start >= kLabelMinimumWidth);
    }
    if (checkbox_) {
        checkbox_->SetBounds({kCheckboxX, 1, kCheckboxSize, kCheckboxSize});
        showWhen(*checkbox_, b.x + b.width >= kCheckboxMinimumRight);
    }
    if (resizedHandler) {
        const auto handler = resizedHandler;
        handler(this, b);
    }
}

void UI_ListBoxItem::DrawBackground(Drawbot& drawbot) {
    UI_ListBox* list = enclosingListBox(this);
    const bool bevel = list && !list->IsHorizontal() && list->drawItemBevels;
    // The background call fills in the text colour that suits the state it painted. Draw therefore
    // paints the background before the children, or the label would show the previous state's
    // colour.
    ColorRGBA textColor;
    DrawListItemBackground(GetBounds(false), drawbot, &textColor, highlighted_, selected_,
                           ThemeGetColor(ColorID(highlightColor_)), ThemeGetColor(ColorID(selectedColor_)), bevel);
    if (label_) label_->SetTextColor(textColor);
}

void UI_ListBoxItem::Draw(Drawbot& drawbot) {
    DrawBackground(drawbot);
    DrawChildren(drawbot);
}

bool UI_ListBoxItem::OnMouseEvent(UI_Node*, const MouseEvent& event) {
    // A click or highlight handler may remove this row from its list; the reference keeps the
    // members valid until the method returns.
    CountedRef<UI_ListBoxItem> keep(this);
    UI_ListBox* list = enclosingListBox(this);
    const bool left = (event.buttons & kButtonLeft) != 0;
    const bool endsDoubleClick = event.kind == kMouseRelease && left && event.clickCount == 2;
    // A left press always selects. With selectOnRelease the release does too, and it takes this
    // branch even when it ends a double click, since selects is tested first.
    const bool selects =
        left && (event.kind == kMousePress || (event.kind == kMouseRelease && list && list->selectOnRelease));
    if (selects) {
        if (UI_Node* parent = GetParentNode()) parent->TakeFocus();
        if (clickHandler) {
            // Control-clicking a selected row passes false, a request to deselect it. Control on
            // an unselected row, or a click without Control, passes true.
            const bool select = !((event.modifiers & kModifierControl) && selected_);
            const auto handler = clickHandler;
            handler(this, event.modifiers, select);
        }
    } else if (endsDoubleClick) {
        if (UI_Node* parent = GetParentNode()) parent->TakeFocus();
        return false;
    } else if (event.kind == kMouseMove) {
        if (highlightHandler) {
            const auto handler = highlightHandler;
            handler(this, true);
        }
    } else if (event.kind == kMouseHoverUpdate) {
        if (highlightHandler) {
            const auto handler = highlightHandler;
            handler(this, false);
        }
    } else {
        return false;
    }
    // Only the kinds handled above get here; the branches that return false leave mouseHandler
    // uncalled.
    if (mouseHandler) {
        const auto handler = mouseHandler;
        handler(event);
    }
    return true;
}

}  // namespace zelui::ui
