/*
 * Checks a toolkit text field that wraps the system's "EDIT" control, mostly by comparing what the
 * wrapper reports with what the native window says. The fixture puts one field in a window and
 * records the actions it reports, and keys go through the message queue, so pumping has to deliver
 * them before results are read. A test that makes a second field first removes the one before.
 * Actions pile up over a whole test, so the list is cleared where only the next step counts.
 */
#include "canvas_controls/OS_EditText_WIN.h"
#include "support/TestDepth.h"
#include "testing/EditWindowTest.h"

#include <random>

namespace {

using namespace controls_testing;

// A native edit placed straight in a toolkit window, with keys posted to the
// "EDIT" window and translated as the message loop does.
class NativeEdit : public EditWindowTest {
protected:
    // Does not take an earlier edit out of the window; callers that make several remove each one
    // first. Listening starts only after the edit has joined the window, so actions told before
    // that are not recorded.
    void Make(int flags, int alignment = 0) {
        edit = CountedRef<OS_EditText_WIN>(new OS_EditText_WIN(flags, alignment));
        edit->SetIntBounds({10, 10, 200, 60});
        edit->SetVisible(true);
        window->AddChild(edit.get());
        listen(*edit);
        Pump();
    }

    void listen(OS_EditText& target) {
        handler_ = target.AddTextEditHandler(std::make_shared<TextEditHandlers::Function>(
            [this](TextEditAction action, OS_EditText&) { actions.push_back(action); }));
    }

    HWND Edit() { return edit->GetEditWindow(); }

    // Pumps afterwards so that the focus-in action, and the saving of the text that goes with it,
    // are done before the caller continues.
    void Focus() {
        edit->TakeFocus();
        Pump();
    }

    void PostKey(int virtualKey, std::uint8_t modifiers = 0, bool extended = false) {
        PostKeyTo(Edit(), virtualKey, modifiers, extended);
    }

    void Type(const std::u16string& text) { TypeTo(Edit(), text); }

    int Count(TextEditAction action) const { return int(std::count(actions.begin(), actions.end(), action)); }

    CountedRef<OS_EditText_WIN> edit;
    std::vector<TextEditAction> actions;

private:
    TextEditHandlers::Handler handler_;
};

TEST_F(NativeEdit, StylesFollowFlagsAndAlignment) {
    struct Case {
        int flags, alignment;
        DWORD present, absent;
    };
    // Each case names the style bits that must be set and those that must not. Left alignment has
    // no bit of its own, so the unknown alignment 7 is recognised by the lack of both the centre
    // and the right bit.
    const Case cases[] = {
        {0, 0, ES_WANTRETURN | ES_AUTOHSCROLL, ES_MULTILINE | ES_AUTOVSCROLL | WS_HSCROLL | WS_VSCROLL},
        // A single line never gets scroll bars, even when both scroll flags ask.
        {editHorizontalScroll | editVerticalScroll, 0, ES_AUTOHSCROLL | ES_AUTOVSCROLL,
         WS_HSCROLL | WS_VSCROLL},
        {editMultiLine, 0, ES_MULTILINE | ES_AUTOVSCROLL, ES_AUTOHSCROLL | WS_HSCROLL | WS_VSCROLL},
        {editMultiLine | editVerticalScroll, 0, ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL, WS_HSCROLL},
        {editMultiLine | editHorizontalScroll, 0, ES_MULTILINE | ES_AUTOHSCROLL | WS_HSCROLL, WS_VSCROLL},
        {0, 1, ES_CENTER, ES_RIGHT},
        {0, 2, ES_RIGHT, ES_CENTER},
        {0, 7, 0, ES_CENTER | ES_RIGHT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.flags << " " << c.alignment);
        Make(c.flags, c.alignment);
        const DWORD style = GetWindowLongW(Edit(), GWL_STYLE);
        EXPECT_EQ(style & c.present, c.present);
        EXPECT_EQ(style & c.absent, 0u);
        // The native edit is a grandchild of the toolkit window, with a container window of its
        // own in between.
        EXPECT_EQ(GetParent(GetParent(Edit())), Handle());
        window->RemoveChild(edit.get());
    }
}

TEST_F(NativeEdit, EditFillsItsContainerAndNamesItsNodes) {
    Make(0);
    RECT client{};
    GetClientRect(Edit(), &client);
    EXPECT_EQ(client.right, 200);
    EXPECT_EQ(client.bottom, 60);
    EXPECT_EQ(edit->GetName(), "OS_EditText");
    EXPECT_EQ(edit->GetItem()->GetName(), "OS_EditTextItem");
    // Fractions are rounded to whole pixels: 5.5 goes up to 6 and 4.49 down to 4. The right edge,
    // 5.5 + 100.2 = 105.7, comes out at 106 and the bottom, 4.49 + 20.5 = 24.99, at 25.
    edit->SetBounds({5.5f, 4.49f, 100.2f, 20.5f});
    RECT inWindow{};
    GetWindowRect(GetParent(Edit()), &inWindow);
    // GetWindowRect answers in screen coordinates. The rectangle is passed as two points to bring
    // it into the client area of the toolkit window.
    MapWindowPoints(nullptr, Handle(), reinterpret_cast<POINT*>(&inWindow), 2);
    EXPECT_EQ(inWindow.left, 6);
    EXPECT_EQ(inWindow.top, 4);
    EXPECT_EQ(inWindow.right, 106);
    EXPECT_EQ(inWindow.bottom, 25);
}

TEST_F(NativeEdit, SettingTextIsSilentAndTypingNotifiesOncePerCharacter) {
    Make(0);
    edit->SetText(u"abc");
    edit->AppendText(u"def");
    EXPECT_EQ(edit->GetText(), u"abcdef");
    EXPECT_TRUE(actions.empty());
    Focus();
    ASSERT_EQ(actions, std::vector<TextEditAction>{textEditFocusIn});
    EXPECT_EQ(edit->GetSavedText(), u"abcdef");
    EXPECT_EQ(edit->GetSelection(), std::make_pair(0, 6));
    // Taking the focus has selected all six characters, so typing now would replace them. The
    // caret goes to the end first.
    edit->SetSelection(6, 6);
    Type(u"x");
    EXPECT_EQ(edit->GetText(), u"abcdefx");
    EXPECT_EQ(Count(textEditChanged), 1);
}

// The message is sent straight to the native window, past the queue and the focus, so it is the
// edit itself that has to refuse the character.
TEST_F(NativeEdit, CharacterWithoutFocusIsDropped) {
    Make(0);
    SendMessageW(Edit(), WM_CHAR, 'q', 1);
    EXPECT_EQ(edit->GetText(), u"");
    EXPECT_TRUE(actions.empty());
}

// With nothing typed, Escape reports only itself. After "ed" has been added it puts back the text
// saved at focus-in, selects all of it and reports the change before the escape.
TEST_F(NativeEdit, EscapeRestoresTheTextOfFocusIn) {
    Make(0);
    edit->SetText(u"start");
    Focus();
    PostKey(VK_ESCAPE);
    EXPECT_EQ(actions, (std::vector<TextEditAction>{textEditFocusIn, textEditEscape}));
    actions.clear();
    edit->SetSelection(5, 5);
    Type(u"ed");
    EXPECT_EQ(edit->GetText(), u"started");
    actions.clear();
    PostKey(VK_ESCAPE);
    EXPECT_EQ(edit->GetText(), u"start");
    EXPECT_EQ(edit->GetSelection(), std::make_pair(0, 5));
    EXPECT_EQ(actions, (std::vector<TextEditAction>{textEditChanged, textEditEscape}));
}

TEST_F(NativeEdit, ReturnCommitsOneLineAndBreaksManyLines) {
    Make(0);
    Focus();
    actions.clear();
    PostKey(VK_RETURN);
    EXPECT_EQ(actions, std::vector<TextEditAction>{textEditEnter});
    EXPECT_EQ(edit->GetText(), u"");
    window->RemoveChild(edit.get());

    Make(editMultiLine);
    Focus();
    Type(u"ab");
    actions.clear();
    PostKey(VK_RETURN);
    EXPECT_EQ(edit->GetText(), u"ab\r\n");
    EXPECT_EQ(Count(textEditEnter), 0);
    // The extended bit marks the Enter key of the number pad. In a multi-line edit that key
    // commits and leaves the text alone, while the main Return key breaks the line.
    PostKey(VK_RETURN, 0, true);
    EXPECT_EQ(Count(textEditEnter), 1);
    EXPECT_EQ(edit->GetText(), u"ab\r\n");
}

// Each flag is tried on a fresh edit. Inserting keeps the focus in the field, while passing on
// leaves the text empty and lets the window see the key.
TEST_F(NativeEdit, TabMovesTheFocusInsertsOrPassesOn) {
    Make(editTabInsertsTab);
    Focus();
    PostKey(VK_TAB);
    EXPECT_EQ(edit->GetText(), u"\t");
    EXPECT_TRUE(edit->GetItem()->HasFocus(true));
    window->RemoveChild(edit.get());

    Make(editTabPassesOn);
    Focus();
    window->keys.clear();
    PostKey(VK_TAB);
    EXPECT_EQ(edit->GetText(), u"");
    EXPECT_FALSE(window->keys.empty());
}

TEST_F(NativeEdit, KeysOfAnEditWithoutParentAreSwallowedSilently) {
    CountedRef<OS_EditText_WIN> loose(new OS_EditText_WIN(0, 0));
    listen(*loose);
    for (UINT key : {VK_RETURN, VK_ESCAPE, VK_TAB}) {
        // The event is put together by hand because this edit was never added to a window. The low
        // word of the last argument is the repeat count, and the scan code starts at bit 16.
        KeyboardEvent event(
            OS_Event(loose->GetEditWindow(), WM_KEYDOWN, key, 1 | (MapVirtualKeyW(key, 0) << 16)));
        EXPECT_TRUE(loose->OnKeyEvent(loose.get(), event));
    }
    EXPECT_TRUE(actions.empty());
}

TEST_F(NativeEdit, ExtraModifiersGoToTheNativeControl) {
    Make(0);
    edit->SetText(u"abc");
    Focus();
    edit->SetSelection(1, 1);
    // Only the exact combination counts as the shortcut. With Shift added the caret stays at 1,
    // and with Control alone all three characters are selected.
    PostKey('A', kModifierShift | kModifierControl);
    EXPECT_EQ(edit->GetSelection(), std::make_pair(1, 1));
    PostKey('A', kModifierControl);
    EXPECT_EQ(edit->GetSelection(), std::make_pair(0, 3));
}

TEST_F(NativeEdit, UndoAndTheClipboardAgainstTheSystem) {
    Make(0);
    Focus();
    EXPECT_FALSE(edit->CanRedo());
    // Redo with nothing to redo must have no effect on the typing that follows.
    edit->Redo();
    Type(u"hello");
    EXPECT_TRUE(edit->CanUndo());
    edit->SetSelection(0, 2);
    EXPECT_TRUE(edit->CanCopy());
    EXPECT_TRUE(edit->CanCut());
    edit->Copy();
    EXPECT_EQ(ClipboardText(), u"he");
    EXPECT_TRUE(edit->CanPaste());

    // Cut and paste by key are told once by the key and once by the control's own change.
    actions.clear();
    edit->SetSelection(0, 1);
    PostKey('X', kModifierControl);
    EXPECT_EQ(edit->GetText(), u"ello");
    EXPECT_EQ(ClipboardText(), u"h");
    EXPECT_EQ(Count(textEditChanged), 2);
    actions.clear();
    edit->SetSelection(4, 4);
    PostKey('V', kModifierControl);
    EXPECT_EQ(edit->GetText(), u"elloh");
    EXPECT_EQ(Count(textEditChanged), 2);

    edit->SetSelection(0, 0);
    EXPECT_FALSE(edit->CanCopy());
    edit->SetSelection(0, 4);
    edit->ClearSelection();
    EXPECT_EQ(edit->GetText(), u"h");
    edit->Undo();
    EXPECT_EQ(edit->GetText(), u"elloh");
    EXPECT_TRUE(edit->HasText());

    // A megabyte from the clipboard arrives whole or as far as the control takes it,
    // and the text read back is what the control holds.
    SetClipboardText(std::u16string(1 << 20, u'z'));
    // A limit of zero raises the control to the largest text it supports; the default limit would
    // cut the paste short.
    SendMessageW(Edit(), EM_SETLIMITTEXT, 0, 0);
    // The paste has to replace the old text, or its letters would fail the check that only 'z' is
    // left.
    edit->SelectAll();
    edit->Paste();
    const std::u16string text = edit->GetText();
    EXPECT_EQ(int(text.size()), GetWindowTextLengthW(Edit()));
    EXPECT_EQ(text.find_first_not_of(u'z'), std::u16string::npos);
}

TEST_F(NativeEdit, ReplaceSelectionAndTheBaseReplacement) {
    Make(0);
    edit->SetText(u"hello world");
    edit->SetSelection(6, 11);
    edit->ReplaceSelection(u"there");
    EXPECT_EQ(edit->GetText(), u"hello there");
    edit->SetSelection(0, 5);
    // The qualified name calls the base version even though the object is the native class.
    // Afterwards the caret stands behind the two new characters.
    edit->OS_EditText::ReplaceSelection(u"hi");
    EXPECT_EQ(edit->GetText(), u"hi there");
    EXPECT_EQ(edit->GetSelection(), std::make_pair(2, 2));
    // The native replacement is an edit of the control, told by its own change; the
    // base builds the text and sets it, which tells nothing.
    EXPECT_EQ(actions, std::vector<TextEditAction>{textEditChanged});
}

TEST_F(NativeEdit, FontsReadBackFromTheSystem) {
    Make(0);
    auto fontOf = [this] {
        LOGFONTW font{};
        GetObjectW(reinterpret_cast<HFONT>(SendMessageW(Edit(), WM_GETFONT, 0, 0)), sizeof font, &font);
        return font;
    };
    // A negative height in LOGFONT is the height of the characters without internal leading.
    // Halves round up, so a size of 22.5 becomes -23.
    EXPECT_EQ(std::wstring(fontOf().lfFaceName), L"Tahoma");
    EXPECT_EQ(fontOf().lfHeight, -11);
    const std::u16string bold = u"Bold";
    edit->SetFont(u"Tahoma", 22.5f, &bold);
    EXPECT_EQ(fontOf().lfHeight, -23);
    EXPECT_EQ(fontOf().lfWeight, 700);
    EXPECT_FALSE(fontOf().lfItalic);
    const std::u16string boldItalic = u"Bold Italic";
    edit->SetFont(u"Tahoma", 11, &boldItalic);
    EXPECT_TRUE(fontOf().lfItalic);
    const std::u16string other = u"Light";
    // The face name field holds 32 characters including the closing zero, so 31 is the longest
    // name that fits. A name of 32 leaves the field empty instead of being cut off.
    edit->SetFont(std::u16string(32, u'F'), 11, &other);
    EXPECT_EQ(std::wstring(fontOf().lfFaceName), L"");
    EXPECT_EQ(fontOf().lfWeight, 400);
    edit->SetFont(std::u16string(31, u'F'), 11, nullptr);
    EXPECT_EQ(std::wstring(fontOf().lfFaceName), std::wstring(31, L'F'));
    // A new font resets the margins; the stored ones come back.
    edit->SetMargins(7, 3);
    edit->SetFont(u"Tahoma", 12, nullptr);
    const LRESULT margins = SendMessageW(Edit(), EM_GETMARGINS, 0, 0);
    EXPECT_EQ(LOWORD(margins), 7);
    EXPECT_EQ(HIWORD(margins), 3);
}

TEST_F(NativeEdit, ColoursPaintBehindTheText) {
    Make(0);
    edit->SetText(u"x");
    // Prints the native window into a bitmap of its own size. The point (150, 50) is far from the
    // single letter at the start of the line, so it shows only the background.
    auto printed = [this](int x, int y) {
        DibCanvas canvas(200, 60, RGB(255, 255, 255));
        canvas.Print(Edit());
        return canvas.At(x, y);
    };
    edit->SetColors({0, 0, 0, 1}, {1, 0, 0, 1});
    EXPECT_EQ(rgbOf(edit->GetColors().second), 0xFF0000u);
    EXPECT_EQ(printed(150, 50), 0xFF0000u);
    edit->SetColors({0, 0, 0, 1}, {0, 0, 1, 1});
    EXPECT_EQ(printed(150, 50), 0x0000FFu);
    // A read-only edit asks for its colours as a static control does.
    edit->SetReadOnly(true);
    EXPECT_TRUE(GetWindowLongW(Edit(), GWL_STYLE) & ES_READONLY);
    EXPECT_EQ(printed(150, 50), 0x0000FFu);
}

TEST_F(NativeEdit, PasswordCharactersAndScrolling) {
    Make(editMultiLine | editVerticalScroll);
    edit->SetPasswordChar(true, u'*');
    EXPECT_EQ(SendMessageW(Edit(), EM_GETPASSWORDCHAR, 0, 0), 0);  // a multi-line edit has none
    std::u16string lines;
    for (int i = 0; i < 40; ++i) lines += u"line\r\n";
    edit->SetText(lines);
    edit->ScrollToEnd();
    EXPECT_GT(SendMessageW(Edit(), EM_GETFIRSTVISIBLELINE, 0, 0), 0);
    window->RemoveChild(edit.get());
    Make(0);
    edit->SetPasswordChar(true, u'*');
    EXPECT_EQ(SendMessageW(Edit(), EM_GETPASSWORDCHAR, 0, 0), '*');
    edit->SetPasswordChar(false, u'*');
    EXPECT_EQ(SendMessageW(Edit(), EM_GETPASSWORDCHAR, 0, 0), 0);
}

TEST_F(NativeEdit, RandomKeysAndCharactersNeverBreakTheEdit) {
    // The clipboard text ends in half a surrogate pair, so pasting brings in malformed UTF-16 as
    // well as a line break.
    SetClipboardText(u"clip\r\n\xD800");
    const int kSteps = testing_support::testDepth(400, 4000);
    for (int flags : {0, editMultiLine | editTabInsertsTab}) {
        Make(flags);
        Focus();
        std::mt19937 random(flags + 7);
        // Control codes, lone surrogates and 0xFFFF are posted as characters, mixed with printable
        // ASCII from 0x20 to 0x7E.
        const char16_t specials[] = {0, 1, 8, 9, 10, 13, 27, 0x7F, 0xD800, 0xDC00, 0xFFFF, u'é'};
        for (int i = 0; i < kSteps; ++i) {
            switch (random() % 3) {
            case 0:
                PostMessageW(Edit(), WM_CHAR, specials[random() % std::size(specials)], 1);
                break;
            case 1:
                PostMessageW(Edit(), WM_CHAR, 0x20 + random() % 0x5F, 1);
                break;
            default: {
                const int keys[] = {VK_RETURN, VK_ESCAPE, VK_TAB, VK_BACK, VK_LEFT,
                                    VK_DELETE, 'A',       'X',    'V',     'Z'};
                PostKey(keys[random() % std::size(keys)], std::uint8_t(random() % 2 ? kModifierControl : 0));
                // A key such as Tab can take the focus away, and without it later characters would
                // be dropped, so it is given back.
                if (!edit->GetItem()->HasFocus(true)) Focus();
            }
            }
            if (i % 50 == 0) Pump();
        }
        Pump();
        // Whatever the input did, the wrapper must return as many characters as the control holds.
        // The pump just before has emptied the queue, so no posted key can change the text between
        // the two readings.
        EXPECT_EQ(int(edit->GetText().size()), GetWindowTextLengthW(Edit()));
        window->RemoveChild(edit.get());
        edit = CountedRef<OS_EditText_WIN>();
    }
}

}  // namespace
