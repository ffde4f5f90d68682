/*
 * Drives pop-up controls in a test window with mouse, wheel and key input, and checks the
 * selection, the text and the messages sent. Make adds a popup to the window, ties the log to it
 * and stores it in the shared popup field that Wheel and ExpectSoundSelection use, so Make comes
 * first. A MenuDriver has to exist before the input that opens a menu, since it supplies the
 * menu's keys and records what was shown. Once a menu has closed, a test calls Settle before it
 * expects another click to open one.
 */
#include "canvas_controls/OS_EditText_WIN.h"
#include "canvas_controls/UI_PicturePopup.h"
#include "canvas_controls/UI_Popup.h"
#include "canvas_controls/UI_TextEdit.h"
#include "support/TestDepth.h"
#include "testing/ControlTesting.h"
#include "testing/CursorProbe.h"
#include "testing/MenuDriver.h"

#include <random>

namespace {

using namespace controls_testing;

// A pop-up that counts its menu runs: each one sets the down state first.
class CountingPopup : public UI_Popup {
public:
    using UI_Popup::UI_Popup;
    // Counts calls that pass true, so letting the state go adds nothing. A direct call from a test
    // counts as well, so the count is compared before and after a click and its absolute value
    // means little.
    void SetDownState(bool down) override {
        if (down) ++menuRuns;
        UI_Popup::SetDownState(down);
    }
    int menuRuns = 0;
};

class Popups : public ControlWindowTest {
protected:
    // Edit mode 0 gives a plain pop-up; the combo tests pass 1 or 2. A second call replaces the
    // popup field while the earlier control stays in the window.
    CountedRef<CountingPopup> Make(std::vector<std::u16string> items, int editMode = 0) {
        CountedRef<CountingPopup> made = addView<CountingPopup>(window.get(), {20, 20, 120, 22}, editMode);
        made->SetItems(items);
        made->SetWantsFocus(true);
        // The lambda reads the index when the log calls it, so an entry can hold the selection at
        // that moment. It captures a raw pointer and adds no count, so it must not run after the
        // popup is gone.
        log.Attach(*made, [p = made.get()] { return p->GetSelectedIndex(); });
        popup = made;
        return made;
    }

    // Lets the menu guard's tenth of a second pass.
    void Settle() {
        // 150 ms leaves a margin over the 100 ms guard. Nothing is dispatched during the sleep, so
        // Pump handles the messages that piled up.
        Sleep(150);
        Pump();
    }

    // The modifiers are down for the press alone and cleared before the release. A message that
    // still reports them therefore took them from the press.
    void ClickAt(POINT at, std::uint8_t modifiers = 0) {
        SetModifierKeys(modifiers);
        Press(at);
        SetModifierKeys(0);
        Release(at);
    }

    // Positive notches turn the wheel away from the user. MoveTo takes the client point, but
    // WM_MOUSEWHEEL carries screen coordinates, so the conversion has to come after the move.
    // Wheel(-1) puts -120 in the high word, which the receiver reads back as a signed value.
    void Wheel(int notches) {
        POINT at = CentreOf(popup.get());
        MoveTo(at);
        ClientToScreen(Handle(), &at);
        PostMessageW(Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, notches * WHEEL_DELTA), MAKELPARAM(at.x, at.y));
        Pump();
    }

    // The selection is nothing or an item the user may choose.
    void ExpectSoundSelection() {
        const int index = popup->GetSelectedIndex();
        EXPECT_TRUE(index == -1 || !popup->IsItemUnselectable(index)) << index;
    }

    // The popup of the latest Make; null until then.
    CountedRef<CountingPopup> popup;
    MessageLog log;
};

TEST_F(Popups, TheMenuShowsTheItemsAndAKeyChoiceSelectsThroughTheWholeGesture) {
    Make({u"Apple", u"", u"Cherry"});
    popup->SetSelectedIndex(0);
    popup->markedIndices.insert(2);
    // The first down lands on Apple and the second skips the separator to Cherry, which Return
    // chooses.
    MenuDriver driver({VK_DOWN, VK_DOWN, VK_RETURN});
    ClickAt(CentreOf(popup.get()), kModifierShift);
    ASSERT_EQ(driver.opened, 1);
    ASSERT_EQ(driver.seen.size(), 3u);
    // Menu ids are the item index plus one, so Cherry at index 2 has id 3.
    for (unsigned i = 0; i < 3; ++i) EXPECT_EQ(driver.seen[i].id, i + 1);
    EXPECT_TRUE(driver.seen[1].separator);
    EXPECT_TRUE(driver.seen[1].grey);
    EXPECT_FALSE(driver.seen[0].grey);
    EXPECT_TRUE(driver.seen[0].checked);  // the selected item
    EXPECT_TRUE(driver.seen[2].checked);  // a marked one
    EXPECT_EQ(popup->GetSelectedIndex(), 2);
    EXPECT_EQ(popup->GetText(), u"Cherry");
    // Kinds leaves the updates out, so they are counted apart. With the update at entry 2, the
    // full order is begin, changed, update, commit.
    EXPECT_EQ(log.Kinds(), (std::vector<std::string>{"begin", "changed", "commit"}));
    ASSERT_EQ(log.Count("update"), 1);
    EXPECT_EQ(log.entries[2], (LoggedMessage{"update", kModifierShift, 2}));
    EXPECT_FALSE(popup->GetDownState());
    // The nesting count is 1 while the menu is up and must be back at 0 afterwards, or the node
    // manager would go on believing a menu is open.
    EXPECT_EQ(driver.nestingSeen, 1);
    EXPECT_EQ(UI_NodeManager::Get()->menuNesting, 0);
}

TEST_F(Popups, ChoosingTheSelectedItemAgainSendsNothingUnlessAlwaysNotify) {
    Make({u"One", u"Two"});
    popup->SetSelectedIndex(0);
    {
        // One down lands on the first item, which is already selected. The braces end this driver
        // before the next one is built.
        MenuDriver driver({VK_DOWN, VK_RETURN});
        Click(popup.get());
        EXPECT_EQ(driver.opened, 1);
    }
    EXPECT_EQ(popup->GetSelectedIndex(), 0);
    EXPECT_EQ(log.Kinds(), (std::vector<std::string>{"begin", "cancel"}));
    log.entries.clear();
    // Without this wait the second click could fall within the guard of the menu just closed and
    // open nothing.
    Settle();
    popup->alwaysNotify = true;
    {
        MenuDriver driver({VK_DOWN, VK_RETURN});
        Click(popup.get());
    }
    EXPECT_EQ(log.Kinds(), (std::vector<std::string>{"begin", "changed", "commit"}));
    EXPECT_EQ(log.Count("update"), 1);
}

TEST_F(Popups, AMenuClosedWithoutChoiceCancelsAndAClickRightAfterDoesNotReopenIt) {
    Make({u"One", u"Two"});
    // A driver without keys closes the menu with no choice made.
    MenuDriver driver;
    Click(popup.get());
    EXPECT_EQ(driver.opened, 1);
    EXPECT_EQ(log.Kinds(), (std::vector<std::string>{"begin", "cancel"}));
    EXPECT_EQ(popup->GetSelectedIndex(), -1);
    // The guard lasts a tenth of a second from the close by the wall clock, and
    // a busy machine can hand the popup the next click later than that: only a
    // click known to have come within it shows the guard, so the close and the
    // click are tried again until one does.
    for (int attempt = 0;; ++attempt) {
        if (attempt == 50) FAIL() << "no click came within a tenth of a second of a close in 50 tries";
        // The first try relies on the close from the click above; later tries need a fresh close,
        // and must let the old guard run out before they can get one.
        if (attempt > 0) {
            Settle();
            Click(popup.get());  // opens the menu, which the driver closes
        }
        // Taken after the opening click, so that click's own run is not part of the comparison.
        const int runs = popup->menuRuns;
        Click(popup.get());
        if (SecondsBetween(CaptureTimestamp(), driver.closedAt) >= 0.1L) continue;
        EXPECT_EQ(popup->menuRuns, runs);
        break;
    }
    Settle();
    const int runs = popup->menuRuns;
    Click(popup.get());
    EXPECT_EQ(popup->menuRuns, runs + 1);
}

// The key going down must not open anything; the menu comes with the key going up. Two downs then
// reach the second item, index 1.
TEST_F(Popups, SpaceReleasedOnTheFocusedPopupOpensTheMenu) {
    Make({u"One", u"Two"});
    ASSERT_TRUE(popup->TakeFocus());
    MenuDriver driver({VK_DOWN, VK_DOWN, VK_RETURN});
    Key(WM_KEYDOWN, VK_SPACE);
    EXPECT_EQ(driver.opened, 0);
    Key(WM_KEYUP, VK_SPACE);
    EXPECT_EQ(driver.opened, 1);
    EXPECT_EQ(popup->GetSelectedIndex(), 1);
}

TEST_F(Popups, APopupWithoutItemsOnlyLetsGoOfItsDownState) {
    Make({});
    // Set by hand, so that the click has a down state to clear even though no menu can open.
    popup->SetDownState(true);
    MenuDriver driver;
    Click(popup.get());
    EXPECT_EQ(driver.opened, 0);
    EXPECT_FALSE(popup->GetDownState());
    EXPECT_TRUE(log.entries.empty());
}

TEST_F(Popups, ADisabledPopupTakesNoInput) {
    Make({u"One", u"Two"});
    // Focus is taken while the popup is still enabled, so the keys below are aimed at it and it is
    // the disabled state that has to turn them away.
    ASSERT_TRUE(popup->TakeFocus());
    popup->SetDisabled(true);
    MenuDriver driver;
    Click(popup.get());
    Tap(VK_DOWN);
    Tap(VK_SPACE);
    Wheel(-1);
    EXPECT_EQ(driver.opened, 0);
    EXPECT_EQ(popup->GetSelectedIndex(), -1);
    EXPECT_TRUE(log.entries.empty());
}

TEST_F(Popups, ArrowKeysAndTheWheelStepOverUnselectableItems) {
    // Index 1 is a separator and index 3 gets disabled, which leaves 0, 2, 4 and 5 to step
    // through.
    Make({u"A", u"", u"B", u"C", u"D", u"E"});
    popup->DisableItem(3);
    popup->SetSelectedIndex(0);
    popup->SetText(u"");  // undetermined, the selection index still names A
    ASSERT_TRUE(popup->IsUndetermined());
    ASSERT_TRUE(popup->TakeFocus());
    // From the undetermined state the first step shows the item the index already names, so the
    // index stays 0. Steps by key or wheel send changed before begin, unlike a menu choice.
    Tap(VK_DOWN);
    EXPECT_EQ(popup->GetSelectedIndex(), 0);
    EXPECT_FALSE(popup->IsUndetermined());
    EXPECT_EQ(log.Kinds(), (std::vector<std::string>{"changed", "begin", "commit"}));
    Tap(VK_DOWN);
    EXPECT_EQ(popup->GetSelectedIndex(), 2);  // past the separator
    Tap(VK_DOWN);
    EXPECT_EQ(popup->GetSelectedIndex(), 4);  // past the disabled item
    // The first tap moves from 4 to 5 and the second finds nothing further.
    Tap(VK_DOWN);
    Tap(VK_DOWN);
    EXPECT_EQ(popup->GetSelectedIndex(), 5);
    log.entries.clear();
    Tap(VK_DOWN);  // on the last: nothing
    EXPECT_EQ(popup->GetSelectedIndex(), 5);
    EXPECT_TRUE(log.entries.empty());
    // Clearing the cursor first means the check below can pass only if the wheel handling sets it.
    SetCursor(nullptr);
    // From 5 the two steps go to 4 and then to 2, past the disabled 3. Both notches together make
    // a single changed, begin, commit group.
    Wheel(2);  // away from the user: two items towards the start
    EXPECT_EQ(popup->GetSelectedIndex(), 2);
    ASSERT_NE(ModuleCursor(16), nullptr);
    EXPECT_EQ(GetCursor(), ModuleCursor(16));
    EXPECT_EQ(log.Kinds(), (std::vector<std::string>{"changed", "begin", "commit"}));
    Wheel(-1);
    EXPECT_EQ(popup->GetSelectedIndex(), 4);
    // The steps go 4, 2, 0, and the third stays at 0.
    Tap(VK_UP);
    Tap(VK_UP);
    Tap(VK_UP);
    EXPECT_EQ(popup->GetSelectedIndex(), 0);
}

TEST_F(Popups, ASelectionOutsideTheListStepsFromItsEnds) {
    Make({u"A", u"B", u"C"});
    ASSERT_TRUE(popup->TakeFocus());
    struct Case {
        int stale, key, expected;
    };
    // Whichever way the key goes, a start outside the list lands on item 0. Index 3 is the first
    // one past the three items, the tightest case at that end.
    const Case cases[] = {{50, VK_DOWN, 0}, {50, VK_UP, 0}, {-1, VK_UP, 0}, {3, VK_DOWN, 0}};
    for (const Case& c : cases) {
        popup->SetSelectedIndex(c.stale);
        EXPECT_EQ(popup->GetText(), u"");
        Tap(c.key);
        EXPECT_EQ(popup->GetSelectedIndex(), c.expected) << c.stale;
    }
    // The lowest int is written as a subtraction because 2147483648 does not fit an int. Steps of
    // extreme size must stop at the first and last item and not overflow the index.
    popup->StepSelection(-2147483647 - 1);
    EXPECT_EQ(popup->GetSelectedIndex(), 0);
    popup->StepSelection(2147483647);
    EXPECT_EQ(popup->GetSelectedIndex(), 2);
}

TEST_F(Popups, SettingTheTextWhileTheComboEditsSendsNothing) {
    Make({u"Apple", u"apricot"}, 2);
    popup->OpenEdit();
    ASSERT_TRUE(popup->IsEditing());
    // Opening the edit may log messages of its own; clearing here leaves just what SetText causes.
    log.entries.clear();
    popup->SetText(u"apricot");
    EXPECT_EQ(popup->GetSelectedIndex(), 1);
    EXPECT_EQ(popup->GetEdit()->GetText(), u"apricot");
    popup->SetText(u"Cherry");
    EXPECT_EQ(popup->GetCustomText(), u"Cherry");
    EXPECT_EQ(popup->GetEdit()->GetText(), u"Cherry");
    EXPECT_EQ(log.Count("update"), 0);
    EXPECT_EQ(log.Count("changed"), 0);
}

TEST_F(Popups, TextsSelectItemsOrBecomeCustom) {
    Make({u"One", u"", u"Two", u"Off"});
    popup->DisableItem(3);
    struct Case {
        std::u16string text;
        int selected;
        std::u16string custom;
        bool undetermined;
    };
    // The cases share one popup, so each also shows that the state left by the one before is
    // replaced. A disabled item's text becomes custom text and does not select index 3, and the
    // empty text means undetermined, not a match with the separator at index 1.
    const Case cases[] = {
        {u"Two", 2, u"", false},     {u"Off", -1, u"Off", false}, {u"", -1, u"", true},
        {u"other", -1, u"other", false}, {u"One", 0, u"", false},
    };
    for (const Case& c : cases) {
        popup->SetText(c.text);
        EXPECT_EQ(popup->GetSelectedIndex(), c.selected) << std::string(c.text.begin(), c.text.end());
        EXPECT_EQ(popup->GetCustomText(), c.custom);
        EXPECT_EQ(popup->IsUndetermined(), c.undetermined);
        EXPECT_EQ(popup->GetText(), c.text);
    }
    popup->SetText(u"");
    popup->SetSelectedIndex(2);
    EXPECT_FALSE(popup->IsUndetermined());
    // Removing the items keeps the index, which now names nothing and so gives an empty text. The
    // disabled set goes too, or a later list would inherit its indices.
    popup->RemoveAllItems();
    EXPECT_EQ(popup->GetSelectedIndex(), 2);
    EXPECT_EQ(popup->GetText(), u"");
    EXPECT_TRUE(popup->disabledIndices.empty());
    EXPECT_TRUE(log.entries.empty());  // setters send nothing
}

TEST_F(Popups, PrefixMatchesFoldOnlyLatinLetters) {
    Make({u"Apple", u"apricot", u"", u"\u00c9clair", u"Banana"});
    struct Case {
        std::u16string typed;
        int index, length;
    };
    // The result is the item sharing the longest start with the typed text, and the length of that
    // start. "ap" ties between Apple and apricot and the earlier wins; "APR" shares 2 letters with
    // Apple but 3 with apricot. "applesauce" runs past the end of Apple and still matches its 5
    // letters. Accented letters must agree in case.
    const Case cases[] = {
        {u"ap", 0, 2}, {u"APR", 1, 3}, {u"b", 4, 1}, {u"", -1, 0}, {u"\u00e9", -1, 0},
        {u"\u00c9c", 3, 2}, {u"x", -1, 0}, {u"applesauce", 0, 5},
    };
    for (const Case& c : cases)
        EXPECT_EQ(popup->FindBestPrefixMatch(c.typed), (std::pair<int, int>{c.index, c.length}))
            << std::string(c.typed.begin(), c.typed.end());
}

TEST_F(Popups, TheComboCompletesTypingAndRemovesItsEditASecondAfterReturn) {
    Make({u"Apple", u"apricot"}, 2);
    const RectF bounds = popup->GetBounds(false);
    // Ten units in lies over the text and gets the I-beam; five units from the right edge lies in
    // the 20-unit arrow strip and does not.
    EXPECT_TRUE(popup->AdjustCursor(popup.get(), {bounds.x + 10, bounds.y + 10}, 0));
    EXPECT_FALSE(popup->AdjustCursor(popup.get(), {bounds.x + bounds.width - 5, bounds.y + 10}, 0));
    EXPECT_EQ(CursorShownAt(Handle(), ClientPoint(popup.get(), {bounds.x + 10, bounds.y + 10})),
              LoadCursorW(nullptr, IDC_IBEAM));
    ClickAt(ClientPoint(popup.get(), {bounds.x + 20, bounds.y + 11}));
    ASSERT_TRUE(popup->IsEditing());
    UI_TextEdit* edit = popup->GetEdit();
    ASSERT_NE(edit, nullptr);
    const HWND native = static_cast<OS_EditText_WIN*>(edit->GetOSEditText())->GetEditWindow();
    // Each letter is pumped through by itself, so the completion for "a" has finished before "p"
    // arrives.
    PostMessageW(native, WM_CHAR, 'a', 1);
    Pump();
    PostMessageW(native, WM_CHAR, 'p', 1);
    Pump();
    EXPECT_EQ(popup->GetSelectedIndex(), 0);
    EXPECT_EQ(edit->GetText(), u"Apple");
    DWORD start = 0, end = 0;
    SendMessageW(native, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    // The text is the whole completed word, but the caret stands after the two typed letters with
    // nothing selected.
    EXPECT_EQ(start, 2u);
    EXPECT_EQ(end, 2u);
    EXPECT_EQ(log.Count("begin"), 1);
    EXPECT_GE(log.Count("update"), 1);
    // A real key message carries the scan code from bit 16 up and the repeat count in the low
    // word, so both are filled in.
    const LPARAM scan = MapVirtualKeyW(VK_RETURN, MAPVK_VK_TO_VSC) << 16;
    PostMessageW(native, WM_KEYDOWN, VK_RETURN, 1 | scan);
    Pump();
    // Editing ends at once while the edit stays on as a child. Its removal comes later through the
    // message loop, hence the wait of up to three seconds.
    EXPECT_FALSE(popup->IsEditing());
    EXPECT_EQ(popup->ChildCount(), 1);
    EXPECT_EQ(log.Kinds().back(), "changed");
    EXPECT_EQ(log.Count("commit"), 1);
    EXPECT_TRUE(pumpUntil([&] { return popup->ChildCount() == 0; }, 3000));
    EXPECT_EQ(popup->GetText(), u"Apple");
}

TEST_F(Popups, TabbingIntoAComboOpensItsEdit) {
    Make({u"One"}, 1);
    EXPECT_TRUE(popup->TakeTabFocus());
    EXPECT_TRUE(popup->IsEditing());
    popup->OpenEdit();  // again: the old edit goes at once
    // Were the old edit left for the delayed removal, there would be two children here.
    EXPECT_EQ(popup->ChildCount(), 1);
    CountedRef<CountingPopup> plain = Make({u"One"});
    EXPECT_TRUE(plain->TakeTabFocus());
    EXPECT_FALSE(plain->IsEditing());
    // The point lies inside the popup's text part, so the refusal comes from the plain mode and
    // not from the position.
    EXPECT_FALSE(plain->AdjustCursor(plain.get(), {25, 25}, 0));
}

TEST_F(Popups, IdealSizesAddRoomForTheArrowStrip) {
    Make({u"Wide item text", u"x"});
    const auto [width, height] = UI_Popup::MeasureItems(popup->GetItems(), *supplier, 11, 0, false);
    EXPECT_GT(width, 33 + 40);
    EXPECT_EQ(height, 20);
    EXPECT_EQ(UI_Popup::MeasureItems({}, *supplier, 11, 90, true).first, 87);
    zelui::utility::SharedPImpl<zelui::drawbot::SurfaceInterface> surface(supplier->MakeBitmapSurface(10, 10));
    Drawbot drawbot(supplier.Get(), surface.Get());
    // The width is that of the measured items. The height is the larger of the measured 20 and the
    // popup's own 22.
    const auto ideal = popup->CalcIdealSize(drawbot);
    EXPECT_FLOAT_EQ(ideal.first, width);
    EXPECT_EQ(ideal.second, 22);  // the current height is larger
    CountedRef<UI_PicturePopup> picture = addView<UI_PicturePopup>(window.get(), {0, 0, 40, 40});
    EXPECT_EQ(picture->CalcIdealSize(drawbot), (std::pair<float, float>{0, 0}));
    EXPECT_FALSE(picture->GetDrawDivider());
}

TEST_F(Popups, TheArrowStripIsTheRightmostTwentyUnits) {
    struct Case {
        RectF rect, text, strip;
    };
    // In the first case the strip starts at 10 + 100 - 20 = 90. At width 12 the strip shrinks to
    // the whole rectangle and the text width stops at 0, not -8.
    const Case cases[] = {
        {{10, 5, 100, 20}, {10, 5, 80, 20}, {90, 5, 20, 20}},
        {{0, 0, 20, 10}, {0, 0, 0, 10}, {0, 0, 20, 10}},
        {{0, 0, 12, 10}, {0, 0, 0, 10}, {0, 0, 12, 10}},
    };
    for (const Case& c : cases) {
        const auto [text, strip] = UI_Popup::GetArrowRect(c.rect);
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(strip, c.strip);
    }
}

TEST_F(Popups, RandomInputWhileMenusAndEditsOpenAndCloseLeavesASoundPopup) {
    // The list includes a lone surrogate and an embedded nul; the explicit length 6 keeps the two
    // letters after the nul. The disabled index 99 and the selection -7 start the run outside the
    // list.
    Make({u"Apple", u"", u"Banana", u"apricot", u"\xD800lone", std::u16string(u"nul\0in", 6)}, 2);
    popup->DisableItem(2);
    popup->DisableItem(99);
    popup->SetSelectedIndex(-7);
    MenuDriver driver;
    // A fixed seed makes each run repeat the same sequence of draws.
    std::mt19937 random(86);
    const RectF bounds = popup->GetBounds(false);
    const int kSteps = testing_support::testDepth(24, 1200);
    for (int i = 0; i < kSteps; ++i) {
        // Offsets run from -5 to 124 across and -4 to 25 down, so some clicks just miss the 120 by
        // 22 popup. Braces evaluate left to right, which keeps the order of the two draws fixed.
        const POINT at = ClientPoint(popup.get(), {bounds.x + float(random() % 130) - 5, bounds.y + float(random() % 30) - 4});
        switch (random() % 6) {
        case 0:
            ClickAt(at);
            break;
        case 1:
            Wheel(int(random() % 5) - 2);
            break;
        case 2:
            Tap(random() % 2 ? VK_UP : VK_DOWN);
            break;
        case 3:
            Tap(VK_SPACE);
            break;
        case 4:
            // The edit comes and goes during the run, so it is looked up anew and used only while
            // editing.
            if (popup->IsEditing()) {
                PostMessageW(static_cast<OS_EditText_WIN*>(popup->GetEdit()->GetOSEditText())->GetEditWindow(),
                             WM_CHAR, "aApbz"[random() % 5], 1);
                Pump();
            }
            break;
        default:
            if (random() % 2) Tap(VK_RETURN); else Tap(VK_ESCAPE);
            break;
        }
        ExpectSoundSelection();
        // Checked after each step, so a capture left behind is caught at the step that caused it.
        ASSERT_FALSE(UI_NodeManager::Get()->HasCapture());
    }
    EXPECT_EQ(UI_NodeManager::Get()->menuNesting, 0);
}

TEST_F(Popups, ManyItemsAndOnlyUnselectableOnes) {
    std::vector<std::u16string> many;
    // The names repeat every 26 items, so the checks go by index and not by text.
    for (int i = 0; i < 10000; ++i) many.push_back(u"Item " + std::u16string(1, char16_t(u'a' + i % 26)));
    Make(many);
    ASSERT_TRUE(popup->TakeFocus());
    popup->SetSelectedIndex(9998);
    Tap(VK_DOWN);
    EXPECT_EQ(popup->GetSelectedIndex(), 9999);
    {
        MenuDriver driver({VK_END, VK_RETURN});
        Settle();
        Click(popup.get());
        EXPECT_EQ(driver.opened, 1);
        EXPECT_EQ(driver.seen.size(), 10000u);
    }
    ExpectSoundSelection();
    popup->SetItems({u"", u"", u"Off"});
    popup->DisableItem(2);
    popup->SetText(u"");
    log.entries.clear();
    // With two separators and a disabled item there is nothing to step to in either direction, so
    // nothing is selected or sent.
    Tap(VK_DOWN);
    Tap(VK_UP);
    EXPECT_EQ(popup->GetSelectedIndex(), -1);
    EXPECT_TRUE(log.entries.empty());
    Settle();
    MenuDriver driver({VK_DOWN, VK_RETURN});
    Click(popup.get());
    EXPECT_EQ(popup->GetSelectedIndex(), -1);
    // The three items seen show that the menu did open and that Return on a grey item chose
    // nothing.
    EXPECT_TRUE(driver.seen.size() == 3 && driver.seen[2].grey);
}

}  // namespace
