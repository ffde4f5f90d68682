// The player-hosted pieces over a widget record of the tests: the holder's
// flush in the enclosing record, its teardown order, and placeholder views.

#include "canvas_values/StreamErrorT.h"
#include "testing/BuiltLayout.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace tolvo;
using namespace tolvo::testing;

namespace {

const char kLayout[] = "layout l {\n constant: gap: 4;\n interface: label: 'Name';\n"
                       " view dialog(placement: place_row) { row(spacing: gap) { button(); button(); } "
                       "column() { checkbox(); } } }";

TEST(EveClientHolder, MakesOneViewPerStatementUnderItsParent) {
    BuiltLayout built;
    built.build(kLayout);
    std::vector<std::string> paths;
    for (const TestNode& node : built.nodes) paths.push_back(node.path);
    EXPECT_EQ(paths,
              (std::vector<std::string>{"/dialog", "/dialog/row", "/dialog/row/button", "/dialog/row/button",
                                        "/dialog/column", "/dialog/column/checkbox"}));
    EXPECT_EQ(built.holder->layout.implementation().views().size(), 6u);
    EXPECT_EQ(built.nodes[2].eve_position.parent(), built.nodes[1].eve_position);
    EXPECT_EQ(built.holder->layout_sheet.get(name_t("gap")), any_regular_t(4));
    EXPECT_EQ(built.holder->layout_sheet.count_interface(name_t("label")), 1u);
    // Layout-only views take their kind's defaults under the statement's parameters.
    const layout_attributes_t& row = built.nodes[1].eve_position->geometry;
    EXPECT_EQ(row.placement, PlacementKind::Row);
    EXPECT_FALSE(row.creating);
    EXPECT_EQ(row.spacing.at(1), 4);
    EXPECT_TRUE(built.nodes[4].eve_position->geometry.slice[kVertical].suppress);
    EXPECT_EQ(built.holder->deleters.size(), 2u);
    EXPECT_TRUE(built.holder->resource_path.empty());
}

// Making the layout does not lay it out; the enclosing record's flush does,
// once something is queued.
TEST(EveClientHolder, ItsFlushRunsFromTheEnclosingRecord) {
    BuiltLayout built;
    built.build(kLayout);
    ASSERT_EQ(built.parentActions.actions.size(), 1u);
    EXPECT_EQ(built.objects.front().measures, 0);
    built.parentActions.run_queued();
    EXPECT_EQ(built.objects.front().measures, 0);

    std::string log;
    built.holder->actions.before_evaluation().add(
        [&] { log += "hide " + std::to_string(built.objects.front().measures); });
    built.holder->actions.after_evaluation().add(
        [&] { log += " show " + std::to_string(built.objects.front().measures); });
    built.parentActions.run_queued();
    EXPECT_EQ(log, "hide 0 show 1");
    EXPECT_EQ(built.placed(3).horizontal().position, 70 + 4);
}

TEST(EveClientHolder, DestructionTakesItsFlushOutAndFreesItsPlaceholders) {
    BuiltLayout built;
    eve_client_record_t::position_t other = built.parentActions.add([] {});
    built.build(kLayout);
    built.parentActions.add([] {});
    EXPECT_EQ(built.parentActions.order.size(), 3u);

    poly<placeable>* placeholder = built.nodes[1].eve_position->placeable;
    EXPECT_NO_THROW(placeholder->cast<noncreating_placeable_t>());
    bool sheetAliveWhenDeleted = false;
    eve_client_holder_t* holder = built.holder.get();
    holder->deleters.add(
        [&] { sheetAliveWhenDeleted = holder->layout_sheet.get(name_t("gap")) == any_regular_t(4); });
    built.holder.reset();
    EXPECT_TRUE(sheetAliveWhenDeleted);
    EXPECT_EQ(built.parentActions.order.size(), 2u);
    EXPECT_EQ(built.parentActions.actions.size(), 2u);
    built.parentActions.remove(other);
    built.parentActions.run_queued();
}

// A layout closed while the enclosing record runs: by an enclosing action
// queued before its flush (the flush then goes without running), or by its own
// show action, as a dialog that closes when shown (its flush stops at once).
// Either way the enclosing record goes on and keeps only its own actions.
TEST(EveClientHolder, ALayoutClosedWhileTheEnclosingRecordRunsLeavesItWhole) {
    for (bool byItsOwnAction : {false, true}) {
        BuiltLayout built;
        std::string log;
        if (!byItsOwnAction) built.parentActions.add([&] { built.holder.reset(); });
        built.build(kLayout);
        built.parentActions.add([&] { log += "after"; });
        built.holder->actions.before_evaluation().add([&] { log += "hide "; });
        if (byItsOwnAction) built.holder->actions.after_evaluation().add([&] { built.holder.reset(); });
        built.holder->actions.after_evaluation().add([&] { log += "never "; });
        built.parentActions.run_queued();
        EXPECT_EQ(log, byItsOwnAction ? "hide after" : "after");
        EXPECT_FALSE(built.holder);
        const std::size_t left = byItsOwnAction ? 1u : 2u;
        EXPECT_EQ(built.parentActions.actions.size(), left);
        EXPECT_EQ(built.parentActions.order.size(), left);
    }
}

TEST(EveClientHolder, KeepsTheContributingCellsOfTheSheet) {
    BuiltLayout built;
    const line_position_t here(name_t("adam expression"));
    const any_regular_t initial[] = {any_regular_t(3)};
    const any_regular_t twice[] = {any_regular_t(name_t("width")), any_regular_t(name_t(".variable")),
                                   any_regular_t(2), any_regular_t(name_t(".multiply"))};
    built.sheet.add_input(name_t("width"), here, array_t(std::begin(initial), std::end(initial)));
    built.sheet.add_output(name_t("twice"), here, array_t(std::begin(twice), std::end(twice)));
    built.sheet.update();
    built.build(kLayout);
    EXPECT_EQ(built.holder->contributing, built.sheet.contributing());
}

// A failed layout leaves no holder and no flush in the enclosing record.
TEST(EveClientHolder, AFailedLayoutFreesEverythingItMade) {
    const std::string texts[] = {
        "layout l { view dialog() { row() { slider(); } } }",
        "layout l { view dialog() { row(placement: 7) { button(); } } }",
        "layout l { view dialog() { row() { button(); } ",
        "layout l { constant: k: nothing; view dialog(); }",
    };
    for (const std::string& text : texts) {
        BuiltLayout built;
        EXPECT_THROW(built.build(text), stream_error_t) << text;
        EXPECT_FALSE(built.holder) << text;
        EXPECT_TRUE(built.parentActions.actions.empty()) << text;
        EXPECT_TRUE(built.parentActions.order.empty()) << text;
    }
}

}  // namespace
