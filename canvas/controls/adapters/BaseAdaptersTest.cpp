/*
 * Runs the node, sub view and control view adapters against real widgets, writing them into
 * PropLists, reading them back and then asking the widgets for their state. writeChain and
 * readChain go through all the adapters of a class, whereas a test that calls Read or
 * WriteWithOptions on one adapter sees that adapter's part alone. Besides round trips, the tests
 * fix what missing, mistyped and oversized entries do, and what happens when an adapter is handed
 * a widget of another class. Some also check that the reference count is back at 1 afterwards.
 */
#include "canvas_adapters/BaseAdapters.h"

#include "AdapterChainTesting.h"
#include "canvas_adapters/AdapterValues.h"
#include "canvas_binding/CanvasErrors.h"
#include "canvas_binding/ExceptionT.h"
#include "canvas_controls/UI_ControlView.h"
#include "canvas_core/Localizer.h"
#include "canvas_core/proplist/PropList.h"
#include "canvas_nodes/UI_SubView.h"

#include <boost/numeric/conversion/cast.hpp>
#include <gtest/gtest.h>

#include <set>

namespace {

using namespace zelui::ui;
using zelcore::proplist::PropList;
using namespace adapters_testing;

UI_NodeAdapterBase& adapter(const char16_t* name) { return registered(name); }

// The bounds contain a fraction and the constraints combine two flags, so a round trip that
// rounded or kept a single flag would be caught. The control is left enabled; the tests disable it
// where they need that.
CountedRef<UI_ControlView> unusualControl() {
    CountedRef<UI_ControlView> control(new UI_ControlView());
    control->SetBounds({3.5f, 4, 61, 22});
    control->SetVisible(true);
    control->SetName("okButton");
    control->SetToolTip(u"Press me");
    control->SetLayoutChildren(true);
    control->SetLayoutConstraints(kRightFollowsRight | kCentreVertically);
    control->SetDownState(true);
    control->SetWantsFocus(true);
    control->SetSuppressFocusDrawing(true);
    return control;
}

TEST(BaseAdapters, AControlWrittenDownItsChainReadsBackIntoANewOne) {
    const char16_t* name = u"zelui::controls::UI_ControlView";
    CountedRef<UI_ControlView> original = unusualControl();
    PropList list;
    writeChain(name, original.get(), list);

    // Every listed name is written under that key, and nothing else.
    std::set<std::string> listed;
    // Each adapter lists its own keys while the whole chain writes into one PropList, so the lists
    // must be joined before they can be compared with it.
    for (UI_NodeAdapterBase* a : chainFrom(name)) {
        const std::set<std::string> own = listedKeys(*a, original.get());
        listed.insert(own.begin(), own.end());
    }
    EXPECT_EQ(listed, keysOf(list));

    // The copy comes from the adapter's own Create and shares nothing with the original, so its
    // state can only have come through the list.
    CountedRef<UI_Node> copy = adapter(name).Create();
    readChain(name, copy.get(), list);
    auto* control = dynamic_cast<UI_ControlView*>(copy.get());
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->GetBounds(true), (RectF{3.5f, 4, 61, 22}));
    EXPECT_TRUE(control->IsVisible());
    EXPECT_EQ(control->GetName(), "okButton");
    EXPECT_EQ(control->GetToolTip(), u"Press me");
    EXPECT_TRUE(control->GetViewFlags() & kViewLaysOutChildren);
    EXPECT_EQ(control->GetLayoutConstraints(), kRightFollowsRight | kCentreVertically);
    EXPECT_FALSE(control->IsDisabled());
    EXPECT_TRUE(control->GetDownState());
    EXPECT_TRUE(control->GetWantsFocus());
    EXPECT_TRUE(control->GetSuppressFocusDrawing());

    // Disabled in its own right, it comes back disabled.
    original->SetDisabled(true);
    PropList disabled;
    writeChain(name, original.get(), disabled);
    // Reads into the same copy, which was just seen to be enabled, so the change must come from
    // the new list.
    readChain(name, copy.get(), disabled);
    EXPECT_TRUE(copy->IsDisabled());
}

// IsDisabled also answers true for a control whose parent is disabled. Were that answer written,
// the control would come back disabled in its own right and stay so after its parent was enabled.
TEST(BaseAdapters, AControlInsideADisabledParentIsWrittenByItsOwnState) {
    CountedRef<UI_SubView> parent(new UI_SubView());
    CountedRef<UI_ControlView> control(new UI_ControlView());
    parent->AddChild(control.get());
    parent->SetDisabled(true);
    ASSERT_TRUE(control->IsDisabled());
    PropList list;
    adapter(u"zelui::controls::UI_ControlView").WriteWithOptions(control.get(), list, false);
    // Starts false, so the expected true can only come from the list.
    bool enabled = false;
    EXPECT_TRUE(list.GetValue("enabled", enabled));
    EXPECT_TRUE(enabled);
}

// For these two adapters a missing key means a reset and not "keep what you have": visible and
// enabled fall to false, the texts to empty and the bounds to zero. A list meant to change one
// property must therefore carry the others too.
TEST(BaseAdapters, AnEmptyListHidesDisablesAndClearsAControl) {
    CountedRef<UI_ControlView> control = unusualControl();
    PropList empty;
    adapter(u"zelui::ui::UI_Node").Read(control.get(), empty);
    adapter(u"zelui::controls::UI_ControlView").Read(control.get(), empty);
    EXPECT_FALSE(control->IsVisible());
    EXPECT_TRUE(control->IsDisabled());
    EXPECT_EQ(control->GetName(), "");
    EXPECT_EQ(control->GetToolTip(), u"");
    EXPECT_EQ(control->GetBounds(true), (RectF{0, 0, 0, 0}));
    EXPECT_FALSE(control->GetDownState());
}

TEST(BaseAdapters, BoundsMayStandAtTheTopLevel) {
    PropList list;
    list.SetValue("left", 5.0f);
    list.SetValue("top", 6.0f);
    list.SetValue("width", 70.0f);
    list.SetValue("height", 8.0f);
    list.SetValue("visible", true);
    CountedRef<UI_Node> view(new UI_SubView());
    adapter(u"zelui::ui::UI_Node").Read(view.get(), list);
    EXPECT_EQ(view->GetBounds(true), (RectF{5, 6, 70, 8}));

    // A "bounds" list wins over the top-level entries.
    WriteAdapterRect(list, "bounds", RectF{1, 2, 3, 4});
    // The top-level 5, 6, 70 and 8 are still in the list at this point, so the result shows which
    // source is preferred.
    adapter(u"zelui::ui::UI_Node").Read(view.get(), list);
    EXPECT_EQ(view->GetBounds(true), (RectF{1, 2, 3, 4}));
}

TEST(BaseAdapters, AWidgetOfAnotherClassIsLeftAlone) {
    CountedRef<UI_SubView> view(new UI_SubView());
    PropList written;
    adapter(u"zelui::controls::UI_ControlView").WriteWithOptions(view.get(), written, true);
    adapter(u"zelui::controls::UI_InteractiveControlView").WriteWithOptions(view.get(), written, true);
    EXPECT_TRUE(keysOf(written).empty());

    // Read into the control, an empty list would disable it.
    PropList empty;
    adapter(u"zelui::controls::UI_ControlView").Read(view.get(), empty);
    EXPECT_FALSE(view->IsDisabled());
    // A count of 1 shows that an adapter which turns a widget down also lets go of any reference
    // it took.
    EXPECT_EQ(view->refCount(), 1);
}

TEST(BaseAdapters, SubViewConstraintsComeFromTheFlagSetOrTheOlderBools) {
    UI_NodeAdapterBase& subView = adapter(u"zelui::ui::UI_SubView");
    CountedRef<UI_SubView> view(new UI_SubView());

    PropList older;
    older.SetValue("BindLeftEdgeToParentRight", true);
    older.SetValue("BindBottomEdgeToParentBottom", true);
    older.SetValue("CenterHorizontal", true);
    older.SetValue("CenterVertical", 1L);  // mistyped: stays clear
    older.SetValue("LayoutChildren", true);
    subView.Read(view.get(), older);
    // Three of the bools were true and correctly typed, and exactly their three flags are set.
    EXPECT_EQ(view->GetLayoutConstraints(), kLeftFollowsRight | kBottomFollowsBottom | kCentreHorizontally);
    EXPECT_TRUE(view->GetViewFlags() & kViewLaysOutChildren);

    // A flag set, even an empty one, takes the place of the bools.
    older.GetOrAddPropList("Constraints");
    // The list still holds the true bools from above. An empty flag set gives 0 and not their
    // three flags, so its presence alone decides.
    subView.Read(view.get(), older);
    EXPECT_EQ(view->GetLayoutConstraints(), 0);

    PropList full;
    // 255 is the largest value accepted; the next test shows 256 being refused.
    WriteAdapterFlagSet(full, "Constraints", 255);
    subView.Read(view.get(), full);
    EXPECT_EQ(view->GetLayoutConstraints(), 255);
    // This list has no "LayoutChildren", which clears the flag that the earlier reads had set.
    EXPECT_FALSE(view->GetViewFlags() & kViewLaysOutChildren);
}

// Both failures must come before the view is touched, so the constraints set here have to survive
// them.
TEST(BaseAdapters, BadConstraintsFailWithoutChangingTheView) {
    UI_NodeAdapterBase& subView = adapter(u"zelui::ui::UI_SubView");
    CountedRef<UI_SubView> view(new UI_SubView());
    view->SetLayoutConstraints(kTopFollowsBottom);

    // An entry of the wrong kind is an error here and does not fall back to the older bools,
    // unlike a missing one.
    PropList notAList;
    notAList.SetValue("Constraints", 5UL);
    try {
        subView.Read(view.get(), notAList);
        // Reached only when Read returns without throwing; otherwise a missing exception would
        // pass unnoticed.
        ADD_FAILURE() << "a value that is not a list was taken";
    } catch (const tolvo::tamsel_canvas::exception_t& error) {
        EXPECT_EQ(error.code(), static_cast<int>(tolvo::tamsel_canvas::CanvasError::PreconditionFailed));
    }
    PropList tooBig;
    WriteAdapterFlagSet(tooBig, "Constraints", 256);
    EXPECT_THROW(subView.Read(view.get(), tooBig), boost::numeric::positive_overflow);
    EXPECT_EQ(view->GetLayoutConstraints(), kTopFollowsBottom);
    // References taken during the reads were released as the exceptions unwound.
    EXPECT_EQ(view->refCount(), 1);
}

class FixedLocalizer : public zelcore::config::Localizer {
public:
    // An empty string stands for "no translation", which is why the tool tip "plain" stays as it
    // is in the test below.
    std::wstring Localize(const char* key) override {
        return std::string(key) == "($$$/zelui/dialogs/Cancel=Cancel)" ? L"Abbrechen" : L"";
    }
};

TEST(BaseAdapters, RefreshTextLocalizesTheToolTip) {
    zelcore::config::install_localizer(std::make_unique<FixedLocalizer>());
    CountedRef<UI_SubView> view(new UI_SubView());
    view->SetToolTip(u"($$$/zelui/dialogs/Cancel=Cancel)");
    adapter(u"zelui::ui::UI_Node").RefreshText(view.get());
    EXPECT_EQ(view->GetToolTip(), u"Abbrechen");
    view->SetToolTip(u"plain");
    adapter(u"zelui::ui::UI_Node").RefreshText(view.get());
    EXPECT_EQ(view->GetToolTip(), u"plain");
    // Takes the localizer out again, so tests that run later in the same process do not get its
    // answers.
    zelcore::config::install_localizer(nullptr);
}

}  // namespace
