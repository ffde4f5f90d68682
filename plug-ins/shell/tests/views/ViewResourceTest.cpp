// The host builds views from a plug-in's view resources: chosen for the
// session's locale, each block read by its interface, damaged ones refused.
#include "ViewSampleContract.h"
#include "harness/HostSession.h"
#include "lintel/CreateObject.h"
#include "lintel/InterfacePtr.h"
#include "lintel/Panels.h"
#include "lintel/Tips.h"
#include "lintel/ViewResources.h"
#include "trellis/IControlView.h"
#include "trellis/inspect/PanelWindows.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using harness::HostSession;
using harness::Locale;

// Matches any part of a line, so a caller can give only the telling piece of a message. The whole
// log is searched, and a line from an earlier step of the same session counts as well.
bool logged(const HostSession& session, const std::string& text) {
    const auto log = session.Log();
    return std::any_of(log.begin(), log.end(),
                       [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

struct LocalizedView {
    Locale locale;
    const wchar_t* label;
    double width;
};

// The same view ID is asked for in both sessions, so a difference in text and width can only come
// from the locale. The height is 18 in both views and is therefore not part of the cases.
TEST(ViewResource, TheLocaleIndexChoosesTheViewAndEachBlockIsReadByItsInterface) {
    const LocalizedView cases[] = {{harness::kEnglish, L"Name", 120.5},
                                   {harness::kGerman, L"Gr\u00F6\u00DFe", 140}};
    for (const LocalizedView& test : cases) {
        SCOPED_TRACE(test.locale.language);
        // The locale is given when the session is constructed, so each case needs a session of its
        // own.
        HostSession session({HostSession::plugin(L"ViewSample.dll")}, test.locale);
        {
            // The cast goes with the interface ID asked for: kLabelIID must yield an ILabel, and
            // the two have to be changed together.
            const InterfacePtr<view_sample::ILabel> label(
                static_cast<view_sample::ILabel*>(CreateViewFromResource(
                    view_sample::kPlugin, view_sample::kLocalizedView, view_sample::kLabelIID)));
            ASSERT_TRUE(label);
            EXPECT_EQ(label->WidgetID(), 0xFE0320);
            EXPECT_EQ(label->Text(), TSString(test.label));
            // Asked of the label's own boss, so this shows that two blocks of one view each
            // reached their own interface.
            const InterfacePtr<view_sample::IExtent> extent(label, view_sample::kExtentIID);
            ASSERT_TRUE(extent);
            EXPECT_EQ(extent->Width(), test.width);
            EXPECT_EQ(extent->Height(), 18.0);
        }
        EXPECT_EQ(session.Stop(), "");
    }
}

TEST(ViewResource, AViewIDWithoutALocaleIndexNamesTheViewItself) {
    // The session is German on purpose: the English text "Name" can then only come from the view
    // ID itself, not from a choice by locale.
    HostSession session({HostSession::plugin(L"ViewSample.dll")}, harness::kGerman);
    {
        const InterfacePtr<view_sample::ILabel> label(static_cast<view_sample::ILabel*>(
            CreateViewFromResource(view_sample::kPlugin, view_sample::kEnglishView, view_sample::kLabelIID)));
        ASSERT_TRUE(label);
        EXPECT_EQ(label->Text(), TSString(L"Name"));
    }
    EXPECT_EQ(session.Stop(), "");
}

// Each refusal leaves no view, no boss behind, and a line in the host's log.
TEST(ViewResource, ViewsThatCannotBeBuiltAreRefusedWithTheirReason) {
    struct Case {
        std::uint32_t plugin;
        std::uint32_t view;
        std::uint32_t iid;
        const char* message;
    };
    // The rows take blocks that do not fit their implementation or class, then a missing view,
    // interface and plug-in, then faults among nested widgets. A message may be just a part of the
    // logged line, and neighbouring string literals join into one.
    const Case cases[] = {
        {0xFE0301, view_sample::kShortBlockView, 0xFE0301,
         "view 2010 of plug-in 0xFE0301 refused: the block of interface 0xFE0301 at byte 14 of view 2010: "
         "its implementation did not read it whole"},
        {0xFE0301, view_sample::kLongBlockView, 0xFE0301,
         "at byte 14 of view 2011: its implementation did not"},
        {0xFE0301, view_sample::kUnreadBlockView, 0xFE0301,
         "interface 0xFE0303 at byte 14 of view 2012: its "
         "implementation reads no data"},
        {0xFE0301, view_sample::kUnknownInterfaceView, 0xFE0301, "the root class has no such interface"},
        {0xFE0301, 2999, 0xFE0301, "view 2999 of plug-in 0xFE0301 refused: there is no view resource 2999"},
        {0xFE0301, view_sample::kEnglishView, 0xFE0399, "its root class has no interface 0xFE0399"},
        {0xFE0999, view_sample::kEnglishView, 0xFE0301,
         "plug-in 0xFE0999 refused: the plug-in is not loaded"},
        {0xFE0301, view_sample::kButtonHoldsWidgetView, 0x601,
         "view 2021 of plug-in 0xFE0301 refused: the widget at byte 12 of view 2021: the widget above it "
         "holds "
         "no child widgets"},
        {0xFE0301, view_sample::kWidgetBlockUnreadView, 0x601,
         "the block of interface 0x62B at byte 22 of view 2022: the widget's class has no such interface"},
    };
    // One session serves all rows, so the host must still answer properly after each refusal.
    // Since the whole log is searched, a new row needs a text that no other row's refusal would
    // log.
    HostSession session({HostSession::plugin(L"ViewSample.dll")});
    for (const Case& test : cases) {
        SCOPED_TRACE(test.view);
        EXPECT_EQ(CreateViewFromResource(PluginID(test.plugin), test.view, TSIID(test.iid)), nullptr);
        EXPECT_TRUE(logged(session, test.message));
    }
    EXPECT_EQ(session.Stop(), "");
}

TEST(ViewResource, ALocaleTheIndexDoesNotListGetsNoView) {
    // The index has no entry for this locale, and there is no falling back to the English view:
    // the result is null and the reason is logged.
    HostSession session({HostSession::plugin(L"ViewSample.dll")}, Locale{0x01FE, 9});
    EXPECT_EQ(
        CreateViewFromResource(view_sample::kPlugin, view_sample::kLocalizedView, view_sample::kLabelIID),
        nullptr);
    EXPECT_TRUE(logged(session, "its locale index has no view for the session's locale"));
    EXPECT_EQ(session.Stop(), "");
}

TEST(PanelRegistrations, APanelListRegistersItsPanelsWithTheirViewsAndTitles) {
    const struct {
        Locale locale;
        // The German title is the key itself, as no translation is found for it; the panel is
        // registered all the same.
        const wchar_t* title;
    } cases[] = {{harness::kEnglish, L"Sample Labels"}, {harness::kGerman, L"$$$/Panel/SampleLabels"}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.locale.language);
        HostSession session({HostSession::plugin(L"ViewSample.dll")}, test.locale);
        PanelRegistration found;
        ASSERT_TRUE(FindPanelRegistration(view_sample::kLabelsPanel, &found));
        EXPECT_EQ(found.owner, view_sample::kPlugin);
        EXPECT_EQ(found.viewPlugin, view_sample::kPlugin);
        // The registration keeps the ID of the locale index, not of the view chosen from it, so
        // the same value is expected in both sessions.
        EXPECT_EQ(found.view, view_sample::kLocalizedView);
        EXPECT_EQ(PanelTitle(view_sample::kLabelsPanel), TSString(test.title));
        // For a panel nobody registered the lookup answers false and the title is empty, so a
        // caller can ask for a title without looking the panel up first.
        EXPECT_FALSE(FindPanelRegistration(0xFE0331, &found));
        EXPECT_EQ(PanelTitle(0xFE0331), TSString());
        EXPECT_EQ(session.Stop(), "");
    }
    EXPECT_FALSE(FindPanelRegistration(view_sample::kLabelsPanel, nullptr));  // no host runs
}

// A tip takes two steps, from widget ID to key and from key to the session's strings. A miss in
// the first gives an empty text, a miss in the second gives the key.
TEST(Tips, WidgetsTipsAreTranslatedForTheSession) {
    const struct {
        Locale locale;
        std::uint32_t widget;
        const wchar_t* text;
    } cases[] = {
        {harness::kEnglish, 0xFE0320, L"The label of the sample"},
        {harness::kEnglish, 0xFE0321, L"$$$/Tip/Untranslated"},  // no text: the key itself
        {harness::kEnglish, 0xFE0322, L""},                      // no tip
        {harness::kGerman, 0xFE0320, L"$$$/Tip/SampleLabel"},    // no German strings
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.widget);
        HostSession session({HostSession::plugin(L"ViewSample.dll")}, test.locale);
        EXPECT_EQ(WidgetTipText(test.widget), TSString(test.text));
        EXPECT_EQ(session.Stop(), "");
    }
    EXPECT_EQ(WidgetTipText(0xFE0320), TSString());  // no host runs
}

// A widget's own tip comes first; without one, or when it is empty, the tips
// resources give the tip of its widget ID.
TEST(Tips, AWidgetsOwnTipComesBeforeItsWidgetIDs) {
    HostSession session({HostSession::plugin(L"ViewSample.dll")});
    // The first two rows differ only in x: at 5 the view gives a tip of its own, at 0 the text of
    // its widget ID appears instead. The label view falls back in the same way, and 0xFE0322 has
    // no tip to fall back on.
    const struct {
        ClassID widgetClass;
        std::int32_t widget;
        double x;
        const wchar_t* text;
    } cases[] = {
        {view_sample::kTippedView, 0xFE0320, 5, L"Sample tip at 5"},
        {view_sample::kTippedView, 0xFE0320, 0, L"The label of the sample"},
        {view_sample::kLabelView, 0xFE0320, 5, L"The label of the sample"},
        {view_sample::kLabelView, 0xFE0322, 5, L""},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.text);
        const InterfacePtr<IControlView> view(CreateObject<IControlView>(test.widgetClass));
        ASSERT_TRUE(view);
        // The view is made from its class, not from a view resource, so Init has to supply the
        // widget ID by which the fallback finds a tip.
        view->Init(test.widget, {0, 0, 20, 20}, 0);
        EXPECT_EQ(TrellisTipText(view.get(), test.x, 3), TSString(test.text));
    }
    // Without a view there is neither an own tip nor a widget ID, and the answer is an empty text.
    EXPECT_EQ(TrellisTipText(nullptr, 0, 0), TSString());
    EXPECT_EQ(session.Stop(), "");
}

// Holds up to 127 characters and cuts a longer title. The buffer starts zeroed, so a window that
// gives no text yields an empty string.
std::wstring titleOf(HWND window) {
    wchar_t title[128] = {};
    GetWindowTextW(window, title, 128);
    return title;
}

TEST(PanelManager, ShowsARegisteredPanelOnceInAPanelWindowFilledByItsView) {
    HostSession session({HostSession::plugin(L"ViewSample.dll")});
    // Taken as a baseline, so the count below does not depend on panel windows that are already
    // open.
    const std::int32_t windowsBefore = TrellisPanelWindowCount();
    HWND window = TrellisShowPanel(view_sample::kLabelsPanel);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(titleOf(window), L"Sample Labels");
    EXPECT_TRUE(TrellisPanelVisible(view_sample::kLabelsPanel));
    // Showing a panel that is already shown returns its window again; the count then rises by one,
    // not two.
    EXPECT_EQ(TrellisShowPanel(view_sample::kLabelsPanel), window);
    EXPECT_EQ(TrellisPanelWindow(view_sample::kLabelsPanel), window);
    EXPECT_EQ(TrellisPanelWindowCount(), windowsBefore + 1);
    {
        // The block drops the test's references to the view before the panel is hidden.
        const InterfacePtr<ITSUnknown> view(TrellisPanelView(view_sample::kLabelsPanel));
        const InterfacePtr<view_sample::ILabel> label(view.get(), view_sample::kLabelIID);
        ASSERT_TRUE(label);
        EXPECT_EQ(label->Text(), TSString(L"Name"));
    }
    TrellisHidePanel(view_sample::kLabelsPanel);
    EXPECT_FALSE(TrellisPanelVisible(view_sample::kLabelsPanel));
    // Hiding destroys the window instead of making it invisible, so the old handle must not be
    // used afterwards, and the panel has no view until it is shown again.
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(TrellisPanelView(view_sample::kLabelsPanel), nullptr);

    EXPECT_EQ(TrellisShowPanel(0xFE0331), nullptr);  // registered by no one
    EXPECT_FALSE(TrellisPanelVisible(0xFE0331));
    EXPECT_EQ(session.Stop(), "");
}

// The panel window takes its view's frame as the view constrains it, and the
// view then fills the window (the German view's 400 x 50 becomes 300 x 80);
// the view's block gives the widget view its ID and states.
TEST(PanelManager, APanelTakesItsViewsConstrainedFrame) {
    // The English 240 x 150 lies within the view's limits and is kept. The German width of 400 is
    // cut to 300 and its height of 50 raised to 80, so both sides of the constraint are seen.
    const struct {
        Locale locale;
        LONG width, height;
        bool16 enabled;
        std::uint32_t resource;
        TSRect frame;
    } cases[] = {{harness::kEnglish, 240, 150, kTrue, view_sample::kEnglishView, {0, 0, 240, 150}},
                 {harness::kGerman, 300, 80, kFalse, view_sample::kGermanView, {0, 0, 300, 80}}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.locale.language);
        HostSession session({HostSession::plugin(L"ViewSample.dll")}, test.locale);
        HWND window = TrellisShowPanel(view_sample::kLabelsPanel);
        ASSERT_NE(window, nullptr);
        RECT client{};
        // The client area is measured because the view fills that part; the outer size would
        // include any border and caption.
        GetClientRect(window, &client);
        EXPECT_EQ(client.right - client.left, test.width);
        EXPECT_EQ(client.bottom - client.top, test.height);
        {
            const InterfacePtr<ITSUnknown> view(TrellisPanelView(view_sample::kLabelsPanel));
            const InterfacePtr<IControlView> control(view.get(), IControlView::kDefaultIID);
            ASSERT_TRUE(control);
            EXPECT_EQ(control->GetWidgetID(), 0xFE0330);
            EXPECT_EQ(control->IsVisible(), kTrue);
            EXPECT_EQ(control->IsEnabled(), test.enabled);
            EXPECT_EQ(control->GetResourceID(), test.resource);  // the view chosen, given to Init
            EXPECT_EQ(control->GetFrame(), test.frame);
        }
        EXPECT_EQ(session.Stop(), "");
    }
}

// A panel's widget is found by its ID while the panel is shown, and a point
// finds the widget under it only when that widget is shown and enabled.
TEST(PanelManager, FindsAShownPanelsWidgetByIDAndByPoint) {
    constexpr WidgetID kRoot = 0xFE0330;
    const struct {
        Locale locale;
        bool takesClicks;  // the German view is disabled
        double right, bottom;
    } cases[] = {{harness::kEnglish, true, 240, 150}, {harness::kGerman, false, 400, 50}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.locale.language);
        HostSession session({HostSession::plugin(L"ViewSample.dll")}, test.locale);
        EXPECT_EQ(TrellisFindPanelWidget(view_sample::kLabelsPanel, kRoot), nullptr);  // not shown yet
        EXPECT_EQ(TrellisPanelWidgetAt(view_sample::kLabelsPanel, 1, 1), nullptr);
        ASSERT_NE(TrellisShowPanel(view_sample::kLabelsPanel), nullptr);
        {
            const InterfacePtr<ITSUnknown> view(TrellisPanelView(view_sample::kLabelsPanel));
            const InterfacePtr<ITSUnknown> found(TrellisFindPanelWidget(view_sample::kLabelsPanel, kRoot));
            EXPECT_EQ(found.get(), view.get());
            // An unused ID must find nothing, and neither may the invalid ID, which could
            // otherwise pass for a widget that has none.
            for (const WidgetID other : {kInvalidWidgetID, kRoot + 1, -1})
                EXPECT_EQ(TrellisFindPanelWidget(view_sample::kLabelsPanel, other), nullptr) << other;
            EXPECT_EQ(TrellisFindPanelWidget(0xFE0331, kRoot), nullptr);  // no such panel

            // The left and top edges belong to the view, the right and bottom ones do not. In the
            // English view of 240 x 150 the point 239.5, 149.5 hits, while x = 240 or y = 150
            // misses.
            const struct {
                double x, y;
                bool inside;
            } points[] = {{0, 0, true},
                          {test.right - 0.5, test.bottom - 0.5, true},
                          {test.right, 1, false},  // the right edge belongs to the neighbour
                          {1, test.bottom, false},
                          {-0.5, 1, false},
                          {1, -1, false}};
            for (const auto& point : points) {
                const InterfacePtr<ITSUnknown> hit(
                    TrellisPanelWidgetAt(view_sample::kLabelsPanel, point.x, point.y));
                // In the German session null is expected at every point, inside or not, because
                // the view is disabled.
                EXPECT_EQ(hit.get(), point.inside && test.takesClicks ? view.get() : nullptr)
                    << point.x << "," << point.y;
            }
            const InterfacePtr<IControlView> control(view.get(), IControlView::kDefaultIID);
            ASSERT_TRUE(control);
            // Enabled first, so that in the German session too being hidden is the only reason for
            // the miss. Once shown again, the view is hit in both sessions.
            control->Enable(kTrue);
            control->Hide();
            EXPECT_EQ(TrellisPanelWidgetAt(view_sample::kLabelsPanel, 1, 1), nullptr);  // hidden
            control->Show();
            const InterfacePtr<ITSUnknown> hit(TrellisPanelWidgetAt(view_sample::kLabelsPanel, 1, 1));
            EXPECT_EQ(hit.get(), view.get());
        }
        TrellisHidePanel(view_sample::kLabelsPanel);
        EXPECT_EQ(TrellisFindPanelWidget(view_sample::kLabelsPanel, kRoot), nullptr);
        EXPECT_EQ(session.Stop(), "");
    }
}

// Widget views invalidate on a change of what they show, never on a no-op.
TEST(ControlView, ChangesOfStateInvalidateAndNoOpsDoNot) {
    HostSession session({HostSession::plugin(L"ViewSample.dll")});
    {
        const InterfacePtr<IControlView> control(static_cast<IControlView*>(CreateViewFromResource(
            view_sample::kPlugin, view_sample::kEnglishView, IControlView::kDefaultIID)));
        ASSERT_TRUE(control);
        // Init sets the frame and resource ID anew on a view already built from its resource,
        // giving the steps below known values to start from.
        control->Init(0xFE0340, {1, 2, 30, 40}, 2001);
        EXPECT_EQ(control->GetFrame(), (TSRect{1, 2, 30, 40}));
        EXPECT_EQ(control->GetResourceID(), 2001u);
        // Read after Init, so any invalidation from building the view stays out of the comparison.
        const std::int32_t start = control->InvalidationCount();
        control->Show();         // already shown
        control->Enable(kTrue);  // already enabled
        control->SetFrame({1, 2, 30, 40});
        EXPECT_EQ(control->InvalidationCount(), start);
        // Four of these five calls count: Hide, Disable, the new frame and Invalidate. The view is
        // hidden from the first call on, so changes to a hidden view are counted as well.
        control->Hide();
        control->Disable();
        control->Enable(kFalse);  // no redraw asked
        control->SetFrame({0, 0, 10, 10});
        control->Invalidate();
        EXPECT_EQ(control->InvalidationCount(), start + 4);
        EXPECT_EQ(control->IsVisible(), kFalse);
        // The kFalse given to Enable above only declines the redraw; the view is enabled all the
        // same.
        EXPECT_EQ(control->IsEnabled(), kTrue);
        // Width has an upper limit and height a lower one: 1000 is cut to 300, and 10 is raised to
        // 80.
        EXPECT_EQ(control->ConstrainDimensions({1000, 10}), (TSPoint{300, 80}));
    }
    EXPECT_EQ(session.Stop(), "");
}

// A panel still shown when the host stops is closed and gives its view back first.
TEST(PanelManager, PanelsStillShownCloseWhenTheHostStops) {
    HostSession session({HostSession::plugin(L"ViewSample.dll")});
    const std::int32_t windowsBefore = TrellisPanelWindowCount();
    ASSERT_NE(TrellisShowPanel(view_sample::kLabelsPanel), nullptr);
    // The panel is deliberately not hidden first, so closing its window is left to Stop.
    EXPECT_EQ(session.Stop(), "");
    // Asked with no host running: the panel must count as hidden, and the window count must be
    // back at its baseline.
    EXPECT_FALSE(TrellisPanelVisible(view_sample::kLabelsPanel));
    EXPECT_EQ(TrellisPanelWindowCount(), windowsBefore);
}

// Without its view the panel is not shown: the locale has no view for it.
TEST(PanelManager, APanelWhoseViewCannotBeBuiltIsNotShown) {
    HostSession session({HostSession::plugin(L"ViewSample.dll")}, Locale{0x01FE, 9});
    // Compared after the failed attempt, to show that no empty panel window stays behind when the
    // view cannot be built.
    const std::int32_t windowsBefore = TrellisPanelWindowCount();
    EXPECT_EQ(TrellisShowPanel(view_sample::kLabelsPanel), nullptr);
    EXPECT_EQ(TrellisPanelWindowCount(), windowsBefore);
    EXPECT_EQ(session.Stop(), "");
}

}  // namespace
