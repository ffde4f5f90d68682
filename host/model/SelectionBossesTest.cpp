// The selection's bosses: which concrete selections hold what is selected,
// as the abstract selection's integrator target lists them, and the text and
// table selections' answers.
#include "harness/DocumentBuilder.h"
#include "harness/HostSession.h"
#include "harness/Selection.h"
#include "lintel/GuideSelection.h"
#include "lintel/ISelection.h"
#include "lintel/InterfacePtr.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// A story through two text frames, a table frame and a rectangle.
constexpr const char* kDocument = R"({"hostdoc": 1,
  "spreads": [{"uid": 5, "pages": [10]}],
  "pages": [{"uid": 10, "items": [
    {"uid": 20, "frame": [0, 0, 100, 20], "story": 300, "lines": [6]},
    {"uid": 21, "frame": [0, 40, 100, 60], "story": 300, "lines": [6]},
    {"uid": 22, "table": [0, 80, 60, 120], "rows": 2, "columns": 2},
    {"uid": 23, "rect": [0, 130, 10, 140]}]}],
  "stories": [{"uid": 300, "paragraphs": ["First", "Other"]}]})";

// A session started without plug-ins, with one document in front and nothing selected. The tests
// change the selection through the selection utilities and read it back through the integrator of
// a newly made abstract selection boss. Both ends meet in the one active selection, so no boss has
// to be kept between the calls.
struct SelectionBosses : ::testing::Test {
    void SetUp() override {
        session_ = std::make_unique<harness::HostSession>(std::vector<std::filesystem::path>{});
        std::string error;
        // A fatal failure here skips the test's body, but TearDown still runs, so Close is then
        // given the document in whatever state Build left it.
        ASSERT_TRUE(harness::DocumentBuilder::Build(kDocument, "bosses.json", document_, error)) << error;
        ASSERT_TRUE(harness::DocumentBuilder::Select(document_, {}));
    }
    void TearDown() override {
        // The document goes while the host still runs; the session is stopped after it.
        harness::DocumentBuilder::Close(document_);
        EXPECT_EQ(session_->Stop(), "");
    }
    static InterfacePtr<ISelectionUtils> selection() { return harness::QueryUtility<ISelectionUtils>(); }
    static InterfacePtr<IIntegratorTarget> integrator() {
        // The boss can be a new one at each call because its integrator target stores nothing and
        // asks the utilities whenever it is called.
        const InterfacePtr<ITSUnknown> abstract(CreateObject(kAbstractSelectionBoss, kBossIID));
        return InterfacePtr<IIntegratorTarget>(abstract.get(), IIntegratorTarget::kDefaultIID);
    }
    // The classes of the concrete selections the integrator reaches, in its order.
    static std::vector<ClassID> concrete() {
        const auto target = integrator();
        std::vector<ClassID> classes;
        // A missing target gives an empty list, which fails the comparison in the test instead of
        // crashing the loop.
        for (std::int32_t i = 0; target && i < target->CountSuites(kBossIID); ++i) {
            const InterfacePtr<IBoss> boss(static_cast<IBoss*>(target->QueryNthSuite(kBossIID, i)));
            // A null answer still takes its place in the list, so the classes after it keep their
            // positions.
            classes.push_back(boss ? boss->GetClass() : kInvalidClass);
        }
        return classes;
    }
    void selectText(std::int32_t start, std::int32_t end) const {
        // The ends are passed on as given, so that a test can hand over a backward range.
        selection()->SelectText(document_.database, document_.uid(300), start, end);
    }
    void selectCells() const {
        // The utilities copy the frame UIDs into a vector of their own, so the address of a local
        // is enough.
        const UID frame = document_.uid(22);
        selection()->SelectTableCells(document_.database, &frame, 1);
    }

    std::unique_ptr<harness::HostSession> session_;
    harness::BuiltDocument document_;
};

TEST_F(SelectionBosses, EachKindOfSelectionIsHeldByItsConcreteSelection) {
    // The cases run in order on one document, each starting from the selection the one before it
    // left. Their order therefore also checks that items give way to text, text to cells and cells
    // to nothing.
    const struct {
        const char* what;
        std::function<void(SelectionBosses&)> select;
        std::vector<ClassID> concrete;
    } cases[] = {
        {"nothing", [](SelectionBosses&) {}, {kNoConcreteSelectionBoss}},
        {"items",
         [](SelectionBosses& t) { ASSERT_TRUE(harness::DocumentBuilder::Select(t.document_, {23})); },
         {kLayoutSelectionBoss}},
        {"text", [](SelectionBosses& t) { t.selectText(2, 8); }, {kTextSelectionBoss}},
        {"cells", [](SelectionBosses& t) { t.selectCells(); }, {kTableSelectionBoss}},
        {"none again",
         [](SelectionBosses& t) { t.selection()->Select(t.document_.database, nullptr, 0); },
         {kNoConcreteSelectionBoss}},
    };
    for (const auto& c : cases) {
        c.select(*this);
        EXPECT_EQ(concrete(), c.concrete) << c.what;
        // An index equal to the count is the first one out of range: with one concrete selection,
        // index 1 must answer null.
        EXPECT_FALSE(integrator()->QueryNthSuite(kBossIID, static_cast<std::int32_t>(c.concrete.size())));
    }
}

TEST_F(SelectionBosses, ANewKindOfSelectionLetsGoOfTheOldOne) {
    ASSERT_TRUE(harness::DocumentBuilder::Select(document_, {23}));
    selectText(8, 2);
    // Only page items are counted here, so the count is 0 although text is selected.
    EXPECT_EQ(selection()->CountSelected(), 0) << "the items left the selection";

    // The index counts only the concrete selections that answer this suite, so the text selection
    // is at 0.
    const InterfacePtr<ITextSelection> text(
        static_cast<ITextSelection*>(integrator()->QueryNthSuite(kTextSelectionIID, 0)));
    ASSERT_TRUE(text);
    EXPECT_EQ(text->GetDataBase(), document_.database);
    ASSERT_EQ(text->CountRanges(), 1);
    UID story = kInvalidUID;
    std::int32_t start = -1, end = -1;
    ASSERT_TRUE(text->GetRange(0, &story, &start, &end));
    EXPECT_EQ(story, document_.uid(300));
    EXPECT_EQ(start, 2) << "a range made backwards starts at its lower end";
    EXPECT_EQ(end, 8);
    EXPECT_FALSE(text->GetRange(1, &story, &start, &end));

    selectCells();
    // The pointer was queried while text was selected, yet it reads the active selection at each
    // call and so follows the change.
    EXPECT_EQ(text->CountRanges(), 0) << "the text left the selection";
    EXPECT_FALSE(text->GetDataBase());
    const InterfacePtr<ITableSelection> table(
        static_cast<ITableSelection*>(integrator()->QueryNthSuite(kTableSelectionIID, 0)));
    ASSERT_TRUE(table);
    ASSERT_EQ(table->CountFrames(), 1);
    EXPECT_EQ(table->GetFrame(0), document_.uid(22));
    EXPECT_EQ(table->GetFrame(1), kInvalidUID);

    ASSERT_TRUE(harness::DocumentBuilder::Select(document_, {23}));
    EXPECT_EQ(table->CountFrames(), 0) << "the cells left the selection";
}

// Suites no plug-in puts on the abstract selection keep to the page items:
// nothing answers them while nothing is selected.
TEST_F(SelectionBosses, SuitesOutsideTheAbstractSelectionNeedSelectedItems) {
    selectText(0, 3);
    // No page item is live, so the question goes to the text selection's boss, which has no such
    // suite. With item 23 selected below, the layout view is asked instead.
    EXPECT_FALSE(InterfacePtr<ITSUnknown>(selection()->QuerySuite(kFormFieldSuiteIID)));
    ASSERT_TRUE(harness::DocumentBuilder::Select(document_, {23}));
    EXPECT_TRUE(InterfacePtr<ITSUnknown>(selection()->QuerySuite(kFormFieldSuiteIID)));
}

// Whether the selection works on guides: every selection boss answers for the
// one selection, set through any of them, and a new selection says no again.
TEST_F(SelectionBosses, EveryBossAnswersWhetherTheSelectionWorksOnGuides) {
    const ClassID bosses[] = {kAbstractSelectionBoss, kNoConcreteSelectionBoss, kLayoutSelectionBoss,
                              kTableSelectionBoss, kTextSelectionBoss};
    // One entry for each boss, in the order above: 1 or 0 for its answer, -1 if it lacks the
    // interface, so a missing registration can't pass for a no.
    const auto answers = [&] {
        std::vector<int> found;
        for (const ClassID boss : bosses) {
            const InterfacePtr<ITSUnknown> made(CreateObject(boss, kBossIID));
            const InterfacePtr<IBoolData> onGuides(made.get(), kGuideSelectionIID);
            found.push_back(onGuides ? (onGuides->Get() != kFalse ? 1 : 0) : -1);
        }
        return found;
    };
    EXPECT_EQ(answers(), (std::vector<int>{0, 0, 0, 0, 0}));
    const InterfacePtr<ITSUnknown> layout(CreateObject(kLayoutSelectionBoss, kBossIID));
    // Nothing is selected at this point; the flag is kept by the active selection, not by the boss
    // it is set through.
    InterfacePtr<IBoolData>(layout.get(), kGuideSelectionIID)->Set(kTrue);
    EXPECT_EQ(answers(), (std::vector<int>{1, 1, 1, 1, 1}));
    const std::function<void()> newSelections[] = {
        [&] { ASSERT_TRUE(harness::DocumentBuilder::Select(document_, {23})); },
        [&] { selectText(0, 3); },
        [&] { selectCells(); },
    };
    for (const auto& select : newSelections) {
        // Set again in each pass, since the selection made in the pass before cleared it and the
        // zeros below would otherwise show nothing.
        InterfacePtr<IBoolData>(layout.get(), kGuideSelectionIID)->Set(kTrue);
        select();
        EXPECT_EQ(answers(), (std::vector<int>{0, 0, 0, 0, 0}));
    }
}

}  // namespace
