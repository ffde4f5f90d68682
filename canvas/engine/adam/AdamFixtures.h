#pragma once

// Adam texts of the canvas itself: its data sheet and the sheets its preset
// dialogs write (two checkboxes, named b and c, in the add dialog).
namespace tolvo_test {

inline constexpr char canvas_data_sheet[] = R"(
sheet tamselcanvas_datamodel
{
interface:
    canvas_background_color : {red: empty, blue: empty, green: empty, alpha: empty};
    canvas_brightness_value : empty;
    canvas_theme_values : empty;
    canvas_theme_font : empty;
    canvas_theme_font_size : empty;
output:
    brightness_change_suite <== {canvas_background_color: canvas_background_color,
                                 canvas_brightness_value: canvas_brightness_value};
    font_specs_change_suite <== {canvas_theme_font: canvas_theme_font,
                                 canvas_theme_font_size: canvas_theme_font_size};
invariant:
    brightness_valid <== canvas_brightness_value == empty ||
        (canvas_brightness_value >= 0.0 && canvas_brightness_value <= 1.0);
}
)";

inline constexpr char save_preset_sheet[] =
    "sheet save_preset\n{\ninterface:\n   preset__name__ : 'My preset';\nb : true;\nc : true;\n"
    "\noutput: result <== { preset__name__ : preset__name__ \n, width : b, height : b, color : c };\n}\n";

inline constexpr char delete_preset_sheet[] =
    "sheet delete_preset\n{\ninterface:\n   preset__name__ : 0;output:\n   result <== { preset__name__ : "
    "preset__name__ };}\n";

}  // namespace tolvo_test
