#pragma once

// Adam texts of the canvas itself: its data sheet and the sheets its preset
// dialogs write (two checkboxes, named b and c, in the add dialog).
#include "support/FileBytes.h"
#include "support/SourceDir.h"

#include <filesystem>
#include <string>

namespace tolvo_test {

// The canvas data sheet, read from the very file the canvas module carries as
// its resource (empty when the checkout is not known).
inline std::string canvas_data_sheet() {
    return testing_support::readFileBytes(std::filesystem::u8path(testing_support::projectSourceDir()) /
                                          "canvas/binding/CanvasData.adm");
}

inline constexpr char save_preset_sheet[] =
    "sheet save_preset\n{\ninterface:\n   preset__name__ : 'My preset';\nb : true;\nc : true;\n"
    "\noutput: result <== { preset__name__ : preset__name__ \n, width : b, height : b, color : c };\n}\n";

inline constexpr char delete_preset_sheet[] =
    "sheet delete_preset\n{\ninterface:\n   preset__name__ : 0;output:\n   result <== { preset__name__ : "
    "preset__name__ };}\n";

}  // namespace tolvo_test
