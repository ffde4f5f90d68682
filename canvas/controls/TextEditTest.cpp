/*
 * Drives text edits through their native edit window with clicks and posted keys, and checks text,
 * focus and logged messages. An editing stretch opens with a begin when the focus arrives and
 * closes once, with a commit or a cancel. Several tests follow one way of closing it, and the last
 * mixes them at random. Others look at the native side, its client area, font and printed colours,
 * and one tests the message adapter by itself.
 */
#include "canvas_controls/MessageFunctionAdapter.h"
#include "canvas_controls/OS_EditText_WIN.h"
#include "canvas_controls/UI_ClearButtonTextEdit.h"
#include "support/TestDepth.h"
#include "testing/EditWindowTest.h"

#include <random>

namespace {

using namespace controls_testing;

// A text edit and a focusable view beside it in a toolkit window.
class TextEdits : public EditWindowTest {
protected:
    template <typename Edit = UI_TextEdit, typename... Args>
    CountedRef<Edit> Make(RectF bounds, Args... args) {
        return MakeEdit<Edit>(bounds, args...);
    }

    // Asks Windows which window has the keyboard focus, so it tests the native edit and not the
    // toolkit's own idea of focus.
    bool EditHasFocus(UI_TextEdit& control) { return GetFocus() == EditOf(control); }
};

using Kinds = std::vector<std::string>;

TEST_F(TextEdits, TypingReturnCommitsAndMovesTheFocusUp) {
    auto edit = Make({20, 20, 150, 24}, 0, 0);
    EXPECT_EQ(edit->GetName(), "UI_TextEdit");
    EXPECT_FALSE(edit->IsUndetermined());
    ClickInto(*edit);
    ASSERT_TRUE(EditHasFocus(*edit));
    EXPECT_EQ(log.Kinds(), Kinds{"begin"});
    TypeTo(EditOf(*edit), u"ab");
    EXPECT_EQ(log.Count("update"), 2);
    EXPECT_EQ(edit->GetText(), u"ab");
    // The log is emptied so that the next check sees just what Return causes.
    log.entries.clear();
    std::vector<int> ends;
    auto end = std::make_shared<EditEndHandlers::Function>([&](int how, UI_Node&) { ends.push_back(how); });
    edit->AddEditEndHandler(end);
    PostKeyTo(EditOf(*edit), VK_RETURN);
    // The commit stands between two change messages, and a click on another control gives the same
    // sequence.
    EXPECT_EQ(log.Kinds(), (Kinds{"changed", "commit", "changed"}));
    // The end handler runs once, and Return is reported to it as 0.
    EXPECT_EQ(ends, std::vector<int>{0});
    EXPECT_FALSE(edit->HasFocus(false));
    // The focus leaving afterwards is no second end of the stretch.
    window->TakeFocus();
    Pump();
    EXPECT_EQ(log.Count("commit"), 1);
}

TEST_F(TextEdits, EscapeRestoresTheTextAndCancels) {
    auto edit = Make({20, 20, 150, 24}, 0, 0);
    edit->SetText(u"keep");
    EXPECT_TRUE(log.entries.empty());
    ClickInto(*edit);
    // The caret goes behind the last letter, so the typed letters make "keeper" and Escape has
    // something to undo.
    edit->SetSelection(4, 4);
    TypeTo(EditOf(*edit), u"er");
    PostKeyTo(EditOf(*edit), VK_ESCAPE);
    EXPECT_EQ(edit->GetText(), u"keep");
    // A cancelled stretch reports neither a change nor a commit.
    EXPECT_EQ(log.Kinds(), (Kinds{"begin", "cancel"}));
    EXPECT_FALSE(edit->HasFocus(false));
}

TEST_F(TextEdits, UndeterminedTextGoesAtFocusInAndComesBackOnEscape) {
    auto edit = Make({20, 20, 150, 24}, 0, 0);
    edit->SetUndetermined();
    EXPECT_EQ(edit->GetText(), u"?");
    ClickInto(*edit);
    // Focus takes away both the question mark and the undetermined state, so typing starts from an
    // empty text. Escape has to bring both back.
    EXPECT_EQ(edit->GetText(), u"");
    EXPECT_FALSE(edit->IsUndetermined());
    PostKeyTo(EditOf(*edit), VK_ESCAPE);
    EXPECT_TRUE(edit->IsUndetermined());
    EXPECT_EQ(edit->GetText(), u"?");

    ClickInto(*edit);
    TypeTo(EditOf(*edit), u"7");
    PostKeyTo(EditOf(*edit), VK_RETURN);
    // Committing a typed text settles the value for good, unlike the Escape above.
    EXPECT_FALSE(edit->IsUndetermined());
    EXPECT_EQ(edit->GetText(), u"7");
}

TEST_F(TextEdits, AClickOnAnotherControlCommitsAndYieldsTheFocus) {
    auto edit = Make({20, 20, 150, 24}, 0, 0);
    auto other = addView(window.get(), {20, 100, 60, 30}, ColorRGBA{0, 1, 0, 1});
    // The view must accept the focus, since it is the loss of focus that ends the stretch in the
    // edit.
    other->focusable = true;
    ClickInto(*edit);
    TypeTo(EditOf(*edit), u"x");
    log.entries.clear();
    Click(other.get());
    EXPECT_EQ(log.Kinds(), (Kinds{"changed", "commit", "changed"}));
    EXPECT_FALSE(edit->HasFocus(false));
}

TEST_F(TextEdits, MultiLineReturnBreaksTheLineAndKeypadEnterCommits) {
    auto edit = Make({20, 20, 150, 60}, int(editMultiLine), 0);
    ClickInto(*edit);
    TypeTo(EditOf(*edit), u"a");
    // Emptied so that the later check sees just the Return posted next. That message is built by
    // hand with a repeat count of 1 and the scan code from bit 16 up, the layout Windows uses for
    // key messages.
    window->keys.clear();
    // The key going down and its character; neither reaches the window above.
    PostMessageW(EditOf(*edit), WM_KEYDOWN, VK_RETURN,
                 1 | (MapVirtualKeyW(VK_RETURN, MAPVK_VK_TO_VSC) << 16));
    Pump();
    EXPECT_EQ(edit->GetText(), u"a\r\n");
    EXPECT_EQ(log.Count("commit"), 0);
    EXPECT_TRUE(window->keys.empty());
    // Both Enter keys share the code VK_RETURN and differ in the extended-key flag, so the last
    // argument makes this the keypad one.
    PostKeyTo(EditOf(*edit), VK_RETURN, 0, true);
    EXPECT_EQ(log.Count("commit"), 1);
    // Line breaks of any kind are the control's own when set.
    edit->SetText(u"one\ntwo");
    EXPECT_EQ(edit->GetText(), u"one\r\ntwo");
}

TEST_F(TextEdits, TheClearButtonEmptiesTheTextAndKeepsTheFocus) {
    auto edit = Make<UI_ClearButtonTextEdit>({20, 20, 150, 24}, 0);
    EXPECT_EQ(edit->GetName(), "UI_ClearButtonTextEdit");
    UI_PictureButton* button = edit->GetClearButton();
    EXPECT_FALSE(button->IsVisible());
    edit->SetText(u"text");
    // The button follows the text even when code sets it, though such a change sends no message.
    EXPECT_TRUE(button->IsVisible());
    EXPECT_TRUE(log.entries.empty());
    ClickInto(*edit);
    log.entries.clear();
    Click(button);
    EXPECT_EQ(edit->GetText(), u"");
    EXPECT_FALSE(button->IsVisible());
    EXPECT_EQ(log.Count("changed"), 1);
    // Clearing is an edit within the stretch: it reports one change but does not commit, and the
    // focus stays so that typing can go on.
    EXPECT_EQ(log.Count("commit"), 0);
    EXPECT_TRUE(edit->HasFocus(false));
    TypeTo(EditOf(*edit), u"z");
    EXPECT_TRUE(button->IsVisible());
}

TEST_F(TextEdits, TheSideAreaNeedsRoomForTheText) {
    struct Case {
        float width;
        bool side;
    };
    // The widths 45 and 46 lie on either side of the limit where the side area appears.
    for (const Case& c : {Case{45, false}, Case{46, true}, Case{150, true}}) {
        SCOPED_TRACE(c.width);
        auto edit = Make<UI_ClearButtonTextEdit>({20, 20, c.width, 24}, 0);
        // The cast to the Windows class gives access to the native window, whose client area shows
        // how much room the text really gets.
        auto* container = static_cast<OS_EditText_WIN*>(edit->GetOSEditText());
        RECT client{};
        GetClientRect(container->GetEditWindow(), &client);
        EXPECT_EQ(edit->GetSideView()->IsVisible(), c.side);
        // The frame takes 4 and the side area 15. At 46 the text keeps 46 - 4 - 15 = 27, while at
        // 45 the side area is hidden and the text has 41.
        EXPECT_EQ(client.right, long(c.width - 4 - (c.side ? 15 : 0)));
        EXPECT_EQ(client.bottom, 20);
        window->RemoveChild(edit.get());
    }
}

TEST_F(TextEdits, ScaledViewsGiveTheNativeFontTheScaledSize) {
    auto zoomed = addView(window.get(), {0, 0, 300, 180}, ColorRGBA{1, 1, 1, 1});
    zoomed->SetContentTransform({0, 0, 2, 2});
    CountedRef<UI_TextEdit> edit(new UI_TextEdit(0, 0));
    edit->SetBounds({5, 5, 100, 20});
    edit->SetVisible(true);
    zoomed->AddChild(edit.get());
    Pump();
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(EditOf(*edit), WM_GETFONT, 0, 0)), sizeof font, &font);
    // A negative height in LOGFONT means character height, here the font size 11 times the
    // parent's scale of 2.
    EXPECT_EQ(font.lfHeight, -22);
    edit->SetFontStyle(u"Bold");
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(EditOf(*edit), WM_GETFONT, 0, 0)), sizeof font, &font);
    EXPECT_EQ(font.lfWeight, 700);
    EXPECT_EQ(edit->GetFontStyle(), u"Bold");
    // The face name field holds 32 units including the terminator, so a name of 32 letters does
    // not fit. It is left empty and not cut short.
    edit->SetFontFamily(std::u16string(32, u'Q'));
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(EditOf(*edit), WM_GETFONT, 0, 0)), sizeof font, &font);
    EXPECT_EQ(std::wstring(font.lfFaceName), L"");
}

TEST_F(TextEdits, NativeColoursFollowTheStateAndTheTheme) {
    palette.Assign({kColor_TextEditNormalBackground, kColor_TextEditDisableBackground,
                    kColor_TextEditNormalText, kColor_TextEditDisableText});
    auto edit = Make({20, 20, 150, 24}, 0, 0);
    auto printed = [&] {
        // The canvas has the size of the native window, 150 - 4 by 24 - 4, and the pixel read is
        // near its lower right corner.
        DibCanvas canvas(146, 20, RGB(255, 255, 255));
        canvas.Print(EditOf(*edit));
        return canvas.At(140, 15);
    };
    EXPECT_EQ(printed(), palette.RgbOf(kColor_TextEditNormalBackground));
    edit->SetDisabled(true);
    EXPECT_EQ(printed(), palette.RgbOf(kColor_TextEditDisableBackground));
    edit->SetDisabled(false);
    palette.Set(kColor_TextEditNormalBackground, {0.5f, 0, 0.5f, 1});
    // The notification follows the palette change so that the native edit takes up the new colour.
    GetTheme()->NotifyChanged();
    // Half intensity, 0.5 * 255 = 127.5, rounds up to 0x80. Red and blue are equal, so their byte
    // order does not matter.
    EXPECT_EQ(printed(), 0x800080u);
}

TEST_F(TextEdits, TheFrameIsDrawnInTheColoursOfTheState) {
    palette.Assign(
        {kColor_TextEditOutlineNormal, kColor_TextEditOutlineDisabled, kColor_FocusAdornmentColor});
    auto edit = Make({20, 20, 150, 24}, 0, 0);
    auto frameAt = [&] {
        DibCanvas canvas(320, 200, RGB(255, 255, 255));
        canvas.Print(Handle());
        // One unit inside the left edge and half way down, where the frame is and the native
        // window is not.
        return canvas.At(21, 32);
    };
    EXPECT_EQ(frameAt(), palette.RgbOf(kColor_TextEditOutlineNormal));
    edit->SetDisabled(true);
    EXPECT_EQ(frameAt(), palette.RgbOf(kColor_TextEditOutlineDisabled));
}

TEST_F(TextEdits, TheAdapterCastsOrReportsAndRaisesWhenEmpty) {
    UI_ControlChangedMessage plain(nullptr);
    UI_ButtonChangedMessage button(nullptr, 0);
    std::vector<bool> got;
    auto handler = MessageFunctionAdapter<UI_ButtonChangedMessage, UI_ControlChangedMessage>::Handler(
        [&](UI_ButtonChangedMessage* m) { got.push_back(m != nullptr); });
    (*handler)(button);
    // A message of the wrong class raises before the callback runs, which is why the list at the
    // end holds a single entry.
    EXPECT_ANY_THROW((*handler)(plain));
    auto empty = MessageFunctionAdapter<UI_ButtonChangedMessage, UI_ControlChangedMessage>::Handler({});
    // An adapter can be made from an empty function, and the error comes when a message reaches
    // it.
    EXPECT_THROW((*empty)(button), std::bad_function_call);
    EXPECT_EQ(got, std::vector<bool>{true});
}

TEST_F(TextEdits, RandomClicksKeysAndFocusChangesKeepEveryStretchWhole) {
    auto edit = Make<UI_ClearButtonTextEdit>({20, 20, 150, 24}, 0);
    auto other = addView(window.get(), {20, 100, 60, 30}, ColorRGBA{0, 1, 0, 1});
    other->focusable = true;
    // The fixed seed repeats the same sequence on each run, so a failure can be reproduced.
    std::mt19937 random(5);
    const int kSteps = testing_support::testDepth(150, 1500);
    for (int i = 0; i < kSteps; ++i) {
        switch (random() % 6) {
        case 0:
            ClickInto(*edit);
            break;
        case 1:
            Click(other.get());
            break;
        case 2:
            // Covers the codes 0x20 to 0x7f, which includes the delete character.
            TypeTo(EditOf(*edit), std::u16string(1, char16_t(0x20 + random() % 0x60)));
            break;
        case 3:
            PostKeyTo(EditOf(*edit), random() % 2 ? VK_RETURN : VK_ESCAPE);
            break;
        case 4:
            // The button may be hidden at this point, because it shows just while there is text.
            Click(edit->GetClearButton());
            break;
        default:
            if (random() % 2)
                edit->SetUndetermined();
            else
                edit->SetText(u"set");
        }
    }
    // Moving the focus away closes a stretch the last step may have left open, without which the
    // final count could be 1.
    window->TakeFocus();
    other->TakeFocus();
    Pump();
    // Every begin is ended once, by a commit or a cancel, before the next begins.
    int open = 0;
    for (const LoggedMessage& entry : log.entries) {
        if (entry.kind == "begin") {
            // The count swings between 0 and 1: a second begin would find 1 here, and an end
            // without a begin would give -1 below.
            EXPECT_EQ(open++, 0);
        }
        if (entry.kind == "commit" || entry.kind == "cancel") {
            EXPECT_EQ(--open, 0);
        }
    }
    EXPECT_EQ(open, 0);
}

}  // namespace
