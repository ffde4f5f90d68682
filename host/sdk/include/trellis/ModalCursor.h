#pragma once

// The host's modal-dialog cursor: a cursor held over whatever the widgets under
// the pointer choose until it is released. Holds may overlap; the latest one
// still held shows.
#include "trellis/ICursorProvider.h"
#include "trellis/TrellisAPI.h"

#include <cstdint>

// A hold's ID, above 0.
TRELLIS_API std::int32_t AcquireModalCursor(const CursorSpec& cursor);
// Ends the hold; an ID not held does nothing.
TRELLIS_API void ReleaseModalCursor(std::int32_t hold);
