// What the front layout view is asked to draw again, kept in order; the
// layout preferences and the command that sets them.
#include "harness/DocumentBuilder.h"
#include "harness/Recorder.h"
#include "harness/Selection.h"
#include "lintel/CmdUtils.h"
#include "lintel/ErrorUtils.h"
#include "lintel/ICommand.h"
#include "lintel/IHierarchy.h"
#include "lintel/ILayers.h"
#include "lintel/ILayoutControlData.h"
#include "lintel/ILayoutPreferences.h"
#include "lintel/ILayoutViewDrawing.h"
#include "lintel/SessionPreferences.h"
#include "lintel/inspect/LayoutViewRequests.h"
#include "testing/ModelFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace model_testing {
namespace {

// Three spreads of one page each, so that a test can show them in an order other than the
// document's, and two layers, so that a spread layer can be asked for by layer.
constexpr const char* kDocument = R"({"hostdoc": 1,
  "layers": [{"uid": 1, "name": "Art"}, {"uid": 2, "name": "Text"}],
  "spreads": [{"uid": 20, "pages": [10]}, {"uid": 21, "pages": [11]}, {"uid": 22, "pages": [12]}],
  "pages": [{"uid": 10}, {"uid": 11}, {"uid": 12}]})";

// A comparable copy of a LayoutViewRequest: the defaulted equality lets a whole log be checked
// against an expected vector in one step.
struct Request {
    std::int32_t kind, value;
    UID spreadLayer;
    bool operator==(const Request&) const = default;
};

class LayoutViewDrawing : public BuiltDocumentTest {
protected:
    // The order matters: the session has to exist before a document is built in it, and the front
    // view is queried only once the document is there. The fatal assertions stop the setup at the
    // first step that fails.
    void SetUp() override {
        session_ = std::make_unique<harness::HostSession>(std::vector<std::filesystem::path>{});
        std::string error;
        ASSERT_TRUE(harness::DocumentBuilder::Build(kDocument, "view.json", document_, error)) << error;
        ASSERT_TRUE(harness::DocumentBuilder::Select(document_, {}));
        view_.reset(harness::QueryUtility<ILayoutUtils>()->QueryFrontView());
        ASSERT_TRUE(view_);
    }
    // Lets go of the view before the base class tears down, so that the test's own reference does
    // not outlive what the view belongs to.
    void TearDown() override {
        view_.reset();
        BuiltDocumentTest::TearDown();
    }
    // Asks the held view for an interface by its default ID. The result is empty if the view lacks
    // it, which the first test checks for the log before using it.
    template <class I>
    InterfacePtr<I> onView() const {
        return InterfacePtr<I>(view_.get(), I::kDefaultIID);
    }
    // Reads the log through its public count and getter, oldest entry first, so the tests compare
    // order as well as content.
    std::vector<Request> requests() const {
        const auto log = onView<ILayoutViewRequests>();
        std::vector<Request> out;
        for (std::int32_t i = 0; i < log->CountRequests(); ++i) {
            const LayoutViewRequest asked = log->GetRequest(i);
            out.push_back({asked.kind, asked.value, asked.spreadLayer});
        }
        return out;
    }
    std::vector<UID> shown() const {
        const auto control = onView<ILayoutControlData>();
        std::vector<UID> out;
        for (std::int32_t i = 0; i < control->CountShownSpreads(); ++i)
            out.push_back(control->GetShownSpread(i));
        return out;
    }

    InterfacePtr<ITSUnknown> view_;
};

TEST_F(LayoutViewDrawing, TheViewKeepsEachRequestInOrder) {
    ASSERT_TRUE(onView<ILayoutViewRequests>());
    // Drops whatever was logged while the fixture was being set up, so that the expected list
    // starts with the reset below.
    onView<ILayoutViewRequests>()->ClearRequests();
    onView<ILayoutControlData>()->Reset(0);
    onView<ILayoutViewUpdate>()->Update();
    onView<ILayoutViewInvalidate>()->Invalidate();
    // The UID of the spread layer that belongs to the first spread and the second layer. The same
    // value has to come back in the last log entry, which shows that the redraw names its own
    // layer.
    const UID guides = query<ISpread>(20)->GetSpreadLayer(uid(2), kTrue);
    const InterfacePtr<ISpreadLayerDrawing> part(
        static_cast<ISpreadLayerDrawing*>(database()->Instantiate(guides, ISpreadLayerDrawing::kDefaultIID)));
    ASSERT_TRUE(part);
    part->Redraw();
    EXPECT_EQ(requests(), (std::vector<Request>{{kLayoutViewReset, 0, kInvalidUID},
                                                {kLayoutViewUpdated, 0, kInvalidUID},
                                                {kLayoutViewInvalidated, 0, kInvalidUID},
                                                {kLayoutViewLayerRedrawn, 0, guides}}));
    // The four entries have indexes 0 to 3, so 4 is the first one past the end and gives the -1
    // marker.
    EXPECT_EQ(onView<ILayoutViewRequests>()->GetRequest(4).value, -1);
    // Pages and page items answer the same ID with their transforms, not a redraw.
    EXPECT_TRUE(query<ITransform>(10, kTransformIID));
}

// Covers the default, an explicit list and the return to the default. The list 21, 22, 20 is not
// in document order, so it also shows that the view keeps the caller's order.
TEST_F(LayoutViewDrawing, TheViewShowsItsPagesSpreadUnlessToldOtherwise) {
    EXPECT_EQ(shown(), std::vector<UID>{uid(20)});
    const std::vector<UID> several{uid(21), uid(22), uid(20)};
    onView<ILayoutControlData>()->ShowSpreads(several.data(), 3);
    EXPECT_EQ(shown(), several);
    // Three spreads are shown, at indexes 0 to 2, so index 3 is out of range.
    EXPECT_EQ(onView<ILayoutControlData>()->GetShownSpread(3), kInvalidUID);
    // An empty list does not mean showing nothing: the view goes back to its page's spread.
    onView<ILayoutControlData>()->ShowSpreads(nullptr, 0);
    EXPECT_EQ(shown(), std::vector<UID>{uid(20)});
}

// Runs the command once and returns its result. The global error code is put back to success after
// the result is taken, because a failure left standing would carry over into whatever runs next.
ErrorCode setPreference(TSIID preference, bool on) {
    const InterfacePtr<ICommand> command(CmdUtils::CreateCommand(kSetPreferenceCmdBoss));
    if (!command) return kFailure;
    InterfacePtr<IPreferenceCmdData>(command.get(), IPreferenceCmdData::kDefaultIID)
        ->Set(preference, on ? kTrue : kFalse);
    const ErrorCode result = CmdUtils::ProcessCommand(command.get());
    TSSetGlobalErrorCode(kSuccess);
    return result;
}

TEST_F(LayoutViewDrawing, TheSetPreferenceCommandSetsTheLayoutPreferenceAndTellsTheWorkspace) {
    const auto utils = harness::QueryUtility<IPreferenceUtils>();
    ASSERT_TRUE(utils);
    const InterfacePtr<ILayoutPreferences> layout(
        static_cast<ILayoutPreferences*>(utils->QueryPreferences(ILayoutPreferences::kDefaultIID)));
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->GetBlockDrawingOnUnusableLayer(), kFalse);
    // The recorder is attached before the first command, so its list holds every change told under
    // this protocol from then on.
    const InterfacePtr<ITSUnknown> workspace(QuerySessionPreferences(kSubjectIID));
    harness::ChangeRecorder heard(workspace.get(), kWorkspacePreferencesProtocol);
    ASSERT_EQ(setPreference(ILayoutPreferences::kDefaultIID, true), kSuccess);
    EXPECT_EQ(layout->GetBlockDrawingOnUnusableLayer(), kTrue);
    const harness::ObservedChange told{MessageID(kSetPreferenceCmdBoss.Get()), kWorkspacePreferencesProtocol};
    EXPECT_EQ(heard.changes(), std::vector<harness::ObservedChange>{told});
    // Only the layout preferences are set by it; others fail, changing and telling nothing.
    EXPECT_NE(setPreference(kLayerPreferencesIID, false), kSuccess);
    EXPECT_EQ(layout->GetBlockDrawingOnUnusableLayer(), kTrue);
    EXPECT_EQ(heard.changes().size(), 1u);
    ASSERT_EQ(setPreference(ILayoutPreferences::kDefaultIID, false), kSuccess);
    EXPECT_EQ(layout->GetBlockDrawingOnUnusableLayer(), kFalse);
}

}  // namespace
}  // namespace model_testing
