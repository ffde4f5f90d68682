/*
 * Checks the generated dialog sources character by character, spacing included, against texts that
 * use the built-in wording of a default PresetTexts. A changed default text or gap therefore fails
 * here. Checkbox names come from a count shared by the whole process, so the tests cannot assume
 * fixed names. They draw a name, find its count with checkbox_cell_name and work out the names
 * that follow.
 */
#include "canvas_presets/PresetSources.h"
#include "canvas_vm/PresetText.h"
#include "testing/ParameterDictionaries.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace zeladameve;
using tolvo::any_regular_t;
using tolvo::array_t;
using tolvo::name_t;
using eve_testing::arr;

namespace {

TEST(PresetSources, CheckboxCellsCountInBase26LeastDigitFirst) {
    // The rows sit on both sides of each carry: 25 is the last one-letter name, 26 the first with
    // two letters, and 676, which is 26 * 26, the first with three.
    const std::vector<std::pair<unsigned long, const char*>> table = {
        {0, "a"}, {1, "b"}, {2, "c"}, {25, "z"}, {26, "ab"}, {27, "bb"}, {51, "zb"}, {52, "ac"}, {676, "aab"}};
    for (const auto& [count, name] : table) EXPECT_EQ(checkbox_cell_name(count), name) << count;
    // One count for the whole process: each name follows the one before.
    const std::string first = next_checkbox_cell_name();
    const std::string second = next_checkbox_cell_name();
    // The search starts at 1 because the shared count is incremented before its first use. It
    // covers 699 counts, so it relies on fewer names than that having been drawn earlier in the
    // process.
    for (unsigned long n = 1; n != 700; ++n) {
        if (checkbox_cell_name(n) == first) {
            EXPECT_EQ(checkbox_cell_name(n + 1), second);
            return;
        }
    }
    // Reached only when the first name matched none of the counts searched. A match returns from
    // inside the loop.
    ADD_FAILURE() << "the count gave " << first;
}

// Texts without quotes or backslashes stand as they are; any other text
// becomes a literal that reads back as the very text, so no text can close
// the literal and add cells or views.
TEST(PresetSources, TextsAreInsertedAsLiterals) {
    EXPECT_EQ(text_literal("My Preset", '\''), "'My Preset'");
    EXPECT_EQ(text_literal("Width", '"'), "\"Width\"");
    // The fourth text would end a single-quoted name and add a button if it were inserted
    // unescaped. The last one mixes both quote marks with a backslash, so changing the surrounding
    // quote alone could not protect it.
    for (const std::string text : {"it's", "say \"hi\"", "back\\slash", "'); button(action: @x); ('",
                                   "a'\"b\\'"}) {
        // Comparing with a value built from the text checks that the literal reads back as a
        // string as well as that its characters match.
        EXPECT_EQ(tolvo::read_preset(text_literal(text, '\'')), any_regular_t(text)) << text;
    }
}

TEST(PresetSources, TheAddDialogIsTheGoldenText) {
    const array_t names = arr({any_regular_t(name_t("height")), any_regular_t(name_t("depth"))});
    // The four items cover a single name, an array of names under one label, a pair with an extra
    // element, and a pair whose label is a number. The last two get no checkbox and raise no
    // error.
    const array_t items = arr({any_regular_t(arr({any_regular_t(name_t("width")), any_regular_t("Width")})),
                        any_regular_t(arr({any_regular_t(names), any_regular_t("Size")})),
                        any_regular_t(arr({any_regular_t(name_t("x")), any_regular_t("X"), any_regular_t(1)})),
                        any_regular_t(arr({any_regular_t(name_t("y")), any_regular_t(2)}))});
    // This call uses up a name itself and must come directly before the sources are built. If it
    // returns "b", the Width checkbox gets "c" and the Size checkbox "d".
    const std::string c1 = next_checkbox_cell_name();
    const dialog_sources_t sources = add_preset_sources(items, PresetTexts());
    // The two checkboxes took the two names after c1; the three-element item
    // makes none but puts the split after the second line.
    std::string a, b;
    // If the name is not found, a and b stay empty and the comparisons below fail, so a missed
    // search cannot pass unnoticed.
    for (unsigned long n = 1; n != 700; ++n) {
        if (checkbox_cell_name(n) == c1) {
            a = checkbox_cell_name(n + 1);
            b = checkbox_cell_name(n + 2);
            break;
        }
    }
    // Height and depth both take the value of b, because the Size checkbox governs the two cells
    // together.
    EXPECT_EQ(sources.sheet, "sheet save_preset\n{\ninterface:\n   preset__name__ : 'My Preset';\n" + a +
                                 " : true;\n" + b +
                                 " : true;\n\noutput: result <== { preset__name__ : preset__name__ \n, width : " + a +
                                 ", height : " + b + ", depth : " + b + " };\n}\n");
    // Four items put two lines in each column. Both checkboxes land on the left, and the right
    // column holds only the empty lines of the two skipped items.
    EXPECT_EQ(sources.layout,
              "layout save_preset\n{\n    view dialog(name: 'Add A Preset', placement: place_row)\n    {\n"
              "        column()\n        {\n"
              "            edit_text(name: 'Name:', bind: @preset__name__, horizontal: align_fill);\n"
              "            group(name: 'Include in Preset', placement: place_row)\n            {\n"
              "               column()\n               {\n"
              "checkbox(name: \"Width\", bind: @" +
                  a + ");\ncheckbox(name: \"Size\", bind: @" + b +
                  ");\n\n}\ncolumn()\n{\n"
                  "               }\n            }\n"
                  "            static_text(name: 'Values not included in the saved preset will default to their last "
                  "used value.', characters: 10, horizontal: align_fill);\n        }\n"
                  "        column(vertical: align_fill, child_horizontal: align_fill)\n        {\n"
                  "            button(name: 'OK',                   action: @ok, default: true, alt: 'Save a preset "
                  "with the selected settings');\n"
                  "            button(name: 'Cancel',                   action: @cancel, cancel: true, alt: 'Do not "
                  "save a preset');\n        }\n    }\n}\n");
}

TEST(PresetSources, BadBindItemsLeaveWithTheirErrors) {
    struct Case {
        array_t items;
        const char* error;
    };
    // The cases are an item that is no array, a pair that starts with a number, and a pair whose
    // array of names holds a string. The pairs need a string label, since without one the item
    // would be skipped before its names are checked.
    const std::vector<Case> table = {
        {arr({any_regular_t(1)}), "Preset: expected an array_t for the item in the preset"},
        {arr({any_regular_t(arr({any_regular_t(1), any_regular_t("x")}))}),
         "Preset: Expected either a name or an array of names in item"},
        {arr({any_regular_t(arr({any_regular_t(arr({any_regular_t("w")})), any_regular_t("x")}))}),
         "Preset: Expected either a name or an array of names in item"},
    };
    for (const Case& c : table) {
        try {
            add_preset_sources(c.items, PresetTexts());
            // Runs only when nothing was thrown, and reports the error that was expected. An
            // exception of another type is not caught here and fails the test by leaving it.
            ADD_FAILURE() << c.error;
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), c.error);
        }
    }
}

TEST(PresetSources, TheDeleteAndEmptyListDialogsAreTheGoldenTexts) {
    // The values 0 and 1 are the positions of the names passed in, and only the first item is
    // followed by a comma.
    const dialog_sources_t shown = delete_preset_sources({"Wide", "Tall"}, PresetTexts());
    EXPECT_EQ(shown.sheet,
              "sheet delete_preset\n{\ninterface:\n   preset__name__ : 0;output:\n   result <== { preset__name__ : "
              "preset__name__ };}\n");
    EXPECT_EQ(shown.layout,
              "layout delete_preset\n{\n    view dialog(name: 'Delete A Preset', placement: place_row)\n    {\n"
              "        column()\n        {\n"
              "            static_text(name: 'Please select a preset you would like to delete. This operation "
              "cannot be undone.', characters: 10, horizontal: align_fill);\n"
              "            popup(name: 'Preset:', bind: @preset__name__, horizontal: align_fill, items: [\n"
              "{ name: 'Wide', value: 0},\n{ name: 'Tall', value: 1}\n"
              "                  ]);\n        }\n"
              "        column(vertical: align_fill, child_horizontal: align_fill)\n        {\n"
              "            button(name: 'OK',                    action: @ok, default: true, alt: 'Delete the "
              "selected preset');\n"
              "            button(name: 'Cancel',                   action: @cancel, cancel: true, alt: 'Do not "
              "delete a preset');\n        }\n    }\n}\n");
    // The alt text repeats OK because it is taken from the button's own name.
    EXPECT_EQ(empty_list_sources(PresetTexts()).layout,
              "layout user_preset_list_empty\n{\n\tview dialog(name: 'Delete A Preset', placement: place_row)\n\t{\n"
              "\t\tstatic_text(name: 'The user preset list is empty.', horizontal: align_center);\n"
              "      button(name: 'OK',              action: @cancel, cancel: true, alt: 'OK', horizontal: "
              "align_center);\n\t}\n}}\n");
}

}  // namespace
