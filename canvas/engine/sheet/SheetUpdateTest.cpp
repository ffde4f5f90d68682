#include "canvas_values/StreamErrorT.h"
#include "testing/SheetFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tolvo;
using tolvo_test::bits_of;
using tolvo_test::failure_of;
using tolvo_test::recording_controller;
using tolvo_test::recording_view;
using tolvo_test::sheet_fixture;

namespace {

using bits_t = std::vector<std::size_t>;

// a and b are interface cells 0/1 and 2/3 tied by a = 2b, b = a/2.
struct related_pair : sheet_fixture {
    explicit related_pair(const std::string& condition = "") {
        text.interface("a", "1").interface("b", "2");
        if (!condition.empty()) text.interface("p", "false");
        text.relate({{"a", "b * 2"}, {"b", "a / 2"}}, condition);
    }
};

}  // namespace

// The input set last wins; the other is computed from it through the clause.
TEST(SheetRelations, TheMostRecentInputWinsTheClause) {
    related_pair pair;
    std::vector<bool> a_states, b_states;
    poly<controller> ca(recording_controller{&a_states}), cb(recording_controller{&b_states});
    pair.sheet.attach_controller(name_t("a"), ca);
    pair.sheet.attach_controller(name_t("b"), cb);

    pair.sheet.set(name_t("a"), any_regular_t(10));
    pair.sheet.update();
    EXPECT_EQ(pair.value("a"), any_regular_t(10));
    EXPECT_EQ(pair.value("b"), any_regular_t(5));
    EXPECT_TRUE(pair.input("a").contested && pair.input("b").contested);
    EXPECT_TRUE(pair.input("a").enabled && pair.input("b").enabled);

    pair.sheet.set(name_t("b"), any_regular_t(8));
    pair.sheet.update();
    EXPECT_EQ(pair.value("b"), any_regular_t(8));
    EXPECT_EQ(pair.value("a"), any_regular_t(16));
    EXPECT_TRUE(pair.input("a").contested && pair.input("b").contested);

    // Controllers hear of the enabled state once, when it changes.
    EXPECT_EQ(a_states, (std::vector<bool>{false, true}));
    EXPECT_EQ(b_states, (std::vector<bool>{false, true}));
}

// A calculation that failed on a held output is tried again once that output
// is decided: by its clause while the cell it waits on stays held (q waits on
// t, which no one sets), or by its own clause, which reads it through x.
TEST(SheetRelations, CellsThatWaitedAreReadAgainOnceTheirCellIsDecided) {
    for (const bool remember : {true, false}) {
        sheet_fixture f;
        f.sheet.remember_blocked = remember;
        f.text.interface("v", "1").interface("q", "2", "t").interface("t").interface("u");
        f.text.output("o", "q + 1").relate({{"q", "5"}, {"v", "1"}}).relate({{"t", "1"}, {"u", "2"}});
        f.text.interface("c", "1").interface("d", "2").logic("x", "c * 10").output("r", "x + 1");
        f.text.relate({{"c", "x"}, {"d", "c + 1"}});
        f.sheet.update();
        EXPECT_EQ(f.value("q"), any_regular_t(5));
        EXPECT_EQ(f.value("o"), any_regular_t(6));
        EXPECT_EQ(f.value("c"), any_regular_t(10));
        EXPECT_EQ(f.value("r"), any_regular_t(11));
    }
}

// Touching ranks an input above the one set before it, without a new value.
TEST(SheetRelations, TouchingDecidesLikeSetting) {
    related_pair pair;
    pair.sheet.set(name_t("b"), any_regular_t(3));
    const name_t touched[] = {name_t("a")};
    pair.sheet.touch(std::begin(touched), std::end(touched));
    pair.sheet.update();
    EXPECT_EQ(pair.value("a"), any_regular_t(1));
    EXPECT_EQ(pair.value("b"), any_regular_t(0.5));
}

// While "when" is false each cell comes from its own input and the clause is
// ignored; the condition's sources join every cell computed after it.
TEST(SheetRelations, FalseConditionSetsTheClauseAside) {
    related_pair pair("p");
    pair.sheet.set(name_t("a"), any_regular_t(10));
    pair.sheet.update();
    EXPECT_EQ(pair.value("a"), any_regular_t(10));
    EXPECT_EQ(pair.value("b"), any_regular_t(2));
    EXPECT_EQ(bits_of(pair.output("a").state.contributors), (bits_t{0, 4}));
    EXPECT_EQ(bits_of(pair.output("b").state.contributors), (bits_t{2, 4}));
    EXPECT_FALSE(pair.input("a").contested);

    // The update ranked both inputs anew, so a is set again to be the newest.
    pair.sheet.set(name_t("p"), any_regular_t(true));
    pair.sheet.set(name_t("a"), any_regular_t(10));
    pair.sheet.update();
    EXPECT_EQ(pair.value("a"), any_regular_t(10));
    EXPECT_EQ(pair.value("b"), any_regular_t(5));
    EXPECT_TRUE(pair.input("b").contested);
}

// Cells never set nor initialized have priority 0 and cannot break the tie:
// both stay unevaluated, keep their values and notify nobody.
TEST(SheetRelations, NeverSetCellsStayUnevaluated) {
    sheet_fixture f;
    f.text.interface("a").interface("b").output("sum", "a + b").relate({{"a", "b"}, {"b", "a"}});
    std::vector<any_regular_t> shown;
    poly<view> v(recording_view{&shown});
    f.sheet.monitor_value(name_t("a"), v);
    f.sheet.update();
    EXPECT_FALSE(f.output("a").evaluated);
    EXPECT_FALSE(f.output("b").evaluated);
    EXPECT_FALSE(f.output("sum").evaluated);
    EXPECT_TRUE(f.input("a").contested);
    EXPECT_EQ(shown.size(), 1u);

    f.sheet.set(name_t("b"), any_regular_t(4));
    f.sheet.update();
    EXPECT_EQ(f.value("a"), any_regular_t(4));
    EXPECT_EQ(f.value("sum"), any_regular_t(8));
    EXPECT_EQ(shown.size(), 2u);
}

// A false invariant marks the outputs that depend on its inputs, no others.
TEST(SheetInvariants, FailingInvariantMarksOnlyDependentOutputs) {
    sheet_fixture f;
    f.text.interface("x", "1")
        .interface("y", "1")
        .output("ox", "x * 2")
        .output("oy", "y * 2")
        .invariant("v", "x < 5");
    std::vector<bool> ox_states, oy_states;
    f.sheet.monitor_state(name_t("ox"), [&](bool ok) { ox_states.push_back(ok); });
    f.sheet.monitor_state(name_t("oy"), [&](bool ok) { oy_states.push_back(ok); });
    f.sheet.update();
    f.sheet.set(name_t("x"), any_regular_t(10));
    f.sheet.update();
    EXPECT_EQ(ox_states, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(oy_states, (std::vector<bool>{false, true}));
    EXPECT_FALSE(f.output("x").invariant_ok);
    EXPECT_TRUE(f.output("y").invariant_ok);
    // The computed value still goes out; only its state says it is invalid.
    EXPECT_EQ(f.value("ox"), any_regular_t(20));
}

// Views hear of changed values only; contributing monitors of every update.
TEST(SheetNotification, ViewsOnChangeContributingAlways) {
    sheet_fixture f;
    f.text.interface("x", "1").output("half", "x >= 10 ? 1 : 0");
    std::vector<any_regular_t> shown;
    std::vector<dictionary_t> reports;
    poly<view> v(recording_view{&shown});
    f.sheet.monitor_value(name_t("half"), v);
    f.sheet.monitor_contributing(name_t("half"), {}, [&](const dictionary_t& d) { reports.push_back(d); });
    for (int x : {1, 2, 12, 13}) {
        f.sheet.set(name_t("x"), any_regular_t(x));
        f.sheet.update();
    }
    EXPECT_EQ(shown, (std::vector<any_regular_t>{any_regular_t(), any_regular_t(0), any_regular_t(1)}));
    ASSERT_EQ(reports.size(), 5u);
    EXPECT_EQ(reports.back(), (dictionary_t{{name_t("x"), any_regular_t(13)}}));

    f.sheet.remove_monitor_value(name_t("half"), v);
    f.sheet.set(name_t("x"), any_regular_t(0));
    f.sheet.update();
    EXPECT_EQ(shown.size(), 3u);
}

// A linked interface cell starts the next update from its computed value; an
// unlinked one from the value last set.
TEST(SheetNotification, LinkedInputsTakeTheComputedValue) {
    sheet_fixture f;
    f.text.interface("linked", "1", "linked * 2").interface("unlinked", "1", "unlinked * 2", false);
    f.sheet.update();
    f.sheet.update();
    f.sheet.update();
    EXPECT_EQ(f.value("linked"), any_regular_t(8));
    EXPECT_EQ(f.value("unlinked"), any_regular_t(2));
    EXPECT_EQ(f.input("unlinked").state.value, any_regular_t(1));
}

// An input is enabled when its own value was read; a plain input never is.
TEST(SheetNotification, EnabledStatesFollowWhatWasRead) {
    sheet_fixture f;
    f.text.input("plain", "1")
        .interface("self", "1")
        .interface("defined", "1", "plain + 1")
        .output("o", "plain + self");
    f.sheet.update();
    EXPECT_FALSE(f.input("plain").enabled);
    EXPECT_TRUE(f.input("self").enabled);
    EXPECT_FALSE(f.input("defined").enabled);
    EXPECT_TRUE(f.input("self").reported_enabled);
}

// Within one update the input computed first ranks highest, and all rank
// below what set and touch hand out afterwards.
TEST(SheetNotification, UpdateRanksInputsInOrderOfComputation) {
    sheet_fixture f;
    f.text.interface("a", "1").interface("b", "1").output("o", "b + a");
    f.sheet.update();
    const std::uint32_t high = f.sheet.priority_high;
    std::vector<std::uint32_t> ranks{f.input("a").priority, f.input("b").priority};
    std::sort(ranks.begin(), ranks.end());
    EXPECT_EQ(ranks, (std::vector<std::uint32_t>{high - 2, high - 1}));
    f.sheet.set(name_t("a"), any_regular_t(2));
    EXPECT_EQ(f.input("a").priority, high + 1);
}

// Two outputs reading each other: the cycle error names every expression it
// passed through, innermost first.
TEST(SheetFailures, CycleReportsTheNestedPositions) {
    sheet_fixture f;
    f.text.output("x", "y + 1").output("y", "x + 1");
    try {
        f.sheet.update();
        FAIL() << "no error";
    } catch (const stream_error_t& error) {
        EXPECT_STREQ(error.what(), "cycle detected, consider using a relate { } clause.");
        const auto& positions = error.line_position_set();
        ASSERT_EQ(positions.size(), 3u);
        EXPECT_EQ(positions[0].file_name, positions[2].file_name);
        EXPECT_NE(positions[0].file_name, positions[1].file_name);
    }
    EXPECT_TRUE(f.sheet.evaluation_stack.empty());
    EXPECT_EQ(f.sheet.depth, 0u);
}

// A failed update keeps what it computed, calls no monitor, and leaves the
// machine's stack, the evaluation stack and the depth as they were, however
// often it fails; once the input is mended the sheet updates correctly.
TEST(SheetFailures, FailedUpdatesLeaveTheMachineAsItWas) {
    sheet_fixture f;
    f.text.interface("x", "1").output("ok", "x + 1").output("bad", "x == 0 ? missing : x");
    std::vector<any_regular_t> shown;
    poly<view> v(recording_view{&shown});
    f.sheet.monitor_value(name_t("ok"), v);
    f.sheet.set(name_t("x"), any_regular_t(0));
    const std::size_t depth = f.machine.stack_depth();
    for (int i = 0; i != 1000; ++i) {
        ASSERT_EQ(failure_of([&] { f.sheet.update(); }), "logic_error: variable missing not found.");
        ASSERT_EQ(f.machine.stack_depth(), depth);
        ASSERT_TRUE(f.sheet.evaluation_stack.empty());
        ASSERT_EQ(f.sheet.depth, 0u);
    }
    EXPECT_EQ(shown.size(), 1u);

    f.sheet.set(name_t("x"), any_regular_t(5));
    f.sheet.update();
    EXPECT_EQ(f.value("ok"), any_regular_t(6));
    EXPECT_EQ(f.value("bad"), any_regular_t(5));
    EXPECT_EQ(shown.back(), any_regular_t(6));
}

// A clause declared after the first update is never counted: a false
// condition of it takes nothing back, so no cell stays blocked for ever.
TEST(SheetFailures, LateClauseWithFalseConditionBlocksNothing) {
    sheet_fixture f;
    f.text.interface("a", "1").output("o", "a + 1").input("p", "false");
    f.sheet.update();
    f.text.relate({{"o", "a"}, {"a", "o"}}, "p");
    f.sheet.set(name_t("a"), any_regular_t(4));
    f.sheet.update();
    EXPECT_EQ(f.output("o").relation_count, 0u);
    EXPECT_EQ(f.value("o"), any_regular_t(5));
}
