/*
 * Checks the registered adapters of the range and view widgets by name: what each creates, what it
 * writes into a PropList and what it restores from one. The table tests cover registration and
 * starting state, while the round trips write a changed widget through its adapter chain and read
 * the list into a new one. The remaining tests feed lists that are empty, out of range or meant
 * for another class, and move child views in and out of a splitter. Widgets are held by
 * CountedRef, so the reference counts checked at the end show whether an adapter or container kept
 * a hold.
 */
#include "AdapterChainTesting.h"

#include "canvas_adapters/AdapterValues.h"
#include "canvas_controls/UI_DisclosureTriangleButton.h"
#include "canvas_controls/UI_LevelMeter.h"
#include "canvas_controls/UI_MultiColumnTree.h"
#include "canvas_controls/UI_OutlineBox.h"
#include "canvas_controls/UI_PickWhipButton.h"
#include "canvas_controls/UI_ProgressBar.h"
#include "canvas_controls/UI_ScrollBar.h"
#include "canvas_controls/UI_Slider.h"
#include "canvas_controls/UI_SplitterView.h"
#include "canvas_controls/UI_StateImageButtons.h"
#include "canvas_controls/UI_StaticImage.h"
#include "canvas_controls/UI_TabContainer.h"
#include "canvas_controls/UI_TabWell.h"

#include <gtest/gtest.h>

#include <functional>
#include <typeinfo>

namespace {

using namespace zelui::ui;
using namespace adapters_testing;
using zelcore::proplist::PropList;

// Copies one char per UTF-16 unit, which is enough for the plain ASCII class names it puts into
// failure traces.
std::string narrow(const std::u16string& text) { return {text.begin(), text.end()}; }

// Walks a table of class names and hands each registration to the shared helper with the size and
// class expected of it.
TEST(RangeAndViewAdapters, EachRegistrationHasItsSizeAndMakesItsClass) {
    struct Row {
        const char16_t* name;
        float width, height;
        // Null for the UI_SliderT row, whose adapter is constructed without a size or a factory;
        // the concrete rows name the exact class expected.
        const std::type_info* made;
    };
    const Row rows[] = {
        {u"zelui::controls::UI_SliderT", 80, 19, nullptr},
        {u"zelui::controls::UI_ScrollBar", 80, 19, &typeid(UI_ScrollBar)},
        {u"zelui::controls::UI_ScrollBar_V", 13, 100, &typeid(UI_ScrollBar)},
        {u"zelui::controls::UI_ScrollBar_H", 100, 13, &typeid(UI_ScrollBar)},
        {u"zelui::controls::UI_Slider", 100, 18, &typeid(UI_Slider)},
        {u"zelui::controls::UI_StaticImage", 80, 19, &typeid(UI_StaticImage)},
        {u"zelui::controls::UI_ProgressBar", 80, 19, &typeid(UI_ProgressBar)},
        {u"zelui::controls::UI_TabWell", 80, 19, &typeid(UI_TabWell)},
        {u"zelui::controls::UI_SplitterView", 80, 19, &typeid(UI_SplitterView)},
        {u"zelui::controls::UI_OutlineBox", 200, 200, &typeid(UI_OutlineBox)},
        {u"zelui::controls::UI_TabView", 100, 100, &typeid(UI_TabView)},
        {u"zelui::controls::UI_LevelMeter", 10, 150, &typeid(UI_LevelMeter)},
        {u"zelui::controls::UI_MultiColumnTree", 100, 200, &typeid(UI_MultiColumnTree)},
        {u"zelui::controls::UI_DisclosureTriangleButton", 80, 19, &typeid(UI_DisclosureTriangleButton)},
        {u"zelui::controls::UI_LockButton", 16, 16, &typeid(UI_LockButton)},
        {u"zelui::controls::UI_LinkButton", 16, 16, &typeid(UI_LinkButton)},
        {u"zelui::controls::UI_PickWhipButton", 16, 16, &typeid(UI_PickWhipButton)},
    };
    for (const Row& row : rows) {
        // Adds the class name to a failure message, since each row fails at the same place in the
        // helper.
        SCOPED_TRACE(narrow(row.name));
        expectDefaultSizeAndMade(registered(row.name), row.width, row.height, row.made);
    }
}

// Looks at widgets straight from Create, before a list is read, so the values checked are the ones
// the factories and constructors leave.
TEST(RangeAndViewAdapters, MadeWidgetsStartAsTheirAdaptersSetThemUp) {
    CountedRef<UI_Node> vertical = registered(u"zelui::controls::UI_ScrollBar_V").Create();
    EXPECT_EQ(dynamic_cast<UI_ScrollBar&>(*vertical).GetScrollBarFlags(), ScrollBarVertical);
    // The plain scroll bar and the _H one are made with the same ScrollBarHorizontal flag, so both
    // must report it alone.
    for (const char16_t* name : {u"zelui::controls::UI_ScrollBar", u"zelui::controls::UI_ScrollBar_H"}) {
        CountedRef<UI_Node> bar = registered(name).Create();
        EXPECT_EQ(dynamic_cast<UI_ScrollBar&>(*bar).GetScrollBarFlags(), ScrollBarHorizontal);
    }
    CountedRef<UI_Node> made = registered(u"zelui::controls::UI_Slider").Create();
    auto& slider = dynamic_cast<UI_Slider&>(*made);
    EXPECT_EQ(slider.GetDirection(), X_POINTER_UP);
    // GetLow is the getter the slider adapter writes under "value"; the 50 comes from the factory,
    // halfway along its 0 to 100 range.
    EXPECT_EQ(slider.GetLow(), 50.0);
    EXPECT_EQ(slider.GetMinimum(), 0.0);
    EXPECT_EQ(slider.GetMaximum(), 100.0);

    CountedRef<UI_Node> splitter = registered(u"zelui::controls::UI_SplitterView").Create();
    // The made splitter has these bounds although its registration lists 80 by 19, so the
    // registered size is not what Create gives it.
    EXPECT_EQ(splitter->GetBounds(true), (RectF{0, 0, 100, 100}));
    EXPECT_EQ(dynamic_cast<UI_SplitterView&>(*splitter).GetPosition(), 0.5f);
    EXPECT_EQ(dynamic_cast<UI_SplitterView&>(*splitter).GetBarSize(), 6.0f);
    // The tree is made whole, with its inner view in place.
    CountedRef<UI_Node> tree = registered(u"zelui::controls::UI_MultiColumnTree").Create();
    EXPECT_GT(tree->ChildCount(), 0);
}

// A widget with values away from every default, and a check that another one
// holds the same values.
struct RoundTrip {
    const char16_t* name;
    // Applied to the original only, before it is written.
    std::function<void(UI_Node&)> change;
    // Takes the original first and the copy second. Several checks use just the copy and compare
    // it with literals, so a change that never reached the original fails too.
    std::function<void(UI_Node&, UI_Node&)> expectSame;
};

template <typename Widget>
RoundTrip roundTrip(const char16_t* name, std::function<void(Widget&)> change,
                    std::function<void(Widget&, Widget&)> expectSame) {
    // Wraps the typed functions so that widgets of different classes fit in one vector. The casts
    // are to references, so a factory that makes another class throws std::bad_cast instead of
    // letting the check pass unnoticed.
    return {name, [change](UI_Node& n) { change(dynamic_cast<Widget&>(n)); },
            [expectSame](UI_Node& a, UI_Node& b) { expectSame(dynamic_cast<Widget&>(a), dynamic_cast<Widget&>(b)); }};
}

// Lists the widgets to round trip, with values picked so that a dropped entry shows. The two
// scroll bars use opposite click behaviours, which covers both states of "clickBehavior_page", and
// the tab title holds an arrow outside Latin-1, which narrowing the text to 8 bits would lose.
std::vector<RoundTrip> roundTrips() {
    // Generic parameters let one check serve the scroll bar's float values and the slider's double
    // values. Exact equality works because values such as 340.5 and 2.5 have exact binary forms.
    auto sameRange = [](auto& a, auto& b) {
        EXPECT_EQ(a.GetMinimum(), b.GetMinimum());
        EXPECT_EQ(a.GetMaximum(), b.GetMaximum());
        EXPECT_EQ(a.GetPageSize(), b.GetPageSize());
        EXPECT_EQ(a.GetLineSize(), b.GetLineSize());
        EXPECT_EQ(a.clickBehavior, b.clickBehavior);
    };
    // A click of 0 is written as "clickBehavior_page" true and a click of 1 as false. Page size 7
    // and line size 2.5 differ from the 0 that a missing entry gives.
    auto changeRange = [](auto& w, auto minimum, auto maximum, std::int32_t click) {
        w.SetRange(minimum, maximum);
        w.SetPageSize(7);
        w.SetLineSize(2.5f);
        w.clickBehavior = click;
    };
    return {
        roundTrip<UI_ScrollBar>(
            u"zelui::controls::UI_ScrollBar_V", [&](UI_ScrollBar& b) { changeRange(b, -20.0f, 340.5f, 0); }, sameRange),
        roundTrip<UI_ScrollBar>(
            u"zelui::controls::UI_ScrollBar", [&](UI_ScrollBar& b) { changeRange(b, 3.0f, 9.0f, 1); }, sameRange),
        roundTrip<UI_Slider>(
            u"zelui::controls::UI_Slider",
            [&](UI_Slider& s) {
                s.SetDirection(Y_POINTER_RIGHT);
                // The range goes in first because 12345.25 lies outside the 0 to 100 the factory
                // sets but inside -1.5 to 1000000.
                changeRange(s, -1.5, 1e6, 0);
                s.SetValue(12345.25);
            },
            [&](UI_Slider& a, UI_Slider& b) {
                sameRange(a, b);
                EXPECT_EQ(b.GetDirection(), Y_POINTER_RIGHT);
                // The adapter sets the value before the range when reading, so this also checks
                // that the later SetRange leaves 12345.25 in place.
                EXPECT_EQ(b.GetLow(), 12345.25);
            }),
        roundTrip<UI_StaticImage>(
            u"zelui::controls::UI_StaticImage", [](UI_StaticImage& i) { i.SetImageName("Panel/Logo.png"); },
            [](UI_StaticImage& a, UI_StaticImage& b) { EXPECT_EQ(b.GetImageName(), "Panel/Logo.png"); }),
        roundTrip<UI_ProgressBar>(
            u"zelui::controls::UI_ProgressBar", [](UI_ProgressBar& p) { p.SetProgress(37, 4000000000u); },
            [](UI_ProgressBar& a, UI_ProgressBar& b) {
                EXPECT_EQ(b.GetAmount(), 37u);
                // 4000000000 is above 2147483647, the largest signed 32-bit number, so the total
                // has to keep its full unsigned range on the way through the list.
                EXPECT_EQ(b.GetTotal(), 4000000000u);
            }),
        roundTrip<UI_OutlineBox>(
            u"zelui::controls::UI_OutlineBox", [](UI_OutlineBox& o) { o.cornerRadius = 6.5f; },
            [](UI_OutlineBox& a, UI_OutlineBox& b) { EXPECT_EQ(b.cornerRadius, 6.5f); }),
        roundTrip<UI_LevelMeter>(
            u"zelui::controls::UI_LevelMeter",
            [](UI_LevelMeter& m) {
                // Each of these settings differs from what an empty list gives (vertical,
                // indicator shown, size 4, thresholds 0.625 and 0.9375), so a lost entry cannot
                // pass as a restored one.
                m.isVertical = false;
                m.showClipIndicator = false;
                m.clipIndicatorSize = 9;
                m.cautionThreshold = 0.5f;
                m.warningThreshold = 0.75f;
                m.SetLevel(0.25f);
            },
            [](UI_LevelMeter& a, UI_LevelMeter& b) {
                EXPECT_FALSE(b.isVertical);
                EXPECT_FALSE(b.showClipIndicator);
                EXPECT_EQ(b.clipIndicatorSize, 9u);
                EXPECT_EQ(b.cautionThreshold, 0.5f);
                EXPECT_EQ(b.warningThreshold, 0.75f);
                // The meter shows the level it was written with.
                EXPECT_NEAR(b.GetLevel(), a.GetLevel(), 1e-5);
                // Two meters that both stood at 0 would satisfy the nearness check, so this makes
                // sure a real level came across.
                EXPECT_GT(b.GetLevel(), 0.0f);
            }),
        roundTrip<UI_SplitterView>(
            u"zelui::controls::UI_SplitterView", [](UI_SplitterView& s) { s.SetSplitHorizontal(true); },
            [](UI_SplitterView& a, UI_SplitterView& b) { EXPECT_TRUE(b.IsSplitHorizontal()); }),
        roundTrip<UI_TabView>(
            u"zelui::controls::UI_TabView", [](UI_TabView& t) { t.title = u"Fl\u00e4chen \u2192 Seite"; },
            [](UI_TabView& a, UI_TabView& b) { EXPECT_EQ(b.title, u"Fl\u00e4chen \u2192 Seite"); }),
        roundTrip<UI_MultiColumnTree>(
            u"zelui::controls::UI_MultiColumnTree", [](UI_MultiColumnTree& t) { t.SetWantsFocus(true); },
            [](UI_MultiColumnTree& a, UI_MultiColumnTree& b) { EXPECT_TRUE(b.wantsFocus); }),
    };
}

// Runs each trip in the same order: create and change the original, write its chain into one list,
// read that list into a fresh widget, then compare. The copy starts from the factory's values, so
// what matches the changed original came through the list.
TEST(RangeAndViewAdapters, AWidgetWrittenDownItsChainReadsBackIntoANewOne) {
    for (const RoundTrip& trip : roundTrips()) {
        SCOPED_TRACE(narrow(trip.name));
        CountedRef<UI_Node> original = registered(trip.name).Create();
        // Bounds are not among the keys the slider and scroll bar adapters list for themselves, so
        // they return only if the adapters further up the chain also run.
        original->SetBounds({5, 6, 70, 20});
        original->SetVisible(true);
        trip.change(*original);

        // Checks each adapter's list of property names against the keys it writes, so a key added
        // to one place and forgotten in the other fails here.
        expectEachAdapterWritesItsListedKeys(trip.name, original.get());
        PropList list;
        writeChain(trip.name, original.get(), list);
        CountedRef<UI_Node> copy = registered(trip.name).Create();
        readChain(trip.name, copy.get(), list);
        trip.expectSame(*original, *copy);
        EXPECT_EQ(copy->GetBounds(true), (RectF{5, 6, 70, 20}));
        EXPECT_TRUE(copy->IsVisible());
        // Adapters may take a counted reference while they work; a count of 1 means that only this
        // test's own reference is left.
        EXPECT_EQ(original->refCount(), 1);
        EXPECT_EQ(copy->refCount(), 1);
    }
}

// Offers a progress bar to the adapters of other classes. They must neither change it nor write
// keys for it, since a chain may hand an adapter a node it cannot treat as its own widget.
TEST(RangeAndViewAdapters, AWidgetOfAnotherClassIsLeftAloneAndWritesNothing) {
    CountedRef<UI_Node> bar = registered(u"zelui::controls::UI_ProgressBar").Create();
    dynamic_cast<UI_ProgressBar&>(*bar).SetProgress(3, 9);
    CountedRef<UI_Node> slider = registered(u"zelui::controls::UI_Slider").Create();
    PropList sliderList;
    registered(u"zelui::controls::UI_Slider").WriteWithOptions(slider.get(), sliderList, true);
    // Adds the progress bar's own keys with values other than its 3 and 9, so an adapter that
    // wrongly passed them on would turn the bar into 1 of 2.
    sliderList.SetValue("amount", 1ul);
    sliderList.SetValue("total", 2ul);
    for (const RoundTrip& trip : roundTrips()) {
        // The bar's own adapter is left out, because it would rightly read the 1 and 2.
        if (std::u16string(trip.name) == u"zelui::controls::UI_ProgressBar") continue;
        SCOPED_TRACE(narrow(trip.name));
        registered(trip.name).Read(bar.get(), sliderList);
        // A new list for each adapter, so that a stray key is reported under the adapter that
        // wrote it.
        PropList written;
        registered(trip.name).WriteWithOptions(bar.get(), written, true);
        EXPECT_TRUE(keysOf(written).empty());
    }
    EXPECT_EQ(dynamic_cast<UI_ProgressBar&>(*bar).GetAmount(), 3u);
    EXPECT_EQ(dynamic_cast<UI_ProgressBar&>(*bar).GetTotal(), 9u);
}

// Shows that reading is not a merge: for most entries an absent key resets the property to a fixed
// default instead of keeping the current value. The slider's direction is the exception.
TEST(RangeAndViewAdapters, AnEmptyListGivesEachPropertyItsReadDefault) {
    UI_NodeAdapterBase& meterAdapter = registered(u"zelui::controls::UI_LevelMeter");
    CountedRef<UI_Node> made = meterAdapter.Create();
    auto& meter = dynamic_cast<UI_LevelMeter&>(*made);
    // Moves fields off their defaults first, so that the read has to put them back; the clip size,
    // for example, goes from 12 to 4.
    meter.isVertical = false;
    meter.cautionThreshold = 0.1f;
    meter.clipIndicatorSize = 12;
    meterAdapter.Read(&meter, PropList());
    EXPECT_TRUE(meter.isVertical);
    EXPECT_TRUE(meter.showClipIndicator);
    EXPECT_EQ(meter.clipIndicatorSize, 4u);
    EXPECT_EQ(meter.cautionThreshold, 0.625f);
    EXPECT_EQ(meter.warningThreshold, 0.9375f);

    UI_NodeAdapterBase& sliderAdapter = registered(u"zelui::controls::UI_Slider");
    CountedRef<UI_Node> madeSlider = sliderAdapter.Create();
    auto& slider = dynamic_cast<UI_Slider&>(*madeSlider);
    slider.SetDirection(Y_POINTER_LEFT);
    slider.clickBehavior = 0;
    sliderAdapter.Read(&slider, PropList());
    EXPECT_EQ(slider.GetDirection(), Y_POINTER_LEFT);  // no enumeration entry: kept
    EXPECT_EQ(slider.clickBehavior, 1);                // no "clickBehavior_page": presses jump
    // The factory's 0 to 100 does not survive. Both ends are read into locals that start at 0 and
    // are then set whether or not the keys exist.
    EXPECT_EQ(slider.GetMinimum(), 0.0);
    EXPECT_EQ(slider.GetMaximum(), 0.0);

    // A bar without a total shows nothing filled and draws no division by zero.
    CountedRef<UI_Node> bar = registered(u"zelui::controls::UI_ProgressBar").Create();
    bar->SetBounds({0, 0, 120, 12});
    registered(u"zelui::controls::UI_ProgressBar").Read(bar.get(), PropList());
    EXPECT_EQ(dynamic_cast<UI_ProgressBar&>(*bar).GetTotal(), 0u);

    CountedRef<UI_Node> tab = registered(u"zelui::controls::UI_TabView").Create();
    dynamic_cast<UI_TabView&>(*tab).title = u"Old";
    registered(u"zelui::controls::UI_TabView").Read(tab.get(), PropList());
    // Missing text counts as empty text and replaces "Old", unlike a missing direction, which
    // changes nothing.
    EXPECT_EQ(dynamic_cast<UI_TabView&>(*tab).title, u"");
}

// The direction table has six items, so indexes 0 to 5 are valid. The cases are one below, the
// first two past the end, and the largest signed 32-bit number.
TEST(RangeAndViewAdapters, ADirectionOutsideTheItemTableKeepsTheSlidersDirection) {
    UI_NodeAdapterBase& adapter = registered(u"zelui::controls::UI_Slider");
    CountedRef<UI_Node> made = adapter.Create();
    auto& slider = dynamic_cast<UI_Slider&>(*made);
    const long outside[] = {-1, 6, 7, 2147483647L};
    for (long selected : outside) {
        PropList list;
        list.GetOrAddPropList("direction")->SetValue("selected", selected);
        adapter.Read(&slider, list);
        // One slider is used for all four reads, so it must still have the factory's direction
        // after each of them.
        EXPECT_EQ(slider.GetDirection(), X_POINTER_UP) << selected;
    }
    PropList list;
    // Index 5 is the last item and the largest one accepted, so it marks the other side of the
    // limit tested with 6.
    list.GetOrAddPropList("direction")->SetValue("selected", 5l);
    adapter.Read(&slider, list);
    EXPECT_EQ(slider.GetDirection(), Y_POINTER_LEFT_AND_RIGHT);
    // Written without item names, the enumeration still reads back.
    PropList plain;
    // Passing false leaves the item names out; the selected index is enough for reading, because
    // the limit comes from the adapter's own table.
    adapter.WriteWithOptions(&slider, plain, false);
    EXPECT_FALSE(plain.GetPropList("direction")->GetPropList("items"));
    // The names could be held as a nested list or as a list of strings, so both forms are looked
    // up.
    std::list<std::wstring> items;
    EXPECT_FALSE(plain.GetPropList("direction")->GetValue("items", items));
    // Moves the slider to another direction first; otherwise the read could do nothing and the
    // check would still pass.
    slider.SetDirection(X_POINTER_DOWN);
    adapter.Read(&slider, plain);
    EXPECT_EQ(slider.GetDirection(), Y_POINTER_LEFT_AND_RIGHT);
}

// A stored size of 0 or 1 leaves the meter at 4, the same size that an empty list gives.
TEST(RangeAndViewAdapters, AMeterKeepsAClipIndicatorTooSmallToSee) {
    UI_NodeAdapterBase& adapter = registered(u"zelui::controls::UI_LevelMeter");
    CountedRef<UI_Node> made = adapter.Create();
    auto& meter = dynamic_cast<UI_LevelMeter&>(*made);
    for (unsigned long size : {0ul, 1ul}) {
        PropList list;
        list.SetValue("clipIndicatorSize", size);
        adapter.Read(&meter, list);
        EXPECT_EQ(meter.clipIndicatorSize, 4u) << size;
    }
}

// Follows one splitter through filling, replacing and removing panes. A new child goes to the
// first empty pane, and when both are taken it replaces the second.
TEST(RangeAndViewAdapters, ASplittersChildrenAreItsPanes) {
    UI_NodeAdapterBase& adapter = registered(u"zelui::controls::UI_SplitterView");
    UI_NodeAdapterBase& subView = registered(u"zelui::ui::UI_SubView");
    CountedRef<UI_Node> made = adapter.Create();
    auto& splitter = dynamic_cast<UI_SplitterView&>(*made);
    // The test keeps its own reference to each view, so a view that was replaced or removed can
    // still be compared and added again.
    CountedRef<UI_Node> first = subView.Create(), second = subView.Create(), third = subView.Create();

    adapter.AddChild(&splitter, first.get());
    EXPECT_EQ(splitter.GetFirstView().get(), first.get());
    EXPECT_FALSE(splitter.GetSecondView());
    adapter.AddChild(&splitter, second.get());
    EXPECT_EQ(splitter.GetSecondView().get(), second.get());
    // A null child or a null parent is ignored: the count stays at 2 and the third view is not
    // attached yet.
    adapter.AddChild(&splitter, nullptr);
    adapter.AddChild(nullptr, third.get());
    EXPECT_EQ(splitter.ChildCount(), 2);
    // A third child replaces the second pane.
    adapter.AddChild(&splitter, third.get());
    EXPECT_EQ(splitter.GetSecondView().get(), third.get());
    EXPECT_EQ(splitter.ChildCount(), 2);
    // The replaced view must lose its parent as well as its pane, since it is added again further
    // down.
    EXPECT_FALSE(second->GetParentContainer());

    // Removing the first pane does not move the second one up. The first stays empty while the
    // third view keeps the second pane.
    adapter.RemoveChild(&splitter, first.get());
    EXPECT_FALSE(splitter.GetFirstView());
    EXPECT_EQ(splitter.ChildCount(), 1);
    // The empty first pane is filled again first.
    adapter.AddChild(&splitter, second.get());
    EXPECT_EQ(splitter.GetFirstView().get(), second.get());
    adapter.RemoveChild(&splitter, third.get());
    adapter.RemoveChild(&splitter, second.get());
    EXPECT_EQ(splitter.ChildCount(), 0);
    // With each view removed, only the test's own references may remain, so a count above 1 would
    // mean the splitter still holds one.
    EXPECT_EQ(first->refCount(), 1);
    EXPECT_EQ(third->refCount(), 1);
}

}  // namespace
