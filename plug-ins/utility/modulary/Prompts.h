#pragma once

// The alerts of the dialogs: a message key with "^1" filled by a text the
// user gave or a plug-in's name, translated before the text goes in.
#include "lintel/TSString.h"

namespace modulary {

TSString MessageWith(const char* key, const TSString& parameter);
// Two buttons, the first the default; true when the first was chosen.
bool AskYesNo(const TSString& message);
bool AskOKCancel(const TSString& message);
void ShowError(const TSString& message);
void ShowInformation(const TSString& message);

}  // namespace modulary
