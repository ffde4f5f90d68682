/*
 * Keeps a tree's selection and changes it from clicks, arrow keys and typed characters. The
 * selected rows form an ordered list: the last is the current row, from which arrows and Shift
 * clicks proceed, and the first is taken as the start of a range. A press arrives through ClickRow
 * and its release through ReleaseRow, while OnKeyEvent separates characters from arrows. Extending
 * a range edits the list silently and then sends one notification with the earlier selection.
 */
#include "canvas_controls/UI_MultiColumnTree.h"
#include "ListKeys.h"
#include "canvas_core/CaseFolding.h"

#include <algorithm>

namespace zelui::ui {

namespace {


std::wstring folded(const std::u16string& text) {
    return zelcore::fold_case(std::wstring(text.begin(), text.end()));
}

}  // namespace

bool UI_MultiColumnTree::IsSelected(const MultiColumnTreeRow* row) const {
    return std::any_of(selectedRows_.begin(), selectedRows_.end(), [&](const TreeRowRef& r) { return r.get() == row; });
}

void UI_MultiColumnTree::SelectRow(MultiColumnTreeRow* row, bool exclusive, bool silent) {
    if (!row) return;
    // Holds the tree because the notification may release it, and innerView_ is read afterwards. A
    // silent call leaves the telling to its caller.
    CountedRef<UI_MultiColumnTree> keep(this);
    const TreeRowList previous = silent ? TreeRowList() : selectedRows_;
    if (exclusive) selectedRows_.clear();
    // A row is listed once; selecting it again makes it the current row.
    selectedRows_.erase(std::remove(selectedRows_.begin(), selectedRows_.end(), TreeRowRef(row)), selectedRows_.end());
    selectedRows_.push_back(row);
    if (!silent) NotifySelectionChanged(previous);
    if (innerView_) innerView_->Invalidate(nullptr);
}

// With clearAll the row is ignored; without it, a row that is not selected ends the call with no
// notification.
void UI_MultiColumnTree::DeselectRow(MultiColumnTreeRow* row, bool clearAll, bool silent) {
    if (selectedRows_.empty()) return;
    CountedRef<UI_MultiColumnTree> keep(this);
    const TreeRowList previous = silent ? TreeRowList() : selectedRows_;
    if (clearAll) {
        selectedRows_.clear();
    } else {
        auto found = std::find(selectedRows_.begin(), selectedRows_.end(), TreeRowRef(row));
        if (found == selectedRows_.end()) return;
        selectedRows_.erase(found);
    }
    if (!silent) NotifySelectionChanged(previous);
    if (innerView_) innerView_->Invalidate(nullptr);
}

void UI_MultiColumnTree::DeselectAll(bool silent) {
    if (selectedRows_.empty()) return;
    CountedRef<UI_MultiColumnTree> keep(this);
    const TreeRowList previous = selectedRows_;
    selectedRows_.clear();
    if (!silent) NotifySelectionChanged(previous);
    if (innerView_) innerView_->Invalidate(nullptr);
}

void UI_MultiColumnTree::ExtendRangeTo(int anchor, int first, int clicked, bool clickedSelected) {
    const TreeRowList previous = selectedRows_;
    bool changed = false;
    if (!clickedSelected) {
        // Walks toward the clicked row, so that it ends as the current row.
        const int step = anchor < clicked ? 1 : -1;
        // From anchor 2 to clicked 5 this adds 3, 4 and 5 in that order. Rows selected earlier are
        // skipped and keep their place in the list.
        for (int i = anchor + step; anchor != clicked; i += step) {
            MultiColumnTreeRow* row = openedRows_[std::size_t(i)].get();
            if (!IsSelected(row)) {
                SelectRow(row, false, true);
                changed = true;
            }
            if (i == clicked) break;
        }
    } else {
        for (int i = 0; i < int(openedRows_.size()); ++i) {
            MultiColumnTreeRow* row = openedRows_[std::size_t(i)].get();
            // Shortens the range on the side away from its first row. With first 2, anchor 6 and
            // clicked 4 it drops 5 and 6; with first 8, anchor 3 and clicked 5 it drops 3 and 4.
            const bool drop = first > anchor ? (i < clicked && i < first) : (i > clicked && i > first);
            if (drop && IsSelected(row)) {
                DeselectRow(row, false, true);
                changed = true;
            }
        }
    }
    if (changed) NotifySelectionChanged(previous);
}

void UI_MultiColumnTree::ClickRow(MultiColumnTreeRow* row, std::uint8_t modifiers) {
    if (!row) return;
    CountedRef<UI_MultiColumnTree> keep(this);
    TreeRowRef held(row);
    pendingRangeReset_ = false;
    const bool selected = IsSelected(row);
    if (!multipleSelection) {
        if (!selected) SelectRow(row, true, false);
        return;
    }
    if ((modifiers & kModifierShift) && !selectedRows_.empty()) {
        const int anchor = OpenedIndexOf(selectedRows_.back().get());
        const int first = OpenedIndexOf(selectedRows_.front().get());
        const int clicked = OpenedIndexOf(row);
        // A row absent from the opened rows has no index, so no range can be formed and the click
        // changes nothing.
        if (anchor < 0 || first < 0 || clicked < 0) return;
        ExtendRangeTo(anchor, first, clicked, selected);
        return;
    }
    if (modifiers & kModifierControl) {
        if (selected)
            DeselectRow(row, false, false);
        else
            SelectRow(row, false, false);
        // Tells the next Shift+arrow to start a new range from the current row; see
        // StepVertically.
        pendingRangeReset_ = true;
        return;
    }
    // Pressing a row that is already selected keeps the whole selection, so a drag can begin with
    // it; ReleaseRow narrows it to this row if the button comes up here.
    if (!selected) SelectRow(row, true, false);
}

void UI_MultiColumnTree::ReleaseRow(MultiColumnTreeRow* row, std::uint8_t modifiers) {
    if (!row || !IsSelected(row)) return;
    if (multipleSelection &&
        (((modifiers & kModifierShift) && !selectedRows_.empty()) || (modifiers & kModifierControl)))
        return;
    if (selectedRows_.size() == 1) return;  // already the only one: nothing to tell
    SelectRow(row, true, false);
}

bool UI_MultiColumnTree::StepVertically(MultiColumnTreeRow* current, bool down, bool shift) {
    MultiColumnTreeRow* next = down ? NextOpenedRow(current) : PreviousOpenedRow(current);
    if (!next) return true;
    TreeRowRef held(next), left(current);
    const bool extend = shift && multipleSelection;
    // After a Ctrl click the scattered selection gives way first: with 1 and 5 selected and 5
    // current, Shift+Down leaves 5 and 6.
    if (shift && selectedRows_.size() > 1 && pendingRangeReset_) {
        SelectRow(current, true, false);
        RevealRow(current);
    }
    if (!IsSelected(next)) {
        SelectRow(next, !extend, false);
        RevealRow(next);
    } else if (extend) {
        // Moving back over the range shrinks it: from 2, 3, 4 with 4 current, Shift+Up drops 4 and
        // 3 becomes current.
        DeselectRow(current, false, false);
    } else {
        // A plain move onto a row that is already selected makes it the only one,
        // as any plain move does.
        SelectRow(next, true, false);
        RevealRow(next);
    }
    return true;
}

bool UI_MultiColumnTree::HandleArrow(KeyboardEvent& event) {
    // Modifiers must match exactly, so Ctrl with an arrow gives 0 and is left unhandled.
    const bool shift = ArrowKeyOf(event, kModifierShift) != 0;
    const std::uint32_t key = shift ? ArrowKeyOf(event, kModifierShift) : ArrowKeyOf(event, 0);
    if (!key) return false;
    if (selectedRows_.empty()) {
        if (!openedRows_.empty()) {
            SelectRow(openedRows_.front().get(), true, false);
            RevealRow(openedRows_.front().get());
        }
    } else {
        TreeRowRef current = selectedRows_.back();
        // Right opens and Left closes only where that changes the row; otherwise Right steps down
        // like Down and Left steps up like Up.
        if (key == kListArrowRight && current->CanOpen() && !current->open)
            OpenRow(current.get());
        else if (key == kListArrowLeft && current->open)
            CloseRow(current.get());
        else
            StepVertically(current.get(), key == kListArrowDown || key == kListArrowRight, shift);
    }
    pendingRangeReset_ = false;
    return true;
}

bool UI_MultiColumnTree::TypeToSelect(char16_t typed) {
    const std::wstring key = folded(std::u16string(1, typed));
    if (key.empty()) return false;
    const int selectedAt = selectedRows_.empty() ? -1 : OpenedIndexOf(selectedRows_.front().get());
    const std::size_t count = openedRows_.size();
    // With five rows and row 3 selected, the visits go 4, 0, 1, 2, 3; with row 4 selected, start
    // is 5 and the modulo brings it to 0.
    const std::size_t start = selectedAt < 0 ? 0 : std::size_t(selectedAt) + 1;
    // After a selected row the search wraps once, back to that row; from the first
    // row it ends at the last.
    const TreeRowList rows = openedRows_;
    for (std::size_t seen = 0; seen < count; ++seen) {
        MultiColumnTreeRow* row = rows[(start + seen) % count].get();
        const std::wstring text = folded(GetRowText(row, 0));
        // Compares just the first folded character of column 0, so typing a second letter starts a
        // new search, not a longer prefix.
        if (text.empty() || text.front() != key.front()) continue;
        SelectRow(row, true, false);
        RevealRow(row);
        return true;
    }
    return false;
}

bool UI_MultiColumnTree::OnKeyEvent(UI_Node* target, KeyboardEvent& event) {
    if (HasTextEditAncestor(target) || IsDisabled() || rootRows_.empty()) return false;
    CountedRef<UI_MultiColumnTree> keep(this);
    if (event.kind == kKeyCharacter) {
        if (!typeToSelect || event.characters.empty()) return false;
        return TypeToSelect(event.characters.front());
    }
    if (event.kind == kKeyDown) return HandleArrow(event);
    return false;
}

bool UI_MultiColumnTree::OnMouseEvent(UI_Node* target, const MouseEvent& event) {
    if (HasTextEditAncestor(target)) return false;
    // The press that brings focus is consumed; later presses pass through unhandled.
    if (event.kind == kMousePress && !HasFocus(true)) {
        TakeFocus();
        return true;
    }
    return false;
}

}  // namespace zelui::ui
