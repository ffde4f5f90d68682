#pragma once

// A managed story's status icon and tip, as the workgroup utilities answer
// them and the adornment and frame tip show them.
#include "lintel/IDataBase.h"
#include "lintel/TSString.h"

#include <cstdint>

namespace scrivletlink {

std::uint32_t storyIcon(const UIDRef& story);
// False (and an empty text) when the story has no link or no tip.
bool storyTipText(const UIDRef& story, TSString* text);

}  // namespace scrivletlink
