/*
 * Implements a popup control: a list of items with one selection, or a custom text that matches no
 * selectable item, optionally typed into an edit. Mouse, wheel and keys lead either to
 * `RunPopupMenu`, which lets the user pick from a menu, to `StepSelection`, which walks the list,
 * or to the edit. Both ways of choosing end in `SetSelectedIndex` and then notify.
 * `selectedIndex_`, `customText_` and the undetermined state together say what is shown, so they
 * are changed together. Index sets beside `items_` mark items as disabled, marked or left out for
 * the keyboard.
 */
#include "canvas_controls/UI_Popup.h"

#include "canvas_controls/ControlHelpers.h"
#include "canvas_controls/UI_TextEdit.h"
#include "canvas_drawbot/SupplierInterface.h"
#include "canvas_nodes/ScopedCounter.h"
#include "canvas_nodes/UI_NodeManager.h"
#include "canvas_theme/Theme.h"
#include "canvas_utility/OS_Menu.h"
#include "canvas_windows/WindowMenus.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace zelui::ui {

namespace {

constexpr std::uint32_t kKeySpace = 1;
constexpr std::uint32_t kArrowUp = 44;
constexpr std::uint32_t kArrowDown = 45;
constexpr std::int32_t kIBeamCursor = 1;
constexpr std::int32_t kWheelStepCursor = 16;
// Room for the insets and the arrow strip beside the widest text.
constexpr float kIdealExtraWidth = 33;
constexpr float kIdealExtraHeight = 9;

float widestText(const std::vector<std::u16string>& items, zelui::drawbot::SupplierInterface& supplier,
                 float fontSize) {
    // No font is made for size 0; the text then adds nothing to the width.
    if (fontSize == 0) return 0;
    zelui::drawbot::FontP font(supplier, ThemeGetString(7).c_str(), nullptr, fontSize);
    float widest = 0;
    for (const std::u16string& item : items)
        if (!item.empty())
            widest = std::max(widest, font->MeasureWidth(reinterpret_cast<const wchar_t*>(item.c_str()),
                                                         static_cast<std::int32_t>(item.size())));
    return widest;
}

}  // namespace

UI_Popup::UI_Popup(int editMode) : editMode_(editMode), editTimerId_(NextControlTimerId()) {
    SetName("UI_Popup");
}

UI_Popup::~UI_Popup() {
    // A removed edit may still be held elsewhere; its messages end here.
    if (editHandler_) *editHandler_ = nullptr;
}

// A custom text wins over the selection. An index outside the list yields an empty text instead of
// an access past its end.
std::u16string UI_Popup::GetText() const {
    if (!customText_.empty()) return customText_;
    if (selectedIndex_ >= 0 && selectedIndex_ < static_cast<int>(items_.size())) return items_[selectedIndex_];
    return customText_;
}

void UI_Popup::SetFontSize(float size) { SetFloatAndInvalidate(*this, fontSize_, size); }

void UI_Popup::SetTextTruncation(int truncation) {
    if (truncation_ == truncation) return;
    truncation_ = truncation;
    Invalidate(nullptr);
}

void UI_Popup::SetTextAlignment(int alignment) {
    if (alignment_ == alignment) return;
    alignment_ = alignment;
    Invalidate(nullptr);
}

void UI_Popup::SetDrawDivider(bool draw) {
    if (drawDivider_ == draw) return;
    drawDivider_ = draw;
    Invalidate(nullptr);
}

void UI_Popup::SetDisplayBorderNever() {
    if (displayBorderNever_) return;
    displayBorderNever_ = true;
    Invalidate(nullptr);
}

int UI_Popup::AddItem(const std::u16string& text) {
    items_.push_back(text);
    return static_cast<int>(items_.size()) - 1;
}

// The selection and the index sets are not touched, so they apply to the new items by position.
void UI_Popup::SetItems(const std::vector<std::u16string>& items) {
    if (items == items_) return;
    items_ = items;
    Invalidate(nullptr);
}

// `selectedIndex_` keeps its value. `GetText` then finds it outside the empty list, and
// `StepSelection` treats it as no selection.
void UI_Popup::RemoveAllItems() {
    items_.clear();
    disabledIndices.clear();
    markedIndices.clear();
    keyboardExcludedIndices.clear();
}

// An item with empty text stands for a separator and can't be chosen, just like a disabled one or
// an index outside the list.
bool UI_Popup::IsItemUnselectable(int index) const {
    return index < 0 || index >= static_cast<int>(items_.size()) || disabledIndices.count(index) != 0 ||
           items_[index].empty();
}

// Values below -1 become -1, but there is no upper limit here, so readers of `selectedIndex_` must
// check it against the list. Any custom text and undetermined state are dropped even if the index
// stays the same.
void UI_Popup::SetSelectedIndex(int index) {
    if (index < -1) index = -1;
    bool changed = !customText_.empty();
    customText_.clear();
    if (IsUndetermined()) {
        ClearUndetermined();
        changed = true;
    }
    if (selectedIndex_ != index) {
        selectedIndex_ = index;
        changed = true;
    }
    if (changed) Invalidate(nullptr);
}

void UI_Popup::ApplyText(const std::u16string& text) {
    // With duplicate texts the first one counts. If that one is disabled, the text is kept as
    // custom text, even when a later equal item could be selected.
    const auto found = std::find(items_.begin(), items_.end(), text);
    const int index = found == items_.end() ? -1 : static_cast<int>(found - items_.begin());
    if (index >= 0 && !IsItemUnselectable(index)) {
        SetSelectedIndex(index);
        return;
    }
    // This call clears `customText_`, so the new text has to be stored after it. An empty text
    // leaves the control undetermined.
    SetSelectedIndex(-1);
    customText_ = text;
    if (text.empty())
        SetUndetermined();
    else
        ClearUndetermined();
}

bool UI_Popup::textChangedFrom(const std::u16string& customText, int selectedIndex) const {
    return customText != customText_ || selectedIndex != selectedIndex_;
}

void UI_Popup::SetText(const std::u16string& text) {
    // The old values are taken before `ApplyText` overwrites them, so that the comparison at the
    // end can tell whether a repaint is due.
    const std::u16string oldCustom = customText_;
    const int oldIndex = selectedIndex_;
    ApplyText(text);
    if (IsEditing()) {
        // The edit's echo of the copy is no typing.
        ScopedCounter depth(&updateDepth_);
        CopyTextIntoEdit();
    }
    if (textChangedFrom(oldCustom, oldIndex)) Invalidate(nullptr);
}

std::pair<RectF, RectF> UI_Popup::GetArrowRect(const RectF& rect) {
    // A rectangle narrower than the strip becomes strip entirely, and the text part is left with
    // width 0.
    if (rect.width < kArrowStripWidth) return {{rect.x, rect.y, 0, rect.height}, rect};
    const float split = rect.x + rect.width - kArrowStripWidth;
    return {{rect.x, rect.y, split - rect.x, rect.height}, {split, rect.y, kArrowStripWidth, rect.height}};
}

std::pair<float, float> UI_Popup::MeasureItems(const std::vector<std::u16string>& items,
                                               zelui::drawbot::SupplierInterface& supplier, float fontSize,
                                               float minimumWidth, bool editable) {
    float width = std::max(kIdealExtraWidth + widestText(items, supplier, fontSize), minimumWidth);
    // The 3 come off after the minimum is applied: text 40 wide with a minimum of 80 gives max(73,
    // 80) = 80, and 77 when editable.
    if (editable) width -= 3;
    return {width, fontSize + kIdealExtraHeight};
}

std::pair<float, float> UI_Popup::CalcIdealSize(Drawbot& drawbot) {
    float width = kIdealExtraWidth + widestText(items_, *drawbot.GetSupplier(), fontSize_);
    if (IsEditable()) width -= 3;
    // The height never falls below the present one. Font size 11 asks for floor(11 + 9 + 0.5) =
    // 20, but a control 24 high stays at 24.
    const float height = std::max(std::floor(fontSize_ + kIdealExtraHeight + 0.5f), GetBounds(false).height);
    return {width, height};
}

// Moves the selection by `count` selectable items, backwards when negative, and stops at the end
// of the list without wrapping. `held` keeps the popup alive, since a handler it notifies may let
// go of it.
void UI_Popup::StepSelection(int count) {
    CountedRef<UI_Popup> held(this);
    ScopedCounter depth(&updateDepth_);
    if (count == 0) return;
    const int direction = count < 0 ? -1 : 1;
    const int itemCount = static_cast<int>(items_.size());
    // No walk is longer than the list.
    long long steps = std::min<long long>(std::llabs(static_cast<long long>(count)), itemCount);
    // A selection the list no longer holds is no place to walk from.
    const bool none = selectedIndex_ < 0 || selectedIndex_ >= itemCount || IsUndetermined();
    const int start = none ? -1 : selectedIndex_;
    // With no selection the walk begins one place before item 0 as seen from its direction: -1
    // going forwards, 1 going backwards. Either way item 0 is the first one tried.
    int index = none ? -direction : selectedIndex_;
    int result = selectedIndex_;
    while (steps > 0) {
        index += direction;
        if (index < 0 || index >= itemCount) break;
        // Skipped items use up no step. From item 0 with item 1 not selectable, a count of 1 lands
        // on item 2. If the list ends early, `result` holds the last selectable item reached.
        if (!IsSelectable(index)) continue;
        result = index;
        --steps;
    }
    if (result != start) {
        SetSelectedIndex(result);
        if (IsEditing()) CopyTextIntoEdit();
    } else if (!alwaysNotify) {
        return;
    }
    NotifyChanged();
    // During an edit just an update is sent; otherwise the step forms a complete interaction with
    // its own begin and commit.
    if (IsEditing()) {
        NotifyInteractionUpdate(0);
        return;
    }
    NotifyInteractionBegin();
    NotifyInteractionUpdate(0);
    NotifyInteractionCommit();
}

void UI_Popup::RunPopupMenu(std::uint8_t modifiers) {
    CountedRef<UI_Popup> held(this);
    if (items_.empty()) {
        SetDownState(false);
        return;
    }
    // Ignores a request that comes right after a menu closed, so the click that dismissed the menu
    // does not open it again.
    if (!TimeStampOlderThanTenth(menuClosedStamp_)) return;
    SetDownState(true);
    std::optional<InteractionScope> scope;
    if (!IsEditing()) {
        NotifyInteractionBegin();
        scope.emplace(*this);
    }
    {
        CountedRef<zelui::utility::OS_Menu> menu = zelui::utility::CreateOSMenu();
        for (int i = 0; i < static_cast<int>(items_.size()); ++i) {
            // Ids start at 1 because an answer of 0 means nothing was chosen; item 0 has id 1, and
            // `chosen` takes the 1 off again.
            const unsigned id = static_cast<unsigned>(i) + 1;
            if (items_[i].empty())
                menu->AppendSeparator(id);
            else
                menu->AppendItem(items_[i], id, nullptr);
            const int position = menu->GetItemCount() - 1;
            menu->EnableItemAtPosition(position, !IsItemUnselectable(i));
            menu->SetItemIdAtPosition(position, id);
            const bool marked = IsItemMarked(i) || i == selectedIndex_;
            if (marked) {
                if (radioMarks)
                    menu->SetRadioCheckAtPosition(position, true);
                else
                    menu->CheckItemAtPosition(position, true);
            }
        }
        int answer = 0;
        if (menu->GetItemCount() > 0) {
            UI_NodeManager* manager = UI_NodeManager::Get();
            int unused = 0;
            // The manager's count stays raised for as long as the menu is open. Without a manager
            // a local variable takes the count.
            ScopedCounter nesting(manager ? &manager->menuNesting : &unused);
            answer = ShowDropDownMenu(menu.get(), this, GetBounds(false));
        }
        // Only an item the menu offered can come back; anything else is no choice.
        const int chosen = answer - 1;
        // Picking the item already selected is no change and sends nothing unless `alwaysNotify`
        // is set. The interaction is committed only for a choice that counts.
        if (answer > 0 && !IsItemUnselectable(chosen) && (chosen != selectedIndex_ || alwaysNotify)) {
            SetSelectedIndex(chosen);
            NotifyChanged();
            NotifyInteractionUpdate(modifiers);
            if (scope) scope->Commit();
        }
        TakeTimeStamp(menuClosedStamp_);
    }
    // The interaction ends before the button comes up, and both happen whether or not something
    // was chosen.
    scope.reset();
    SetDownState(false);
}

bool UI_Popup::OnKeyEvent(UI_Node*, KeyboardEvent& event) {
    if (IsDisabled()) return false;
    CountedRef<UI_Popup> held(this);
    const std::uint32_t key = event.GetKey() & ~kKeypadKeyBit;
    // Arrow keys step through the list even during an edit, while the space bar is left to the
    // edit.
    if (event.kind == kKeyDown && (key == kArrowUp || key == kArrowDown)) {
        const bool wasUndetermined = IsUndetermined();
        const int before = selectedIndex_;
        StepSelection(key == kArrowUp ? -1 : 1);
        // The step has replaced the edit's text, so the caret goes to its start; if the selection
        // stayed, the caret is not moved.
        if (IsEditing() && (wasUndetermined != IsUndetermined() || before != selectedIndex_))
            if (UI_TextEdit* edit = GetEdit()) edit->SetSelection(0, 0);
        return true;
    }
    if (IsEditing()) return false;
    if (key != kKeySpace) return false;
    // Pressing the space bar only claims the key; the menu opens on its release. Repeats and
    // presses with modifiers other than Caps Lock are not claimed.
    if (event.kind == kKeyDown) return !event.repeat && (event.modifiers & ~kModifierCapsLock) == 0;
    if (event.kind == kKeyUp) {
        RunPopupMenu(event.modifiers);
        return true;
    }
    return false;
}

bool UI_Popup::OnMouseEvent(UI_Node* target, const MouseEvent& event) {
    if (target != this || IsDisabled()) return false;
    CountedRef<UI_Popup> held(this);
    if (event.kind == kMousePress && event.button == kButtonLeft) {
        if (changeFocusOnClick) TakeFocus();
        // In an editable popup only the arrow strip opens the menu, and a press on the text part
        // starts the edit.
        if (IsEditable() && GetArrowRect(GetBounds(false)).first.Contains(event.position))
            OpenEdit();
        else
            RunPopupMenu(event.modifiers);
        return true;
    }
    if (event.kind == kMouseWheel && event.wheelSteps != 0) {
        SetControlCursor(kWheelStepCursor);
        // The sign is turned round, so a positive wheel movement goes towards the start of the
        // list: 2 steps become -2.
        StepSelection(-event.wheelSteps);
        return true;
    }
    return false;
}

bool UI_Popup::AdjustCursor(UI_Node* target, const PointT<float>& point, std::uint8_t) {
    if (target != this || IsDisabled() || !IsEditable()) return false;
    // The text cursor shows over the same part in which a press opens the edit.
    if (!GetArrowRect(GetBounds(false)).first.Contains(point)) return false;
    SetControlCursor(kIBeamCursor);
    return true;
}

bool UI_Popup::TakeTabFocus() {
    // Tabbing into an editable popup opens its edit at once instead of focusing the control
    // itself.
    if (AcceptsFocus() && IsEditable()) {
        OpenEdit();
        return true;
    }
    return TakeFocus();
}

}  // namespace zelui::ui
