#pragma once

#include "kiv/kiv_types.h"

#include <vector>

namespace kivhost {

// The texts of a live text list, borrowed; false for anything else.
bool textsOfList(KIVContainer list, std::vector<KIVContainer>& texts, const char* procedure);

// Text lists: new (with one text) and empty, AddText, GetNumText, GetNthText.
void registerTextListInterfaces();

}  // namespace kivhost
