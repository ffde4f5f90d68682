// A storm of menu actions in each product: random actions (the plug-in's,
// separators and IDs nobody registered) at random points, among them the
// menu bar's, answered at random, on a document with stories in every
// workflow state, one without managed stories and one with every story
// checked in. Nothing may crash, every story keeps a lock state the workflow
// knows, and the host stops clean.
#include "ActionDriving.h"

#include "lintel/inspect/FileDialogs.h"
#include "support/TestDepth.h"
#include "trellis/ActionManager.h"

#include <random>

namespace {

using namespace scrivlet_testing;

// With no workflow section neither story is managed, so this document tests the case where the
// closing checks have no story to look at.
constexpr const char* kNoneManaged = R"({"hostdoc": 1, "name": "Plain.bvnd",
  "pages": [{"uid": 10, "items": [{"uid": 100, "frame": [0, 0, 200, 100], "story": 300},
                                  {"uid": 101, "frame": [0, 120, 200, 220], "story": 301}]}],
  "stories": [{"uid": 300, "paragraphs": ["One"]}, {"uid": 301, "paragraphs": ["Two"]}]})";

// These are the same pages and stories as in kNoneManaged, so any difference in outcome comes from
// the workflow section. It manages both stories and gives neither a lock.
constexpr const char* kAllCheckedIn = R"({"hostdoc": 1, "name": "In.bvnd",
  "pages": [{"uid": 10, "items": [{"uid": 100, "frame": [0, 0, 200, 100], "story": 300},
                                  {"uid": 101, "frame": [0, 120, 200, 220], "story": 301}]}],
  "stories": [{"uid": 300, "paragraphs": ["One"]}, {"uid": 301, "paragraphs": ["Two"]}],
  "workflow": {"stories": [{"story": 300, "file": "One.txt"}, {"story": 301, "file": "Two.txt"}]}})";

// One run of the storm. The name becomes the end of the test's name, so it must be unique and hold
// only letters, digits and underscores.
struct StormCase {
    const char* name;
    const char* description;
    harness::Locale locale;
};

class ActionStorm : public ActionFixture, public ::testing::WithParamInterface<StormCase> {
protected:
    const char* description() const override { return GetParam().description; }
    harness::Locale locale() const override { return GetParam().locale; }
};

// A quarter of the draws go to each kind of point. Braced initialisers are evaluated left to
// right, so x is drawn before y and a seed gives the same points on each run.
TSPoint randomPoint(std::mt19937& random) {
    switch (random() % 4) {
    case 0:
        return kMenuBarPoint;
    // The cast to a signed type comes before the subtraction: a draw of 250 gives -750, where
    // unsigned arithmetic would wrap to a huge positive number. Coordinates run from -1000 to 999.
    case 1:
        return {static_cast<double>(static_cast<std::int32_t>(random() % 2000) - 1000),
                static_cast<double>(static_cast<std::int32_t>(random() % 2000) - 1000)};
    case 2:
        return {-0x7FFF, static_cast<double>(random() % 100)};
    default:
        return {1.0e15 * ((random() % 2) ? 1 : -1), -1.0e15};
    }
}

// The three seeds share one session and document, so the second and third start from whatever
// selection and lock states the one before left behind. Fixed seeds make a failing run repeatable.
TEST_P(ActionStorm, RandomActionsLeaveTheWorkflowWhole) {
    std::vector<std::uint32_t> actions = kAllActions;
    actions.insert(actions.end(), {0x18F01, 0x18F13, 0x18F14, 0x18F16, 0x18FFF, 0});
    // The two small documents above hold only items 100 and 101, so with them a selection can also
    // name an item that does not exist. That is why the results of select are ignored.
    const std::vector<std::uint32_t> items{100, 101, 102, 103};
    int performed = 0;  // actions the host found enabled and ran
    const int kSteps = testing_support::testDepth(200, 2000);
    for (std::uint32_t seed = 1; seed <= 3; ++seed) {
        std::mt19937 random(seed);
        for (int step = 0; step < kSteps; ++step) {
            const std::uint32_t action = actions[random() % actions.size()];
            const TSPoint point = randomPoint(random);
            if (random() % 3 == 0) session_->QueueAlertAnswer(static_cast<std::int16_t>(1 + random() % 3));
            // An export asks for its file: chosen (in either format) or cancelled. A step runs two at most.
            while (LintelPendingFileDialogAnswers() < 2) {
                // Two drawn values in three name a file and the third is null, which cancels. The
                // step number keeps the names of different steps apart.
                const std::wstring file = (session_->folder() / ("export-" + std::to_string(step))).wstring();
                LintelQueueFileDialogAnswer(random() % 3 ? file.c_str() : nullptr,
                                            static_cast<std::int32_t>(random() % 2), 0);
            }
            // Half the steps keep the selection of the step before, a quarter select one item and
            // a quarter clear it.
            switch (random() % 4) {
            case 0:
                (void)select({items[random() % items.size()]});
                break;
            case 1:
                (void)select({});
                break;
            default:
                break;
            }
            // Only this path counts towards performed. The perform call below can run the same
            // action again in the same step, hence the two file answers kept ready.
            if (random() % 2)
                performed += PerformEnabledAction(action, point, nullptr) ? 1 : 0;
            else
                update(actions, point, static_cast<std::int16_t>(random() % 4));
            if (random() % 2) perform(action, point);
        }
    }
    // The loop tops the queue up to two on each step, so answers can be left over after the last
    // one.
    LintelClearFileDialogAnswers();
    const InterfacePtr<IWorkflowUtils> workflow(
        static_cast<IWorkflowUtils*>(UtilsBoss::QueryUtils(IWorkflowUtils::kDefaultIID)));
    ASSERT_TRUE(workflow);
    UID stories[16];
    const std::int32_t count = workflow->GetManagedStories(built_.database, stories, 16);
    // Only a document with managed stories has to show that an action ran; the one without any may
    // leave performed at zero.
    if (count > 0) {
        EXPECT_GT(performed, 0) << "the storm reached the bridge";
    }
    // The count is checked against the array's size as well, so no entry past the sixteenth is
    // read even if a larger count comes back.
    for (std::int32_t i = 0; i < count && i < 16; ++i) {
        const InterfacePtr<IStoryWorkflowUtils> states(
            static_cast<IStoryWorkflowUtils*>(UtilsBoss::QueryUtils(IStoryWorkflowUtils::kDefaultIID)));
        const std::int32_t state = states->GetStoryState({built_.database, stories[i]}, 0, 2);
        EXPECT_TRUE(state == kLockAvailable || state == kLockInUse || state == kLockEditing || state == 7)
            << "story " << stories[i].Get() << " in lock state " << state;
    }
}

// Each of the three documents runs under both locales, which makes six tests.
INSTANTIATE_TEST_SUITE_P(
    EachProduct, ActionStorm,
    ::testing::Values(StormCase{"LayoutHostManaged", kManaged, harness::kEnglish},
                      StormCase{"LayoutHostNoneManaged", kNoneManaged, harness::kEnglish},
                      StormCase{"LayoutHostAllCheckedIn", kAllCheckedIn, harness::kEnglish},
                      StormCase{"CompanionManaged", kManaged, {0x02FE, 1}},
                      StormCase{"CompanionNoneManaged", kNoneManaged, {0x02FE, 1}},
                      StormCase{"CompanionAllCheckedIn", kAllCheckedIn, {0x02FE, 1}}),
    [](const ::testing::TestParamInfo<StormCase>& info) { return std::string(info.param.name); });

}  // namespace
