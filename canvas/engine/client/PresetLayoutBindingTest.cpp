// The preset chooser's three dialogs, from the eve texts it writes, through
// the parser, the layout binding and the test widgets, evaluated and laid out.
// Sizes of the widgets: edit_text 160x22, checkbox 100x18, static_text 150x40,
// button 70x22, popup 180x22; a group's frame takes 6 at the sides and bottom
// and 18 at the top. Gaps between neighbours are 10. Positions are relative
// to the nearest view with a window of its own (dialog, group).

#include "support/TestDepth.h"
#include "testing/BuiltLayout.h"
#include "testing/DamagedTexts.h"
#include "testing/PresetLayouts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tolvo;
using namespace tolvo::testing;
using namespace preset_layouts;

namespace {

struct Rect {
    long x, y, width, height;
    friend bool operator==(const Rect&, const Rect&) = default;
};
void PrintTo(const Rect& r, std::ostream* out) {
    *out << r.x << "," << r.y << " " << r.width << "x" << r.height;
}

std::vector<Rect> placedRects(const BuiltLayout& built) {
    std::vector<Rect> rects;
    for (const TestNode& node : built.nodes) {
        const place_data_t& p = node.eve_position->place;
        rects.push_back(
            {p.horizontal().position, p.vertical().position, p.horizontal().length, p.vertical().length});
    }
    return rects;
}

TEST(PresetLayoutBinding, AddPresetDialog) {
    BuiltLayout built;
    built.build(kSavePreset);
    EXPECT_EQ(built.holder->layout.evaluate(eve_t::evaluate_relative, 0, 0),
              (std::pair<long, long>{302, 124}));
    // The first column is as wide as the group: 6 + 100 + 10 + 100 + 6.
    EXPECT_EQ(placedRects(built), (std::vector<Rect>{
                                      {0, 0, 302, 124},    // dialog
                                      {0, 0, 222, 124},    // column
                                      {0, 0, 222, 22},     // edit_text, filling
                                      {0, 32, 222, 42},    // group
                                      {6, 18, 100, 18},    // its left column, inside the frame
                                      {6, 18, 100, 18},    // checkbox
                                      {116, 18, 100, 18},  // its right column
                                      {116, 18, 100, 18},  // checkbox
                                      {0, 84, 222, 40},    // static_text, filling
                                      {232, 0, 70, 124},   // button column, filling the height
                                      {232, 0, 70, 22},    // OK
                                      {232, 32, 70, 22},   // Cancel
                                  }));
}

TEST(PresetLayoutBinding, DeletePresetDialogAtItsSizeAndLarger) {
    BuiltLayout built;
    built.build(kDeletePreset);
    EXPECT_EQ(built.holder->layout.evaluate(eve_t::evaluate_relative, 0, 0),
              (std::pair<long, long>{260, 72}));
    EXPECT_EQ(placedRects(built), (std::vector<Rect>{
                                      {0, 0, 260, 72},    // dialog
                                      {0, 0, 180, 72},    // column
                                      {0, 0, 180, 40},    // static_text, as wide as the popup
                                      {0, 50, 180, 22},   // popup
                                      {190, 0, 70, 72},   // button column
                                      {190, 0, 70, 22},   // OK
                                      {190, 32, 70, 22},  // Cancel
                                  }));
    // Grown: only the button column fills, and only in height.
    built.holder->layout.implementation().layout(eve_t::evaluate_relative, 360, 100);
    EXPECT_EQ(placedRects(built), (std::vector<Rect>{
                                      {0, 0, 360, 100},
                                      {0, 0, 180, 72},
                                      {0, 0, 180, 40},
                                      {0, 50, 180, 22},
                                      {190, 0, 70, 100},
                                      {190, 0, 70, 22},
                                      {190, 32, 70, 22},
                                  }));
}

TEST(PresetLayoutBinding, EmptyListDialogCentresInItsShareOfTheWidth) {
    BuiltLayout built;
    built.build(kEmptyList);
    EXPECT_EQ(built.holder->layout.evaluate(eve_t::evaluate_relative, 0, 0),
              (std::pair<long, long>{230, 40}));
    EXPECT_EQ(placedRects(built), (std::vector<Rect>{{0, 0, 230, 40}, {0, 0, 150, 40}, {160, 0, 70, 22}}));
    // 110 more pixels: each centred view gets 55 of them and sits in the
    // middle of its share, rounded down: 55 / 2 = 27.
    built.holder->layout.implementation().layout(eve_t::evaluate_relative, 340, 40);
    EXPECT_EQ(placedRects(built),
              (std::vector<Rect>{{0, 0, 340, 40}, {27, 0, 150, 40}, {150 + 55 + 10 + 27, 0, 70, 22}}));
}

// Damaged copies of the dialogs, built with the test widgets: each ends in a
// whole layout or a positioned error, and a failed one leaves nothing queued in
// the enclosing record.
TEST(PresetLayoutBinding, DamagedDialogsEndInPositionedErrors) {
    int built = 0, refused = 0;
    const int kCopies = testing_support::testDepth(2000, 20000);
    for (const std::string& text : tolvo_test::damaged_copies(preset_layouts::all(), kCopies, 14)) {
        BuiltLayout layout;
        const std::string failure =
            tolvo_test::parse_ends_well(text, [&](const std::string& t) { layout.build(t); });
        EXPECT_EQ(failure, "") << text;
        EXPECT_EQ(layout.parentActions.actions.size(), layout.holder ? 1u : 0u) << text;
        if (!layout.holder) {
            ++refused;
            continue;
        }
        ++built;
        layout.holder->layout.evaluate(eve_t::evaluate_relative, 0, 0);
    }
    EXPECT_GT(built, 0);
    EXPECT_GT(refused, 0);
}

}  // namespace
