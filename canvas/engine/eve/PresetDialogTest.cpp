// The preset chooser's own dialogs (add, delete, empty list), built view by
// view as the widget factory builds them from their eve texts, with controls
// of fixed size; text views carry a label guide at the end of their label.

#include "canvas_eve/ApplyLayoutParameters.h"
#include "canvas_values/DictionaryT.h"
#include "testing/TestLayout.h"

#include <gtest/gtest.h>

using namespace tolvo;
using namespace tolvo::testing;

namespace {

using iterator = eve_t::iterator;

any_regular_t name(const char* text) { return any_regular_t(name_t(text)); }

const dictionary_t kFill{{name_t("horizontal"), name("align_fill")}};
const dictionary_t kCenter{{name_t("horizontal"), name("align_center")}};
const dictionary_t kRow{{name_t("placement"), name("place_row")}};
const dictionary_t kButtonColumn{{name_t("vertical"), name("align_fill")},
                                 {name_t("child_horizontal"), name("align_fill")}};

// One eve view statement: the kind's defaults, then the statement's parameters.
iterator view(TestLayout& t, iterator parent, layout_attributes_t defaults, const dictionary_t& parameters,
              bool container, long width = 0, long height = 0, std::initializer_list<long> guides = {}) {
    apply_layout_parameters(defaults, parameters);
    if (container) return t.container(parent, defaults);
    return t.leaf(parent, width, height, defaults, guides);
}

// A frame with a title: its children keep off the frame.
iterator group(TestLayout& t, iterator parent) {
    iterator g = view(t, parent, {}, kRow, true);
    TestLayout::object(g).extents.horizontal().border = {6, 6};
    TestLayout::object(g).extents.vertical().border = {18, 6};
    return g;
}

struct Rect {
    long x, y, width, height;
};
Rect rectOf(iterator v) {
    const place_data_t& p = TestLayout::object(v).placed;
    return {p.horizontal().position, p.vertical().position, p.horizontal().length, p.vertical().length};
}

// Positions are absolute here: every view's box lies inside its parent's.
void expectNested(TestLayout& t) {
    auto& views = t.eve.implementation().views();
    for (auto i = views.begin(); i != views.end(); ++i) {
        if (!i.is_leading()) continue;
        const Rect outer = rectOf(i);
        for (auto c = i.first_child(); !c.empty(); c = c.next_sibling()) {
            const Rect inner = rectOf(c);
            EXPECT_LE(outer.x, inner.x);
            EXPECT_LE(outer.y, inner.y);
            EXPECT_LE(inner.x + inner.width, outer.x + outer.width);
            EXPECT_LE(inner.y + inner.height, outer.y + outer.height);
        }
    }
}

long guideAt(iterator v) { return rectOf(v).x + TestLayout::object(v).placed.horizontal().guides.at(0); }

// OK and Cancel stacked in a column that fills the dialog's height; answers
// the column.
iterator buttonColumn(TestLayout& t, iterator dialog) {
    iterator buttons = view(t, dialog, columnAttributes(), kButtonColumn, true);
    view(t, buttons, {}, {}, false, 70, 22);
    view(t, buttons, {}, {}, false, 80, 22);
    return buttons;
}

TEST(PresetDialogs, AddPresetDialogLinesUpLabelsAndFillsTheButtonColumn) {
    TestLayout t;
    iterator dialog = view(t, {}, {}, kRow, true);
    iterator main = view(t, dialog, columnAttributes(), {}, true);
    iterator nameEdit = view(t, main, {}, kFill, false, 160, 22, {40});
    iterator include = group(t, main);
    iterator left = view(t, include, columnAttributes(), {}, true);
    view(t, left, {}, {}, false, 90, 18);
    view(t, left, {}, {}, false, 120, 18);
    iterator right = view(t, include, columnAttributes(), {}, true);
    view(t, right, {}, {}, false, 100, 18);
    iterator message = view(t, main, {}, kFill, false, 150, 40, {25});
    iterator buttons = buttonColumn(t, dialog);

    const auto size = t.evaluate(0, 0, eve_t::evaluate_absolute);
    expectNested(t);
    EXPECT_EQ(guideAt(nameEdit), guideAt(message));
    EXPECT_EQ(rectOf(buttons).height, size.second);
    EXPECT_EQ(rectOf(buttons.first_child()).width, rectOf(buttons.last_child()).width);
    // The group holds both columns of checkboxes side by side, off its frame.
    EXPECT_EQ(rectOf(right).x, rectOf(left).x + 120 + 10);
    EXPECT_EQ(rectOf(left).y, rectOf(include).y + 18);

    // A bigger window keeps all of it.
    t.layout(size.first + 100, size.second + 60, eve_t::evaluate_absolute);
    expectNested(t);
    EXPECT_EQ(guideAt(nameEdit), guideAt(message));
    EXPECT_EQ(rectOf(buttons).height, size.second + 60);
}

TEST(PresetDialogs, DeletePresetDialogLinesUpMessageAndPopup) {
    TestLayout t;
    iterator dialog = view(t, {}, {}, kRow, true);
    iterator main = view(t, dialog, columnAttributes(), {}, true);
    iterator message = view(t, main, {}, kFill, false, 150, 40, {0});
    iterator popup = view(t, main, {}, kFill, false, 180, 22, {50});
    iterator buttons = buttonColumn(t, dialog);

    const auto size = t.evaluate(0, 0, eve_t::evaluate_absolute);
    expectNested(t);
    EXPECT_EQ(guideAt(message), guideAt(popup));
    EXPECT_EQ(rectOf(message).x + rectOf(message).width, rectOf(popup).x + rectOf(popup).width);
    EXPECT_EQ(rectOf(buttons).height, size.second);
}

TEST(PresetDialogs, EmptyListDialogCentresItsTextAndButton) {
    TestLayout t;
    iterator dialog = view(t, {}, {}, kRow, true);
    iterator text = view(t, dialog, {}, kCenter, false, 160, 20);
    iterator ok = view(t, dialog, {}, kCenter, false, 70, 22);
    const auto size = t.evaluate(0, 0, eve_t::evaluate_absolute);
    EXPECT_EQ(size, (std::pair<long, long>{160 + 10 + 70, 22}));
    t.layout(340, 22, eve_t::evaluate_absolute);
    EXPECT_EQ(rectOf(text).x, 50 / 2);
    EXPECT_EQ(rectOf(ok).x, 50 + 160 + 10 + 50 / 2);
    expectNested(t);
}

}  // namespace
