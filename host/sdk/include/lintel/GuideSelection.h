#pragma once

// Whether a selection works on the layers' guides rather than their page
// items: a yes/no (IBoolData) on each of the selection's bosses, the abstract
// selection and the concrete ones, all answering alike. This host selects no
// guides, so it says no unless set, and any new selection says no again.
#include "lintel/CommandData.h"

inline constexpr TSIID kGuideSelectionIID{0x1FA};
