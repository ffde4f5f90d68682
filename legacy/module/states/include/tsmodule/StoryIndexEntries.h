#pragma once

#include <cstdint>

class Element;
class TS65Support;

// The index entry list of one story: for the story that holds the generated
// index one entry per cross-reference of the document, for any other one an
// entry per index marker of its marker table. Markers and cross-references
// whose topic the index topic map does not know make no entry.
Element* MakeStoryIndexEntries(TS65Support& support, uint32_t storyRID, uint16_t markerTable);
