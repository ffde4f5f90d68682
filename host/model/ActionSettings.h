#pragma once

// An action's settings between the document's record of it and the record the
// behaviour data hands out: the document keeps texts as UTF-8 and the
// document's UIDs, the record the host's texts and live UIDs.
#include "ModelState.h"
#include "lintel/IButtons.h"

namespace model {

BehaviorSettings settingsOf(const ActionRecord& action);
// The record's settings into the action; its kind and enabled flag stay.
void applySettings(const BehaviorSettings& settings, ActionRecord& action);

}  // namespace model
