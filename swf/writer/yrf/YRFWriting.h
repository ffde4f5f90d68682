#pragma once

#include <cstdint>
#include <set>
#include <unordered_map>

namespace swf {

class SwfCharacter;
class SwfFrame;
class XMLStream;

namespace yrf {

// What the package's library holds, so that no fill or instance names an item it lacks.
struct Library {
    std::set<uint16_t> bitmaps;
    std::set<uint16_t> symbols;
};

// The character placed at each depth of the main timeline so far.
using DisplayList = std::unordered_map<uint16_t, uint16_t>;

// A closed bitmap as a file of the package and its DOMBitmapItem; nothing for other characters,
// and nothing at all when the bitmap's file cannot be made. Answers whether the item was written.
bool WriteBitmapItem(XMLStream& stream, const SwfCharacter& character);
// A closed shape or static text as a symbol document of the package, included by the main
// document; nothing for other characters. Answers whether the symbol was written.
bool WriteSymbol(XMLStream& stream, const SwfCharacter& character, const Library& library);
// The frame's DOMFrame, with an instance for every placement of a symbol of the library.
void WriteFrame(XMLStream& stream, const SwfFrame& frame, const Library& library, DisplayList& displayList);

}  // namespace yrf
}  // namespace swf
