#pragma once

#include "vividoc_interactivity/VividocInteractivityManager.h"

class ISWFExportPreferences;

namespace vividoc {

// Takes the page-curl settings, the spreads setting and whether transitions
// are included from the export's preferences; without preferences the
// setup keeps its defaults.
void ReadInteractivityPreferences(const ISWFExportPreferences* preferences, InteractivityManagerSetup& setup);

}  // namespace vividoc
