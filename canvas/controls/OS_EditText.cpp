/*
 * Gives a text edit its platform-independent behaviour: key commands, notification of handlers and
 * undoing an edit with Escape. A key event passes from OnKeyEvent to handleKeyDown, which acts
 * through text operations such as SetText and Paste and reports the outcome through Notify. The
 * text saved on focus-in is what Escape later puts back, so a focus-in notification has to come
 * before the editing starts.
 */
#include "canvas_controls/OS_EditText.h"

#include "canvas_core/LineEndings.h"

namespace zelui::ui {

namespace {

constexpr std::uint32_t kKeyTab = 3;
constexpr std::uint32_t kKeyReturn = 4;
constexpr std::uint32_t kKeyEnter = 5;
constexpr std::uint32_t kKeyEscape = 6;

constexpr std::uint32_t controlKey(char letter) { return kCharacterKeyBit | std::uint32_t(letter); }

}  // namespace

OS_EditText::OS_EditText(int flags) : flags_(flags) { SetName("OS_EditText"); }

OS_EditText::~OS_EditText() = default;

// Rebuilds the whole text around the selection. With "abcdef", a selection from 2 to 4 and "X"
// inserted, the result is "abXef" with the caret at 3. Null inserts nothing and so deletes the
// selection.
void OS_EditText::ReplaceSelection(const char16_t* text) {
    const auto [start, end] = GetSelection();
    const std::u16string current = GetText();
    const std::size_t from = std::min<std::size_t>(std::max(start, 0), current.size());
    // An end before the start counts as an empty selection: 5 to 2 inserts at 5 and removes
    // nothing.
    const std::size_t to = std::min<std::size_t>(std::max(end, start), current.size());
    const std::u16string inserted = text ? text : u"";
    SetText(current.substr(0, from) + inserted + current.substr(std::max(from, to)));
    const int caret = int(from + inserted.size());
    SetSelection(caret, caret);
}

void OS_EditText::SetColors(const ColorRGBA& text, const ColorRGBA& background) {
    textColor_ = text;
    backgroundColor_ = background;
}

std::pair<ColorRGBA, ColorRGBA> OS_EditText::GetColors() { return {textColor_, backgroundColor_}; }

TextEditHandlers::Handler OS_EditText::AddTextEditHandler(const TextEditHandlers::Handler& handler) {
    return textEditHandlers_.Add(handler);
}

void OS_EditText::Notify(TextEditAction action) {
    // Saved before the handlers run, so a change made by one of them does not alter what Escape
    // restores.
    if (action == textEditFocusIn) savedText_ = GetText();
    // A handler may release the last outside reference to this edit, so one is held until the
    // sending is over.
    CountedRef<OS_EditText> held(this);
    textEditHandlers_.Send(action, *this);
}

bool OS_EditText::OnKeyEvent(UI_Node*, KeyboardEvent& event) {
    if (event.kind != kKeyDown && event.kind != kKeyCharacter) return false;
    bool handled = true;
    const bool matched = handleKeyDown(event, handled);
    // A key from the table can still be left unhandled, which lets the event travel on. Tab does
    // this when the edit passes it on.
    return matched && handled;
}

// Answers whether the key is one of the table; the action runs for the key-down only,
// so the character the same key makes never reaches the native control.
bool OS_EditText::handleKeyDown(KeyboardEvent& event, bool& handled) {
    const bool down = event.kind == kKeyDown;
    const bool hasParent = GetParentNode() != nullptr;
    if (event.IsKeyWithModifiers(kKeyReturn, 0)) {
        if (!down) return true;
        if (flags_ & editMultiLine) {
            const std::wstring lineBreak = zelcore::line_ending_text(0);
            ReplaceSelection(std::u16string(lineBreak.begin(), lineBreak.end()).c_str());
        } else if (hasParent) {
            Notify(textEditEnter);
        }
        return true;
    }
    if (event.IsKeyWithModifiers(kKeyEnter, 0)) {
        if (down && hasParent) Notify(textEditEnter);
        return true;
    }
    if (event.IsKeyWithModifiers(kKeyEscape, 0)) {
        if (down && hasParent) escape();
        return true;
    }
    if (event.IsKeyWithModifiers(kKeyTab, 0) || event.IsKeyWithModifiers(kKeyTab, kModifierShift)) {
        // Inserting a tab takes precedence when both Tab flags are set.
        if (flags_ & editTabInsertsTab) {
            if (down) ReplaceSelection(u"\t");
            return true;
        }
        if (flags_ & editTabPassesOn) {
            handled = false;
            return true;
        }
        // An edit in no container has nowhere to move the focus to.
        UI_Container* container = GetParentContainer();
        if (down && container) MoveFocus((event.modifiers & kModifierShift) == 0, GetIndex(), container);
        return true;
    }
    if (event.IsKeyWithModifiers(controlKey('A'), kModifierControl)) {
        if (down) SelectAll();
        return true;
    }
    if (event.IsKeyWithModifiers(controlKey('C'), kModifierControl)) {
        if (down) Copy();
        return true;
    }
    if (event.IsKeyWithModifiers(controlKey('X'), kModifierControl)) {
        if (down) {
            Cut();
            Notify(textEditChanged);
        }
        return true;
    }
    if (event.IsKeyWithModifiers(controlKey('V'), kModifierControl)) {
        if (down) {
            Paste();
            Notify(textEditChanged);
        }
        return true;
    }
    return false;
}

void OS_EditText::escape() {
    CountedRef<OS_EditText> held(this);
    // SetText may be silent, as it is on Windows, so the change is announced here, before the
    // escape itself. If the text equals the saved one, the escape alone is reported.
    if (GetText() != savedText_) {
        SetText(savedText_);
        SelectAll();
        Notify(textEditChanged);
    }
    Notify(textEditEscape);
}

}  // namespace zelui::ui
