#pragma once

// The set-name dialog: asks for a set's name under a title.
#include "lintel/TSString.h"

namespace modulary {

// Opens the dialog modally with the name in its text box; true when the user
// confirmed, the name then stripped of white space at both ends.
bool AskSetName(const TSString& title, TSString* name);

// Why a name cannot name a set: null when it can. The message keys of the
// two refusals.
const char* SetNameRefusal(const TSString& text);

}  // namespace modulary
