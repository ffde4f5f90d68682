// The creator and version texts the YRF writer puts into its documents.
#pragma once

#include "lintel/TSString.h"

namespace vividoc {

// "Saved by <application name> <version>", both from the host's translations.
TSString MakeSavedByString();
// The translated application name, a blank and the application's version.
TSString GetApplicationNameAndVersion();

}  // namespace vividoc
