#pragma once

// Where the animation area's inputs come from in the running host: the
// plug-in's string tables and the host's presets folder.
#include "greetpane/DynamicArea.h"

#include <optional>
#include <string>

namespace greetpane {

// The start page's address template and its parameters, translated through
// the string tables (the untranslated table holds them).
DynamicAreaTexts dynamicAreaTexts();

// The movie installed with the host: the presets folder named by
// "kTSWStartPageTextKey" holding "kTSWDefaultLocalShimFileName"; none when the
// folder or the file is missing.
std::optional<std::wstring> findLocalShim();

}  // namespace greetpane
