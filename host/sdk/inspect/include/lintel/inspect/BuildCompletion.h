#pragma once

// The last step of building a document from its description: nothing is made,
// but the document is whole from here on, so what its opening tells others
// (the workflow's document signal, for one) is told by this step.
#include "lintel/ids.h"

inline constexpr ClassID kDocumentBuiltCmdBoss{0xFF046D};
