#pragma once

#include "marvosa/MVG.h"
#include "tsmodule/PageBody.h"

#include <windows.h>

#include <cstdint>

namespace tsmodule {

// Adds the body's horizontal guide list, then its vertical one, to a spread;
// positions are taken from the given origins. A list without guides is added
// only when `always` is set.
void AddGuideLists(Element* spread, const uint8_t* body, int16_t yOrigin, int16_t xOrigin, bool always);

// The columns of one side of a body, measured from the box's top when the
// column word says so, else from its left; null when the side has none.
MVGColumnPositionList* NewColumnList(const uint8_t* body, bool left, const page_body::Box& origin);

// A new list of the same column positions.
MVGColumnPositionList* CopyColumnList(const MVGColumnPositionList& kept);

}  // namespace tsmodule
