// Objects the text model hands out that live outside the database: a single
// line or run of a frame, as the drawing of a page hands them on, and a
// story's strand of anchored items.
#pragma once

#include "lintel/ITextModel.h"

namespace model {

// Each answers a counted reference and keeps what it reads from alive.
IFrameLines* newSingleLine(IFrameLines* frame, std::int32_t index);
IFrameRuns* newSingleRun(IFrameRuns* frame, std::int32_t index);
IOwnedItemStrand* newOwnedItemStrand(const UIDRef& story);

// The inline item anchored at exactly that position of the story, if any.
UID inlineAt(const UIDRef& story, std::int32_t index);

}  // namespace model
