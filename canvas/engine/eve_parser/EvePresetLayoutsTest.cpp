// The layouts of the canvas's preset dialogs, as the dialogs write them.

#include "EveRecordingSuite.h"
#include "support/TestDepth.h"
#include "testing/DamagedTexts.h"

#include <gtest/gtest.h>

using namespace tolvo;
using tolvo_test::eve_recording_suite;

namespace {

// Two checkboxes, one per column.
const std::string save_preset_layout =
    "layout save_preset\n{\n    view dialog(name: 'Add Preset', placement: place_row)\n    {\n        "
    "column()\n"
    "        {\n            edit_text(name: 'Name:', bind: @preset__name__, horizontal: align_fill);\n"
    "            group(name: 'Include', placement: place_row)\n            {\n               column()\n"
    "               {\n"
    "checkbox(name: \"Size\", bind: @b);\n"
    "\n}\ncolumn()\n{\n"
    "checkbox(name: \"Colour\", bind: @c);\n"
    "               }\n            }\n            static_text(name: 'Presets keep the checked values.', "
    "characters: 10, horizontal: align_fill);\n        }\n"
    "        column(vertical: align_fill, child_horizontal: align_fill)\n        {\n"
    "            button(name: 'OK',                   action: @ok, default: true, alt: 'Add it');\n"
    "            button(name: 'Cancel',                   action: @cancel, cancel: true, alt: 'Leave');\n"
    "        }\n    }\n}\n";

// The last line closes the layout and then holds one more brace that belongs to nothing. The end
// position expected in the tree test depends on it.
const std::string user_preset_list_empty_layout =
    "layout user_preset_list_empty\n{\n\tview dialog(name: 'Delete Preset', placement: place_row)\n\t{\n"
    "\t\tstatic_text(name: 'There are no presets.', horizontal: align_center);\n"
    "      button(name: 'OK',              action: @cancel, cancel: true, alt: 'OK', horizontal: "
    "align_center);\n"
    "\t}\n}}\n";

const std::string delete_preset_layout =
    "layout delete_preset\n{\n    view dialog(name: 'Delete Preset', placement: place_row)\n    {\n        "
    "column()\n"
    "        {\n            static_text(name: 'Choose a preset.', characters: 10, horizontal: align_fill);\n"
    "            popup(name: 'Preset:', bind: @preset__name__, horizontal: align_fill, items: [\n"
    "{ name: 'Warm', value: 0},\n{ name: 'Cold', value: 1}\n"
    "                  ]);\n        }\n"
    "        column(vertical: align_fill, child_horizontal: align_fill)\n        {\n"
    "            button(name: 'OK',                    action: @ok, default: true, alt: 'Delete it');\n"
    "            button(name: 'Cancel',                   action: @cancel, cancel: true, alt: 'Leave');\n"
    "        }\n    }\n}\n";

// The class names of the views with their parents' numbers.
std::string tree_of(const std::string& log) {
    std::string tree;
    std::istringstream lines(log);
    // Relies on each callback having written exactly one line, so no comment or string in these
    // layouts may contain a line end.
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string kind, number, name;
        // From view 2<1 a 3@28 [{}] this takes view, 2<1 and a, and the result keeps 2<1 a.
        // Position and arguments are dropped, so a layout can be reindented without changing its
        // tree. A cell line would put its name and position in these places, but the dialogs
        // declare no cells.
        words >> kind >> number >> name;
        tree += number + " " + name + "\n";
    }
    return tree;
}

}  // namespace

TEST(EvePresetLayouts, DialogsParseIntoTheirViewTrees) {
    struct Case {
        const std::string* text;
        std::string tree;
        std::size_t end;
    };
    // Offsets count from 1, so size() + 1 is the end of the text, behind the final line end. In
    // the layout with the extra brace, that brace is the last character but one, which gives
    // size() - 1.
    const Case cases[] = {
        {&save_preset_layout,
         "1<0 dialog\n2<1 column\n3<2 edit_text\n4<2 group\n5<4 column\n6<5 checkbox\n7<4 column\n8<7 "
         "checkbox\n"
         "9<2 static_text\n10<1 column\n11<10 button\n12<10 button\n",
         save_preset_layout.size() + 1},
        // The closing brace too many stays unread.
        {&user_preset_list_empty_layout, "1<0 dialog\n2<1 static_text\n3<1 button\n",
         user_preset_list_empty_layout.size() - 1},
        {&delete_preset_layout,
         "1<0 dialog\n2<1 column\n3<2 static_text\n4<2 popup\n5<1 column\n6<5 button\n7<5 button\n",
         delete_preset_layout.size() + 1},
    };
    for (const Case& c : cases) {
        eve_recording_suite recorder;
        const line_position_t end = recorder.parse(*c.text);
        EXPECT_EQ(tree_of(recorder.log), c.tree) << *c.text;
        // The cast gives both sides the same signed type; a size_t against a streamoff would
        // compare signed with unsigned.
        EXPECT_EQ(line_position_t::value_of(end.position), static_cast<std::streamoff>(c.end)) << *c.text;
    }
}

// Follows one argument list into its postfix program. A bare word such as align_fill becomes a
// name followed by .variable, while @preset__name__ stays a plain name. Each item closes with 2
// .dictionary for its name and value, 2 .array joins the two items, and 4 .dictionary counts name,
// bind, horizontal and items.
TEST(EvePresetLayouts, ArgumentsArriveAsDictionaryPrograms) {
    eve_recording_suite recorder;
    recorder.parse(delete_preset_layout);
    // Searches for the popup's part only, so changes to the other views matter just as far as they
    // move its line or offset.
    EXPECT_NE(
        recorder.log.find("popup 8@221 [@name 'Preset:' @bind @preset__name__ @horizontal @align_fill "
                          ".variable @items @name 'Warm' @value 0 2 .dictionary @name 'Cold' @value 1 2 "
                          ".dictionary 2 .array 4 .dictionary]"),
        std::string::npos)
        << recorder.log;
}

// Damaged copies of the dialogs' layouts end in success or a positioned parse
// error.
TEST(EvePresetLayouts, DamagedTextsFailCleanly) {
    // The last fixture adds what the dialogs lack: comments in many places, interface and constant
    // cells, a conditional expression and a dictionary holding an array. Damage then reaches those
    // parts of the grammar as well.
    const std::vector<std::string> fixtures = {
        save_preset_layout, user_preset_list_empty_layout, delete_preset_layout,
        "/* l */ layout l {\n interface: a: 1; // x\n constant: /* k */ k: {w: [1, 'two']};\n"
        " view v(a: a ? 1 : 2) // box\n { w(); /* c */ x(n: @k); } } // end"};
    const int kCopies = testing_support::testDepth(4000, 40000);
    for (const std::string& text : tolvo_test::damaged_copies(fixtures, kCopies)) {
        // Each copy gets its own recorder, because a parse that throws midway leaves log and views
        // partly filled. An empty result means the parse ended in one of the permitted ways;
        // otherwise the damaged text is printed, so that the case can be repeated.
        EXPECT_EQ(
            tolvo_test::parse_ends_well(text, [](const std::string& t) { eve_recording_suite().parse(t); }),
            "")
            << text;
    }
}
