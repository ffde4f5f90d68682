// The Go To URL panel: the document's URL destinations in a combo box, a
// picked one's name written as the action's URL, a typed address no
// destination has made a destination in the same step as the write, and an
// emptied field written as "http://".
#include "DataPanelFixture.h"
#include "lintel/CommandData.h"
#include "lintel/inspect/CommandsControl.h"
#include "support/TestDepth.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

constexpr WidgetID kURLCombo = 0x15926;
constexpr std::int32_t kURLKind = 0x15605;
// The click's first action holds an address and its second none, and the one hyperlink has the
// same address as the first action, so the panel starts with a single destination.
constexpr const char* kDocument = R"({"hostdoc": 1, "name": "Links",
  "pages": [{"uid": 10, "bounds": [0, 0, 300, 400], "items": [
    {"uid": 20, "button": "Go", "box": [0, 0, 60, 20], "events": {
      "click": [{"kind": "url", "url": "https://example.org/help"}, {"kind": "url"}]}}]}],
  "hyperlinks": [{"uid": 30, "source": {"item": 20}, "url": "https://example.org/help"}]})";
// Rows of the action list in the order of the "click" array in kDocument.
enum Row { kHelp, kEmpty };

class URLPanel : public knobwell_testing::DataPanelFixture {
protected:
    URLPanel() : DataPanelFixture(kDocument) {}

    // Reads the rows' texts from the combo on show. The result is also empty when no list is
    // found, so an empty vector alone does not prove the combo is there; listedUIDs tells the two
    // apart.
    std::vector<std::wstring> listed() const {
        std::vector<std::wstring> names;
        const auto list = shownPart<IListControlData>(kURLCombo);
        for (std::int32_t n = 0; list && n < list->Length(); ++n) names.push_back(list->GetRowText(n).GrabTString());
        return names;
    }
    // The combo carries a UID list beside its strings. Comparing this length with listed() catches
    // a row added to or taken from only one of them. A missing list gives -1, which no row count
    // can equal.
    std::int32_t listedUIDs() const {
        const auto uids = shownPart<IUIDListData>(kURLCombo, kWidgetUIDListIID);
        return uids ? uids->Length() : -1;
    }
    // Asks the action's data, not the panel, so a test can tell a text that is merely shown from
    // one that has been written.
    std::wstring storedURL(int row) const { return data(row)->GetURL().GrabTString(); }
};

TEST_F(URLPanel, TheActionsURLShowsAmongTheDocumentsDestinations) {
    selectRow(kHelp);
    ASSERT_EQ(shownKind(), kURLKind);
    EXPECT_EQ(shownText(kURLCombo), L"https://example.org/help");
    EXPECT_EQ(listed(), std::vector<std::wstring>{L"https://example.org/help"});
    EXPECT_EQ(listedUIDs(), 1);
    selectRow(kEmpty);
    EXPECT_EQ(shownText(kURLCombo), L"");
}

TEST_F(URLPanel, TypedURLsAreWrittenAndNewOnesBecomeDestinations) {
    selectRow(kHelp);
    const std::wstring huge(100000, L'u');
    const struct {
        std::wstring typed, stored;
        std::size_t destinations;
        std::int32_t steps;
    } cases[] = {
        {L"https://example.org/help", L"https://example.org/help", 1, 0},  // as it is
        {L"https://new.example", L"https://new.example", 2, 1},
        {L"https://example.org/help", L"https://example.org/help", 2, 1},  // known: no new one
        {L"https://new.example", L"https://new.example", 2, 1},
        {L"", L"http://", 2, 1},                                           // emptied: the default
        {L"bad\taddress", L"bad\taddress", 2, 1},                          // refused as a destination
        {huge, huge, 3, 1},
    };
    for (const auto& c : cases) {
        // Counted afresh for each row, so c.steps is that row's own share, 0 or 1.
        const std::int32_t before = LintelUndoCount();
        enterText(kURLCombo, c.typed);
        EXPECT_EQ(LintelUndoCount(), before + c.steps) << c.typed.size();
        EXPECT_EQ(storedURL(kHelp), c.stored) << c.typed.size();
        EXPECT_EQ(shownText(kURLCombo), c.stored) << c.typed.size();
        EXPECT_EQ(listed().size(), c.destinations) << c.typed.size();
        EXPECT_EQ(listedUIDs(), static_cast<std::int32_t>(c.destinations));
    }
    // The first new address stays right behind the document's own one, even after a later
    // destination was added.
    EXPECT_EQ(listed()[1], L"https://new.example");
}

TEST_F(URLPanel, ANewDestinationAndTheWriteAreOneStep) {
    selectRow(kEmpty);
    enterText(kURLCombo, L"https://once.example");
    ASSERT_EQ(listed().size(), 2u);
    EXPECT_EQ(storedURL(kEmpty), L"https://once.example");
    // A single undo has to clear the URL and shrink the list from 2 to 1. Were the destination a
    // step of its own, one of the two checks below would fail.
    undo(kEmpty);
    EXPECT_EQ(storedURL(kEmpty), L"");
    EXPECT_EQ(listed().size(), 1u);
}

TEST_F(URLPanel, APickedDestinationIsWrittenByName) {
    selectRow(kEmpty);
    // Typed on the other action, so the list gains a second destination while the kHelp action
    // still holds its first address; picking index 1 there is then a real change.
    enterText(kURLCombo, L"https://picked.example");
    selectRow(kHelp);
    ASSERT_EQ(listed().size(), 2u);
    // Taken after the typing above, which made a step too, so the one step expected below belongs
    // to the pick alone.
    const std::int32_t before = LintelUndoCount();
    choose(kURLCombo, 1);
    EXPECT_EQ(storedURL(kHelp), L"https://picked.example");
    EXPECT_EQ(shownText(kURLCombo), L"https://picked.example");
    EXPECT_EQ(LintelUndoCount(), before + 1);
    EXPECT_EQ(listed().size(), 2u);
    // Typing without confirming writes nothing yet.
    const auto field = shownPart<ITextControlData>(kURLCombo);
    // Sets the field's text directly in place of enterText, then lets messages run, so that a
    // write that was merely put off would show up in the two checks after it.
    field->SetString(TSString(L"https://half"));
    harness::Ui::RunMessages();
    EXPECT_EQ(storedURL(kHelp), L"https://picked.example");
    EXPECT_EQ(LintelUndoCount(), before + 1);
}

// Seeded random typing, picking and undo: the action always holds what the
// panel shows once a step is over.
TEST_F(URLPanel, AStormKeepsTheActionAsThePanelShows) {
    // The seed is fixed and mt19937 gives the same numbers everywhere, so the step number printed
    // with a failure leads back to the same sequence.
    std::mt19937 random(20261217);
    // Gives 0 to n - 1. n must be above zero, as the remainder by zero is undefined; the picking
    // case below checks for an empty list first.
    const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    // The storm undoes only while the count is above this, so it does not reach back past its own
    // steps.
    const std::int32_t base = LintelUndoCount();
    const int kSteps = testing_support::testDepth(150, 1500);
    for (int step = 0; step < kSteps; ++step) {
        const int row = pick(2);
        selectRow(row);
        switch (pick(3)) {
        case 0:
            enterText(kURLCombo, pick(4) ? L"https://s" + std::to_wstring(pick(4)) + L".example" : L"");
            break;
        case 1:
            if (!listed().empty()) choose(kURLCombo, pick(static_cast<int>(listed().size())));
            break;
        case 2:
            if (LintelUndoCount() > base) undo(row);
            break;
        }
        // Checked after every step, also one that changed nothing, such as an undo with no step
        // left.
        ASSERT_EQ(shownKind(), kURLKind) << step;
        EXPECT_EQ(shownText(kURLCombo), storedURL(row)) << step;
        EXPECT_EQ(listedUIDs(), static_cast<std::int32_t>(listed().size())) << step;
    }
}

}  // namespace
