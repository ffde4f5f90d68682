#pragma once

// The layouts the preset chooser writes for its three dialogs (add, delete, and
// the notice that there is nothing to delete), with the chooser's own texts.
// Tests of the layout binding and of the eve binding build them; damaged copies
// of them feed the damage scans.

#include <string>
#include <vector>

namespace preset_layouts {

inline const std::string kSavePreset =
    "layout save_preset\n{\n    view dialog(name: 'Add A Preset', placement: place_row)\n    {\n        "
    "column()\n"
    "        {\n            edit_text(name: 'Name:', bind: @preset__name__, horizontal: align_fill);\n"
    "            group(name: 'Include in Preset', placement: place_row)\n            {\n               "
    "column()\n"
    "               {\ncheckbox(name: \"Size\", bind: @b);\n\n}\ncolumn()\n{\ncheckbox(name: \"Colour\", "
    "bind: @c);\n"
    "               }\n            }\n            static_text(name: 'Values not included in the saved preset "
    "will "
    "default to their last used value.', characters: 10, horizontal: align_fill);\n        }\n"
    "        column(vertical: align_fill, child_horizontal: align_fill)\n        {\n"
    "            button(name: 'OK',                   action: @ok, default: true, alt: 'Save a preset with "
    "the "
    "selected settings');\n"
    "            button(name: 'Cancel',                   action: @cancel, cancel: true, alt: 'Do not save a "
    "preset');\n        }\n    }\n}\n";

inline const std::string kDeletePreset =
    "layout delete_preset\n{\n    view dialog(name: 'Delete A Preset', placement: place_row)\n    {\n"
    "        column()\n        {\n            static_text(name: 'Please select a preset you would like to "
    "delete. "
    "This operation cannot be undone.', characters: 10, horizontal: align_fill);\n"
    "            popup(name: 'Preset:', bind: @preset__name__, horizontal: align_fill, items: [\n"
    "{ name: 'Warm', value: 0},\n{ name: 'Cold', value: 1}\n                  ]);\n        }\n"
    "        column(vertical: align_fill, child_horizontal: align_fill)\n        {\n"
    "            button(name: 'OK',                    action: @ok, default: true, alt: 'Delete the selected "
    "preset');\n"
    "            button(name: 'Cancel',                   action: @cancel, cancel: true, alt: 'Do not delete "
    "a "
    "preset');\n        }\n    }\n}\n";

inline const std::string kEmptyList =
    "layout user_preset_list_empty\n{\n\tview dialog(name: 'Delete A Preset', placement: place_row)\n\t{\n"
    "\t\tstatic_text(name: 'The user preset list is empty.', horizontal: align_center);\n"
    "      button(name: 'OK',              action: @cancel, cancel: true, alt: 'OK', horizontal: "
    "align_center);\n"
    "\t}\n}}\n";

// All three, for scans that take every layout.
inline std::vector<std::string> all() { return {kSavePreset, kDeletePreset, kEmptyList}; }

}  // namespace preset_layouts
