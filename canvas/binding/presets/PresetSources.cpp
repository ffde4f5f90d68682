/*
 * Builds the sheet and layout source texts for three dialogs: adding a preset, deleting one, and
 * reporting that the user's list is empty. Each builder takes its wording from PresetTexts and
 * passes it through text_literal before joining it into the source, so a quote in a localized text
 * stays inside its literal. The add dialog also draws one cell name per checkbox from a shared
 * count. That name ties three places together: the sheet's interface line, the checkbox's bind and
 * the output entries, so all three must use the same one.
 */
#include "canvas_presets/PresetSources.h"

#include "canvas_formatting/FormatStream.h"
#include "canvas_formatting/ValueFormatter.h"

#include <sstream>
#include <stdexcept>

namespace zeladameve {

using tolvo::any_regular_t;
using tolvo::array_t;
using tolvo::name_t;

namespace {

// The cell holds the position of the chosen pop-up item rather than its text, so the starting 0
// selects the first preset. The result hands that position back under preset__name__.
const char kDeleteSheet[] =
    "sheet delete_preset\n{\ninterface:\n   preset__name__ : 0;output:\n   result <== { preset__name__ : "
    "preset__name__ };}\n";

}  // namespace

namespace {

// The OK and Cancel column that ends the add and delete dialogs; the OK
// line's gap differs between the two.
std::string button_column(const PresetTexts& texts, const char* ok_gap, const char* ok_alt, const char* cancel_alt) {
    // The closing braces end this column, the dialog view and the layout. The caller must
    // therefore have closed its own column, left the view and the layout open, and appended
    // nothing after this text.
    return "        column(vertical: align_fill, child_horizontal: align_fill)\n        {\n            button(name: " +
           text_literal(texts.text("subdialog_ok_button_name"), '\'') + "," + ok_gap +
           "action: @ok, default: true, alt: " + text_literal(texts.text(ok_alt), '\'') +
           ");\n            button(name: " + text_literal(texts.text("subdialog_cancel_button_name"), '\'') +
           ",                   action: @cancel, cancel: true, alt: " + text_literal(texts.text(cancel_alt), '\'') +
           ");\n        }\n    }\n}\n";
}

}  // namespace

std::string checkbox_cell_name(unsigned long count) {
    std::string name;
    // The body runs before the test so that 0 still gives "a" instead of an empty name. For 52 the
    // first pass adds 'a' (52 % 26 = 0) and leaves 2, and the second adds 'c', giving "ac".
    do {
        name += static_cast<char>('a' + count % 26);
        count /= 26;
    } while (count != 0);
    return name;
}

std::string next_checkbox_cell_name() {
    static unsigned long count = 0;
    // Incrementing first makes the first name handed out "b", from count 1.
    return checkbox_cell_name(++count);
}

std::string text_literal(const std::string& text, char quote) {
    // The requested quote mark is honoured only on this path. A text with either quote mark or a
    // backslash goes to the formatter, which picks its own quoting.
    if (text.find_first_of("'\"\\") == std::string::npos) return quote + text + quote;
    std::ostringstream out;
    out << tolvo::begin_format;
    tolvo::write_string(out, tolvo::string_t(text));
    out << tolvo::end_format;
    // The literal is inserted in the middle of a line, so line ends and blanks after it are
    // trimmed. Blanks at the end of the text itself lie inside the closing quote and survive.
    std::string literal = out.str();
    while (!literal.empty() && (literal.back() == '\n' || literal.back() == ' ')) literal.pop_back();
    return literal;
}

dialog_sources_t add_preset_sources(const array_t& bind_items, const PresetTexts& texts) {
    std::string interface_lines, outputs;
    std::vector<std::string> layout_lines;
    for (const any_regular_t& item : bind_items) {
        if (!item.is_type<array_t>()) throw std::runtime_error("Preset: expected an array_t for the item in the preset");
        const array_t& pair = item.cast<array_t>();
        // The line is added before the item is checked, so a skipped item leaves an empty line
        // that still counts when the lines are split into two columns.
        layout_lines.emplace_back();
        // An item without exactly two elements, or whose label is no string, is passed over
        // silently. This test comes before the one on the names, so such an item never throws,
        // whatever its first element is.
        if (pair.size() != 2 || !pair[1].is_type<tolvo::string_t>()) continue;
        std::vector<name_t> cells;
        if (pair[0].is_type<name_t>()) {
            cells.push_back(pair[0].cast<name_t>());
        } else if (pair[0].is_type<array_t>()) {
            // One checkbox can govern several cells. An empty array passes too: its checkbox is
            // shown but adds nothing to the outputs.
            for (const any_regular_t& cell : pair[0].cast<array_t>()) {
                if (!cell.is_type<name_t>())
                    throw std::runtime_error("Preset: Expected either a name or an array of names in item");
                cells.push_back(cell.cast<name_t>());
            }
        } else {
            throw std::runtime_error("Preset: Expected either a name or an array of names in item");
        }
        // The name is taken only after the item has passed its checks. If a later item throws, the
        // names already taken are not given back.
        const std::string cell = next_checkbox_cell_name();
        interface_lines += cell + " : true;\n";
        layout_lines.back() = "checkbox(name: " + text_literal(pair[1].cast<tolvo::string_t>().str(), '"') +
                              ", bind: @" + cell + ");\n";
        // Each entry brings its own leading comma because it follows the preset__name__ entry in
        // the result. With checkbox cell "c", the names height and depth add ", height : c, depth
        // : c".
        for (name_t name : cells) outputs += std::string(", ") + name.c_str() + " : " + cell;
    }

    dialog_sources_t sources;
    sources.sheet = "sheet save_preset\n{\ninterface:\n   preset__name__ : " +
                    text_literal(texts.text("add_subdialog_default_preset_name"), '\'') + ";\n" + interface_lines +
                    "\noutput: result <== { preset__name__ : preset__name__ \n" + outputs + " };\n}\n";

    // Rounding up gives the left column the extra line: five lines split into three and two, four
    // into two and two.
    const std::size_t first = (layout_lines.size() + 1) / 2;
    std::string left, right;
    for (std::size_t i = 0; i != layout_lines.size(); ++i) (i < first ? left : right) += layout_lines[i];
    sources.layout =
        "layout save_preset\n{\n    view dialog(name: " + text_literal(texts.text("add_dialog_name"), '\'') +
        ", placement: place_row)\n    {\n        column()\n        {\n            edit_text(name: 'Name:', bind: "
        "@preset__name__, horizontal: align_fill);\n            group(name: " +
        text_literal(texts.text("add_dialog_group_name"), '\'') +
        ", placement: place_row)\n            {\n               column()\n               {\n" + left +
        "\n}\ncolumn()\n{\n" + right + "               }\n            }\n            static_text(name: " +
        text_literal(texts.text("add_dialog_message"), '\'') +
        ", characters: 10, horizontal: align_fill);\n        }\n" +
        button_column(texts, "                   ", "add_subdialog_ok_button_alt_text",
                      "add_subdialog_cancel_button_alt_text");
    return sources;
}

dialog_sources_t delete_preset_sources(const std::vector<std::string>& names, const PresetTexts& texts) {
    std::string items;
    for (std::size_t i = 0; i != names.size(); ++i) {
        // The value is the index in names, so a caller must keep that order to find the preset the
        // result refers to. No comma follows the last item.
        items += "{ name: " + text_literal(names[i], '\'') + ", value: " + std::to_string(i) + "}";
        if (i + 1 != names.size()) items += ",";
        items += "\n";
    }
    dialog_sources_t sources;
    sources.sheet = kDeleteSheet;
    sources.layout =
        "layout delete_preset\n{\n    view dialog(name: " + text_literal(texts.text("delete_dialog_name"), '\'') +
        ", placement: place_row)\n    {\n        column()\n        {\n            static_text(name: " +
        text_literal(texts.text("delete_dialog_message"), '\'') +
        ", characters: 10, horizontal: align_fill);\n            popup(name: " +
        text_literal(texts.text("preset_popup_name"), '\'') +
        ", bind: @preset__name__, horizontal: align_fill, items: [\n" + items +
        "                  ]);\n        }\n" +
        button_column(texts, "                    ", "delete_subdialog_ok_button_alt_text",
                      "delete_subdialog_cancel_button_alt_text");
    return sources;
}

dialog_sources_t empty_list_sources(const PresetTexts& texts) {
    // The single button reads OK but issues the cancel action, so closing this notice never counts
    // as confirming a deletion. The same literal serves as its name and its alt text.
    const std::string ok = text_literal(texts.text("subdialog_ok_button_name"), '\'');
    dialog_sources_t sources;
    sources.sheet = kDeleteSheet;
    sources.layout = "layout user_preset_list_empty\n{\n\tview dialog(name: " +
                     text_literal(texts.text("delete_dialog_name"), '\'') +
                     ", placement: place_row)\n\t{\n\t\tstatic_text(name: " +
                     text_literal(texts.text("user_preset_list_empty_warning"), '\'') +
                     ", horizontal: align_center);\n      button(name: " + ok +
                     ",              action: @cancel, cancel: true, alt: " + ok +
                     ", horizontal: align_center);\n\t}\n}}\n";
    return sources;
}

}  // namespace zeladameve
