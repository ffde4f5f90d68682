/*
 * Drives a path bar in a test window with mouse, wheel and keyboard input and with direct calls,
 * and checks its layout, its marking and the pop-up that shows the whole path. The fixture's
 * handler records each action and replies with answer, so a test can play an owner that refuses a
 * press. Fill adds atoms whose index and data identify them in those records, then pumps messages
 * before anything is measured. The pop-up tests compare its copies with the bar's own atoms, or
 * close it in different ways.
 */
#include "canvas_controls/UI_PathBar.h"
#include "canvas_controls/UI_PlacardContainer.h"
#include "canvas_controls/UI_WholePathPopup.h"
#include "canvas_utility/OS_MonitorInfo.h"
#include "support/TestDepth.h"
#include "testing/ControlTesting.h"
#include "testing/CursorProbe.h"

#include <random>

namespace {

using namespace controls_testing;

class PathBars : public ControlWindowTest {
protected:
    PathBars() {
        bar = addView<UI_PathBar>(window.get(), {10, 40, 200, 22});
        // Reads answer when the action arrives, so a test may change it after the fixture is
        // built. An action without an arrow rect is recorded with an empty one.
        bar->actionHandler = std::make_shared<std::function<bool(UI_PathBarAction&)>>([this](UI_PathBarAction& a) {
            actions.push_back({a.atomIndex, a.atomData, a.onArrow, a.arrowRect ? *a.arrowRect : RectF{}});
            return answer;
        });
        outside = addView(window.get(), {10, 120, 60, 30}, ColorRGBA{0, 0, 1, 1});
    }

    // Appends atoms of the widths, an arrow of 10 after each atom but the last when asked.
    void Fill(const std::vector<float>& widths, bool arrows = false, bool menuArrows = false) {
        for (std::size_t i = 0; i < widths.size(); ++i) {
            // Counts the atoms of earlier calls too, so numbering goes on: after three atoms the
            // next one gets index 3, data 103 and the letter D.
            const int index = static_cast<int>(atoms.size());
            CountedRef<UI_PathAtomButton> atom(new UI_PathAtomButton(
                bar->actionHandler, bar.get(), index, u"Atom " + std::u16string(1, char16_t(u'A' + index % 26)),
                100 + index, menuArrows, false));
            bar->AppendItem(atom.get(), widths[i]);
            atoms.push_back(atom);
            // Arrows go only between atoms of the same call; a second Fill puts none between the
            // old atoms and the new.
            if (arrows && i + 1 < widths.size()) {
                CountedRef<UI_PathAtomArrow> arrow(new UI_PathAtomArrow(false));
                bar->AppendItem(arrow.get(), 10);
                arrowItems.push_back(arrow);
            }
        }
        Pump();
    }

    // Null when nothing is open, and also when the open pop-up is of another type.
    UI_WholePathPopup* Popup() { return dynamic_cast<UI_WholePathPopup*>(bar->GetOpenPopup()); }

    // Takes a point in the node's own coordinates and releases where it pressed, so the pair is a
    // click and not a drag.
    void PressOn(UI_Node* node, PointT<float> local) {
        const POINT at = ClientPoint(node, local);
        Press(at);
        Release(at);
    }

    struct Seen {
        int index, data;
        bool onArrow;
        RectF arrowRect;
    };

    CountedRef<UI_PathBar> bar;
    CountedRef<FillView> outside;
    std::vector<CountedRef<UI_PathAtomButton>> atoms;
    std::vector<CountedRef<UI_PathAtomArrow>> arrowItems;
    std::vector<Seen> actions;
    bool answer = true;
};

TEST_F(PathBars, TheStripScrollsBetweenEllipsesThatShowWhereAtomsAreCutOff) {
    Fill({50, 50, 50});
    // An ellipsis 18 wide at each end leaves 164 of the bar's 200. The atoms need only 150, so the
    // scroller shrinks to them.
    EXPECT_EQ(bar->GetStripScroller()->GetBounds(true), (RectF{18, 2, 150, 18}));
    EXPECT_FALSE(bar->GetLeadingEllipses()->IsVisible());
    EXPECT_FALSE(bar->GetTrailingEllipses()->IsVisible());
    EXPECT_EQ(bar->GetLeadingEllipses()->GetBounds(true), (RectF{0, 0, 18, 22}));
    EXPECT_EQ(bar->GetTrailingEllipses()->GetBounds(true), (RectF{182, 0, 18, 22}));
    Fill({125, 125});  // 400 in all
    // At 400 the atoms no longer fit, so the scroller takes all 164. It still stands at the start,
    // which is why only the trailing ellipsis shows.
    EXPECT_EQ(bar->GetStripScroller()->GetBounds(true), (RectF{18, 2, 164, 18}));
    EXPECT_FALSE(bar->GetLeadingEllipses()->IsVisible());
    EXPECT_TRUE(bar->GetTrailingEllipses()->IsVisible());
    // Making the last atom current scrolls it into view, to the far end at 400 - 164 = 236. Now
    // the cut is at the front and the ellipses change places.
    bar->SetCurrentAtom(atoms.back().get());
    EXPECT_TRUE(bar->GetLeadingEllipses()->IsVisible());
    EXPECT_FALSE(bar->GetTrailingEllipses()->IsVisible());
    EXPECT_EQ(bar->GetStripScroller()->GetVisibleContentRect().x, 400 - 164);
    // Resizing lays the children out but leaves the bar where its parent put it.
    bar->SetBounds({10, 40, 300, 22});
    EXPECT_EQ(bar->GetBounds(true), (RectF{10, 40, 300, 22}));
    // The ellipses keep their width, so 300 - 2 * 18 = 264 remains.
    EXPECT_EQ(bar->GetStripScroller()->GetBounds(true).width, 264);
}

TEST_F(PathBars, APressOnTheArrowMakesTheMenuAtomAndOneOnTheTextTheCurrentAtom) {
    Fill({60, 60, 60}, true, true);
    bar->SetCurrentAtom(atoms[2].get());
    UI_PathAtomButton* middle = atoms[1].get();
    const RectF section = middle->GetArrowSection();
    PressOn(middle, {section.x + 6, section.y + 9});
    ASSERT_EQ(actions.size(), 1u);
    EXPECT_TRUE(actions[0].onArrow);
    EXPECT_EQ(actions[0].index, 1);
    EXPECT_EQ(actions[0].data, 101);
    // The handler gets the arrow's rect in root coordinates, while GetArrowSection gives it in
    // those of the atom.
    EXPECT_EQ(actions[0].arrowRect, middle->LocalToRootRect(section));
    EXPECT_EQ(bar->GetMenuAtom(), middle);
    // A press on the arrow moves only the menu atom; the current atom stays where it was.
    EXPECT_EQ(bar->GetCurrentAtom(), atoms[2].get());
    bar->CloseAtomMenu();
    EXPECT_EQ(bar->GetMenuAtom(), nullptr);
    // Before the current atom everything is dimmed and its arrows are disabled.
    EXPECT_TRUE(atoms[0]->IsDimmed());
    // Arrow 0 stands between atoms 0 and 1, so it lies before the current atom 2.
    EXPECT_TRUE(arrowItems[0]->IsDisabled());
    PressOn(middle, {10, 9});
    ASSERT_EQ(actions.size(), 2u);
    EXPECT_FALSE(actions[1].onArrow);
    EXPECT_EQ(bar->GetCurrentAtom(), middle);
    EXPECT_EQ(middle->GetValue(), 1);
    EXPECT_EQ(atoms[2]->GetValue(), 0);
    EXPECT_TRUE(atoms[0]->IsDimmed());
    EXPECT_FALSE(atoms[1]->IsDimmed());
    EXPECT_FALSE(atoms[2]->IsDimmed());
    EXPECT_TRUE(arrowItems[0]->IsDisabled());
    // With atom 1 now current, the arrow after it has to be enabled again: marking also undoes
    // what an earlier current atom left.
    EXPECT_FALSE(arrowItems[1]->IsDisabled());
    EXPECT_EQ(bar->GetMenuAtom(), nullptr);
    EXPECT_FALSE(UI_NodeManager::Get()->HasCapture());
}

TEST_F(PathBars, MarkingFollowsTheBarsSwitches) {
    Fill({40, 40, 40}, true);
    struct Case {
        bool dimBefore, enabled;
        int suspended;
        bool dimmed[3];
        bool disabled[2];
    };
    // Atom 1 is current in each row. Dimming before it takes atom 0 and the first arrow; with
    // dimBefore off, marking starts at the current atom itself and takes atoms 1 and 2 and the
    // second arrow. The last two rows expect no marks, as marking is switched off or suspended.
    const Case cases[] = {
        {true, true, 0, {true, false, false}, {true, false}},
        {false, true, 0, {false, true, true}, {false, true}},
        {true, false, 0, {false, false, false}, {false, false}},
        {true, true, 1, {false, false, false}, {false, false}},
    };
    for (const Case& c : cases) {
        // Clears the marks of the row before, so that the rows expecting none show that marking
        // did not run.
        for (auto& atom : atoms) atom->SetDimmed(false);
        for (auto& arrow : arrowItems) arrow->SetDisabled(false);
        bar->dimBeforeCurrent = c.dimBefore;
        bar->markingEnabled = c.enabled;
        bar->markingSuspended = c.suspended;
        // Atom 1 is still current from the second row on, so it is cleared first to make setting
        // it a real change.
        bar->SetCurrentAtom(nullptr);
        bar->SetCurrentAtom(atoms[1].get());
        for (int i = 0; i < 3; ++i) EXPECT_EQ(atoms[i]->IsDimmed(), c.dimmed[i]) << c.dimBefore << c.enabled << i;
        for (int i = 0; i < 2; ++i) EXPECT_EQ(arrowItems[i]->IsDisabled(), c.disabled[i]) << i;
    }
    EXPECT_EQ(atoms[0]->GetValue(), 0);
    EXPECT_EQ(atoms[1]->GetValue(), 1);
    EXPECT_FALSE(atoms[1]->IsSpringLoaded());
}

TEST_F(PathBars, TheIdealSizeIsThatOfAnAtomOfOneLetterAndTheAtomsCursorIsItsOwn) {
    zelui::utility::SharedPImpl<zelui::drawbot::SurfaceInterface> surface(supplier->MakeBitmapSurface(10, 10));
    Drawbot drawbot(supplier.Get(), surface.Get());
    CountedRef<UI_PathAtomButton> m(new UI_PathAtomButton(nullptr, bar.get(), 0, u"M", 0, false, false));
    const auto atom = m->CalcIdealSize(drawbot);
    // The 4 added to the height are the margins of 2 above and below the strip, as in a bar 22
    // high with a strip of 18.
    EXPECT_EQ(bar->CalcIdealSize(drawbot), (std::pair<float, float>{atom.first, atom.second + 4}));
    Fill({60});
    EXPECT_EQ(CursorShownAt(Handle(), CentreOf(atoms[0].get())), ModuleCursor(17));
    // A key on an atom closes the open pop-up.
    bar->ShowWholePathPopup();
    ASSERT_NE(Popup(), nullptr);
    KeyboardEvent key;
    key.kind = kKeyDown;
    // The atom takes the key press that closes the pop-up, but not the release that follows.
    EXPECT_TRUE(atoms[0]->OnKeyEvent(atoms[0].get(), key));
    EXPECT_EQ(Popup(), nullptr);
    key.kind = kKeyUp;
    EXPECT_FALSE(atoms[0]->OnKeyEvent(atoms[0].get(), key));
}

TEST_F(PathBars, AnAtomWithoutAnActionIsAnOrdinaryButton) {
    answer = false;
    Fill({60, 60}, false, true);
    const RectF section = atoms[0]->GetArrowSection();
    // The handler is called and recorded but returns false, so the atom must not become the menu
    // atom.
    PressOn(atoms[0].get(), {section.x + 6, 9});
    EXPECT_EQ(actions.size(), 1u);
    EXPECT_EQ(bar->GetMenuAtom(), nullptr);  // the owner did not take the press
    CountedRef<UI_PathAtomButton> bare(new UI_PathAtomButton(nullptr, bar.get(), 9, u"Bare", 0, false, false));
    bar->AppendItem(bare.get(), 40);
    Pump();
    // With no handler at all, a press on the text is neither recorded nor makes the atom current.
    PressOn(bare.get(), {10, 9});
    EXPECT_EQ(actions.size(), 1u);
    EXPECT_EQ(bar->GetCurrentAtom(), nullptr);
    EXPECT_FALSE(UI_NodeManager::Get()->HasCapture());
}

TEST_F(PathBars, HoveringAnAtomShowsThePlaceholderTip) {
    Fill({80});
    MoveTo(CentreOf(atoms[0].get()));
    EXPECT_EQ(WaitForToolTipText(4000),
              u"tool tips are provided by UI_PathBar client - override virtual GetAtomToolTip()");
    bar->showPlaceholderToolTips = false;
    EXPECT_EQ(atoms[0]->GetToolTip(), u"");
}

TEST_F(PathBars, TheWholePathWrapsOverLinesAsHighAsItNeeds) {
    // The first three items take 80 + 20 + 80 = 180 of the 200. The last would bring the line to
    // exactly 200 and is expected on a second one, so the pop-up is 2 * 18 = 36 high.
    Fill({80, 20, 80, 20});
    bar->ShowWholePathPopup();
    UI_WholePathPopup* popup = Popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetName(), "UI_WholePathPopup");
    const RectL rect = popup->GetWindowRect();
    EXPECT_EQ(rect.height, 36);
    EXPECT_EQ(rect.width, 200);
    const PointT<float> corner = bar->LocalToRootPoint({0, 0});
    // The pop-up opens over the bar, its top left corner on the bar's.
    EXPECT_EQ(rect.x, long(corner.x));
    EXPECT_EQ(rect.y, long(corner.y));
    UI_PlacardContainer* lines = popup->GetLines();
    ASSERT_EQ(lines->ChildCount(), 2);
    EXPECT_EQ(lines->GetChild(0)->ChildCount(), 3);
    EXPECT_EQ(lines->GetChild(1)->ChildCount(), 1);
    EXPECT_EQ(lines->GetChild(1)->GetBounds(true).y, 18);
    // The copies act for the bar's atoms.
    auto* copy = dynamic_cast<UI_PathAtomButton*>(lines->GetChild(0)->GetChild(2).get());
    ASSERT_NE(copy, nullptr);
    // The link back to the bar's atom is what lets a press on the copy act for the original.
    EXPECT_EQ(copy->GetSourceAtom(), atoms[2].get());
    EXPECT_EQ(copy->GetText(), atoms[2]->GetText());
    // A second request while one is open does nothing.
    bar->ShowWholePathPopup();
    EXPECT_EQ(Popup(), popup);
}

// The copies show the bar's marking: a disabled arrow's copy is disabled too,
// and lives on in the popup.
TEST_F(PathBars, TheWholePathShowsTheBarsMarking) {
    Fill({40, 40, 40}, true);
    bar->dimBeforeCurrent = true;
    bar->markingEnabled = true;
    // Marks atom 0 and the first arrow before the pop-up is opened, so the copies have something
    // to take over.
    bar->SetCurrentAtom(atoms[1].get());
    ASSERT_TRUE(arrowItems[0]->IsDisabled());
    bar->ShowWholePathPopup();
    ASSERT_NE(Popup(), nullptr);
    UI_Node* line = Popup()->GetLines()->GetChild(0).get();
    ASSERT_EQ(line->ChildCount(), 5);
    // The line holds three atoms with two arrows between them, so index 1 is the first arrow, the
    // only one before the current atom.
    const bool disabled[] = {false, true, false, false, false};
    for (int i = 0; i < 5; ++i) {
        const CountedRef<UI_Node> copy = line->GetChild(i);
        EXPECT_EQ(copy->IsDisabled(), disabled[i]) << i;
        EXPECT_EQ(copy->GetBounds(true).height, UI_WholePathPopup::kLineHeight) << i;
    }
    EXPECT_TRUE(dynamic_cast<UI_PathAtomButton*>(line->GetChild(0).get())->IsDimmed());
}

TEST_F(PathBars, ItemsWiderThanTheBarTakeALineEach) {
    Fill({250, 50, 300});
    bar->ShowWholePathPopup();
    ASSERT_NE(Popup(), nullptr);
    // The items of 250 and 300 exceed the bar's 200, and the 50 between them fits beside neither:
    // three lines of 18 make 54.
    EXPECT_EQ(Popup()->GetLines()->ChildCount(), 3);
    EXPECT_EQ(Popup()->GetWindowRect().height, 54);
}

TEST_F(PathBars, APopupTallerThanTheWorkAreaTakesItsHeightAndScrolls) {
    // Two items of 150 do not fit in 200, so each takes a line and the lines need 1000 * 18 =
    // 18000. The window stops at the height of the work area and its scroll view reaches the rest.
    std::vector<float> widths(1000, 150);
    Fill(widths);
    bar->ShowWholePathPopup();
    UI_WholePathPopup* popup = Popup();
    ASSERT_NE(popup, nullptr);
    const RectL rect = popup->GetWindowRect();
    zelui::utility::OS_MonitorInfo monitors;
    monitors.Refresh();
    // Asks for the work area under the pop-up itself, so the check also holds with several
    // monitors.
    const RectL work = monitors.GetWorkAreaForRect(rect);
    EXPECT_EQ(rect.y, work.y);
    EXPECT_EQ(rect.height, work.height);
    EXPECT_EQ(popup->GetLines()->GetBounds(true).height, 18000);
    EXPECT_EQ(popup->GetScrollView()->GetBounds(true).height, work.height);
}

TEST_F(PathBars, ThePopupClosesOnAPressOutsideWhichStillReachesItsTarget) {
    Fill({120, 120});
    bar->ShowWholePathPopup();
    Pump();
    ASSERT_NE(Popup(), nullptr);
    PressOn(outside.get(), {5, 5});
    EXPECT_EQ(Popup(), nullptr);
    // Closing the pop-up must not swallow the press: the view under it has to see it as well.
    EXPECT_FALSE(outside->mouse.empty());
    // The wheel turned elsewhere closes it too.
    bar->ShowWholePathPopup();
    Pump();
    ASSERT_NE(Popup(), nullptr);
    POINT at = CentreOf(outside.get());
    MoveTo(at);
    // A wheel message carries screen coordinates, unlike the client point that MoveTo was given.
    ClientToScreen(Handle(), &at);
    PostMessageW(Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), MAKELPARAM(at.x, at.y));
    Pump();
    EXPECT_EQ(Popup(), nullptr);
}

TEST_F(PathBars, ThePopupClosesOnKeysOnAPressOnItselfAndOnDeactivation) {
    Fill({120, 120});
    struct Closing {
        const char* name;
        std::function<void(HWND)> act;
    };
    const Closing closings[] = {
        {"key",
         [](HWND w) {
             // The low word of lParam is the repeat count, and the scan code starts at bit 16.
             PostMessageW(w, WM_KEYDOWN, 'A', 1 | (MapVirtualKeyW('A', MAPVK_VK_TO_VSC) << 16));
         }},
        {"press on itself", [](HWND w) { PostMessageW(w, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5)); }},
        {"deactivation", [](HWND w) { SendMessageW(w, WM_ACTIVATE, WA_INACTIVE, 0); }},
    };
    for (const Closing& c : closings) {
        bar->ShowWholePathPopup();
        Pump();
        ASSERT_NE(Popup(), nullptr) << c.name;
        UI_Node* focus = UI_NodeManager::Get()->FocusNode();
        // The pop-up or something inside it must hold the focus, or keys typed by the user would
        // go elsewhere.
        EXPECT_TRUE((focus && focus->IsDescendantOf(Popup())) || focus == Popup()) << c.name;
        c.act(Popup()->GetWindowHandle());
        Pump();
        EXPECT_EQ(Popup(), nullptr) << c.name;
    }
}

TEST_F(PathBars, APressOnAnEllipsisWhileThePopupIsOpenOpensANewOne) {
    Fill({120, 120});
    ASSERT_TRUE(bar->GetTrailingEllipses()->IsVisible());
    PressOn(bar->GetTrailingEllipses(), {9, 11});
    // Holding the first pop-up keeps it alive after it closes, so its address cannot be reused and
    // the comparison below stays meaningful.
    CountedRef<UI_PopupWindow> first(bar->GetOpenPopup());
    ASSERT_NE(first, nullptr);
    // One press does two things here: it closes the open pop-up and still reaches the ellipsis,
    // which opens another.
    PressOn(bar->GetTrailingEllipses(), {9, 11});
    ASSERT_NE(bar->GetOpenPopup(), nullptr);
    EXPECT_NE(bar->GetOpenPopup(), first.get());
    EXPECT_FALSE(first->IsVisible());
    bar->ClosePopup();
}

TEST_F(PathBars, APressOnACopyInThePopupActsForTheBarsAtomAndCloses) {
    Fill({80, 20, 80, 20});
    bar->ShowWholePathPopup();
    UI_WholePathPopup* popup = Popup();
    ASSERT_NE(popup, nullptr);
    // The second line holds only the copy of the last item, atom 3.
    auto* copy = dynamic_cast<UI_PathAtomButton*>(popup->GetLines()->GetChild(1)->GetChild(0).get());
    ASSERT_NE(copy, nullptr);
    MouseEvent press({10, 9}, kButtonLeft, kMousePress, 1, 0, OS_Event{}, 0);
    press.button = kButtonLeft;
    // Calls the copy directly, with a point in its own coordinates, so no window message is
    // involved.
    EXPECT_TRUE(copy->OnMouseEvent(copy, press));
    EXPECT_EQ(bar->GetCurrentAtom(), atoms[3].get());
    EXPECT_EQ(Popup(), nullptr);
    ASSERT_EQ(actions.size(), 1u);
    EXPECT_EQ(actions[0].index, 3);
}

TEST_F(PathBars, EmptyAndLongBarsUnderRandomInput) {
    // A bar without atoms has to stand these calls, whatever their order in normal use, and show
    // no ellipses.
    CountedRef<UI_PathBar> empty = addView<UI_PathBar>(window.get(), {10, 80, 200, 22});
    empty->UpdateEllipses();
    empty->MarkItems();
    empty->RevealCurrentAtom();
    empty->ShowWholePathPopup();
    empty->ClosePopup();
    CountedRef<UI_PathBar> detached(new UI_PathBar);
    // This bar was never added to a window, so the request must leave it without a pop-up.
    detached->ShowWholePathPopup();
    EXPECT_EQ(detached->GetOpenPopup(), nullptr);
    EXPECT_FALSE(empty->GetLeadingEllipses()->IsVisible());
    EXPECT_FALSE(empty->GetTrailingEllipses()->IsVisible());
    std::vector<float> widths(1000, 40);
    Fill(widths, true, true);
    // The fixed seed repeats the same steps on each run, so a failure can be reproduced.
    std::mt19937 random(86);
    const int kSteps = testing_support::testDepth(150, 1500);
    for (int i = 0; i < kSteps; ++i) {
        // Points run from 0 to 229 across and 30 to 129 down, which covers both bars, the outside
        // view and the gaps around them.
        const POINT at{LONG(random() % 230), LONG(30 + random() % 100)};
        switch (random() % 5) {
        case 0:
        case 1:
            Press(at);
            Release(at);
            break;
        case 2:
            MoveTo(at);
            break;
        case 3: {
            POINT screen = at;
            ClientToScreen(Handle(), &screen);
            // Turns the wheel by -2 to 2 notches, and so sometimes by none.
            PostMessageW(Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, (int(random() % 5) - 2) * WHEEL_DELTA),
                         MAKELPARAM(screen.x, screen.y));
            Pump();
            break;
        }
        default:
            if (random() % 2)
                bar->ShowWholePathPopup();
            else if (bar->GetOpenPopup())
                PostMessageW(bar->GetOpenPopup()->GetWindowHandle(), WM_KEYDOWN, VK_DOWN, 1);
            Pump();
            break;
        }
        // Checked after each step, so a capture left behind is reported at the input that caused
        // it.
        ASSERT_FALSE(UI_NodeManager::Get()->HasCapture());
    }
    bar->ClosePopup();
}

}  // namespace
