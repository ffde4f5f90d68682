// The combo-box side of the pop-up: the edit laid over its text part, and the
// completion of typed text in edit mode 2.
#include "canvas_controls/ControlHelpers.h"
#include "canvas_controls/UI_Popup.h"
#include "canvas_controls/UI_TextEdit.h"
#include "canvas_nodes/ScopedCounter.h"
#include "canvas_theme/Theme.h"

#include <cctype>
#include <cmath>

namespace zelui::ui {

namespace {

// How long an edit stays as a hidden child after a commit or cancel. Removal waits for the timer,
// so the edit is not removed from within its own notification.
constexpr float kEditRemovalSeconds = 1.0f;

// Only A to Z fold; every other code unit compares exactly.
char16_t folded(char16_t c) { return c < 0x80 ? static_cast<char16_t>(std::tolower(c)) : c; }

// Copies unit by unit, which keeps the text intact because wchar_t is 16 bits wide on Windows.
std::u16string themeFontFamily() {
    const std::wstring& family = ThemeGetString(7);
    return std::u16string(family.begin(), family.end());
}

}  // namespace

UI_TextEdit* UI_Popup::GetEdit() {
    if (ChildCount() == 0) return nullptr;
    return CheckedControlCast<UI_TextEdit>(GetChild(0).get());
}

// A finished edit waiting for removal is hidden, so this is false while GetEdit still returns it.
bool UI_Popup::IsEditing() const { return ChildCount() > 0 && GetChild(0)->IsVisible(); }

void UI_Popup::CopyTextIntoEdit() {
    if (UI_TextEdit* edit = GetEdit()) edit->SetText(GetText());
}

// Stopping the timer keeps a pending removal from hitting an edit opened later.
void UI_Popup::CloseEdit() {
    StopTimer(editTimerId_);
    RemoveAllChildren();
}

// Replaces any leftover edit first, so the new one becomes child 0, where GetEdit looks. The held
// reference keeps the pop-up alive through calls that may run outside code.
void UI_Popup::OpenEdit() {
    if (!IsEditable()) return;
    CountedRef<UI_Popup> held(this);
    if (ChildCount() > 0) CloseEdit();
    const int editAlignment = alignment_ == 1 || alignment_ == 2 ? alignment_ : 0;
    CountedRef<UI_TextEdit> edit(new UI_TextEdit(0, editAlignment));
    edit->SetLeftMargin(1);
    edit->SetFontFamily(themeFontFamily());
    edit->SetFontSize(fontSize_);
    RectF bounds = GetArrowRect(GetBounds(false)).first;
    // Centres a box of about the font size plus 6: height 24 with size 11 gives a gap of
    // floor(3.5) = 3 and an edit 18 high. In a part that is too low the gap turns negative and the
    // edit overhangs it.
    const float gap = std::floor((bounds.height - (fontSize_ + 6)) / 2);
    bounds.y += gap;
    bounds.height -= 2 * gap;
    bounds.x += 2;
    bounds.width -= 2;
    edit->SetBounds(bounds);
    AddChild(edit.get());
    // The text is set before the handler is attached, so this first fill does not reach
    // OnEditInteraction.
    edit->SetText(GetText());
    if (!editHandler_)
        editHandler_ = std::make_shared<InteractionHandlers::Function>(
            [this](UI_InteractiveControlChangedMessage& message) { OnEditInteraction(message.kind); });
    edit->AddInteractionHandler(editHandler_);
    edit->SetDrawsFrame(false);
    edit->Invalidate(nullptr);
    edit->SetVisible(true);
    edit->TakeFocus();
    const RectL area{static_cast<long>(std::floor(bounds.x)), static_cast<long>(std::floor(bounds.y)),
                     static_cast<long>(std::ceil(bounds.width)), static_cast<long>(std::ceil(bounds.height))};
    Invalidate(&area);
}

// Commit and cancel share the ending below the switch, while begin and update return early. Commit
// applies no text itself and relies on the updates before it.
void UI_Popup::OnEditInteraction(int kind) {
    CountedRef<UI_Popup> held(this);
    switch (kind) {
    case kInteractionBegin:
        NotifyInteractionBegin();
        return;
    case kInteractionUpdate: {
        const std::u16string before = GetText();
        ApplyEditText();
        if (GetText() != before) NotifyInteractionUpdate(0);
        return;
    }
    case kInteractionCommit:
        NotifyInteractionCommit();
        NotifyChanged();
        break;
    case kInteractionCancel:
        NotifyInteractionCancel();
        break;
    default:
        return;
    }
    // Checked again because a listener notified above may already have closed the edit.
    if (ChildCount() > 0) GetChild(0)->SetVisible(false);
    StartTimer(kEditRemovalSeconds, editTimerId_);
    Invalidate(nullptr);
}

bool UI_Popup::OnTimer(std::intptr_t argument) {
    if (argument != editTimerId_) return false;
    CloseEdit();
    return true;
}

void UI_Popup::ApplyEditText() {
    UI_TextEdit* edit = GetEdit();
    if (!edit) return;
    std::u16string text = edit->GetText();
    if (updateDepth_ != 0 || editMode_ != 2) {
        ApplyText(text);
        return;
    }
    // Setting the edit's text below can come back as another update. The raised depth sends that
    // nested call down the plain ApplyText path and so prevents a second completion.
    ScopedCounter depth(&updateDepth_);
    if (OS_EditText* native = edit->GetOSEditText()) {
        // With "Blue" completed from "Bl" the caret is at 2; typing u makes "Bluue" with the caret
        // at 3, and cutting there leaves "Blu". A fully selected text starts at 0 and would be cut
        // to nothing, so it is exempt.
        const auto [start, end] = native->GetSelection();
        const bool whole = start == 0 && end == static_cast<int>(text.size());
        // The tail after the caret is what the last completion put there.
        if (!whole && start >= 0 && start < static_cast<int>(text.size())) text.resize(start);
    }
    ApplyTypedText(text);
}

// Without a match the selection stays, except that empty input picks item 0, or none if that is
// unselectable. The edit then shows the item's full text with the caret after the matched part, so
// "Blx" returns to "Blue" with the caret at 2.
void UI_Popup::ApplyTypedText(const std::u16string& typed) {
    auto [index, length] = FindBestPrefixMatch(typed);
    if (index < 0) {
        index = selectedIndex_;
        if (typed.empty()) index = IsItemUnselectable(0) ? -1 : 0;
    }
    SetSelectedIndex(index);
    if (UI_TextEdit* edit = GetEdit()) {
        edit->SetText(GetText());
        edit->SetSelection(length, length);
    }
}

// Finds the selectable item sharing the longest start with the typed text, even if not all of it
// matches; the first wins a tie. For "ree", "Red" scores 2 and "Reef" 3, giving index 1 and length
// 3.
std::pair<int, int> UI_Popup::FindBestPrefixMatch(const std::u16string& typed) {
    std::pair<int, int> best{-1, 0};
    if (typed.empty()) return best;
    for (int i = 0; i < static_cast<int>(items_.size()); ++i) {
        if (!IsSelectable(i)) continue;
        const std::u16string& item = items_[i];
        const std::size_t compared = std::min(item.size(), typed.size());
        int same = 0;
        while (static_cast<std::size_t>(same) < compared && folded(item[same]) == folded(typed[same])) ++same;
        if (same > best.second) best = {i, same};
        if (same >= static_cast<int>(typed.size())) break;
    }
    return best;
}

}  // namespace zelui::ui
