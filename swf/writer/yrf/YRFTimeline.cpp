/*
 * Turns the placement and removal tags of one movie frame into a DOMFrame element holding symbol
 * instances. The tags are taken in their order, and the caller's display list carries from frame
 * to frame which character sits at which depth. One list therefore has to go through the frames in
 * playing order, because an update placement names its character only by depth.
 */
#include "YRFElements.h"
#include "YRFWriting.h"
#include "swf/PlaceObjectTag.h"
#include "swf/RemoveObjectTag.h"
#include "swf/SwfFrame.h"

#include <optional>

namespace swf::yrf {
namespace {

// WriteFrame casts a tag to PlaceObjectTag on the strength of this test alone.
bool isPlacement(const SwfTag& tag) {
    return tag.code == ToCode(SwfTagCode::PlaceObject2) || tag.code == ToCode(SwfTagCode::PlaceObject3);
}

bool isRemoval(const SwfTag& tag) {
    return tag.code == ToCode(SwfTagCode::RemoveObject) || tag.code == ToCode(SwfTagCode::RemoveObject2);
}

// The character the placement shows: its own, or for an update the one placed at its depth.
std::optional<uint16_t> placedCharacter(const PlaceObjectTag& placement, DisplayList& displayList) {
    if (placement.flags & PlaceObjectTag::kHasCharacter) {
        // Recorded even when the library lacks the character, so that a later update at this depth
        // resolves to it and is left out as well.
        displayList[placement.depth] = placement.characterId;
        return placement.characterId;
    }
    // Indexing with operator[] here would add character 0 at an empty depth.
    const auto placed = displayList.find(placement.depth);
    if (placed == displayList.end()) return std::nullopt;
    return placed->second;
}

void writeInstance(XMLStream& stream, const PlaceObjectTag& placement, uint16_t character) {
    StartElement(stream, "DOMSymbolInstance",
                 Attributes().add("libraryItemName", SymbolName(character)).add("symbolType", "graphic"));
    if ((placement.flags & PlaceObjectTag::kHasMatrix) && placement.matrix) {
        const TagMatrix& matrix = *placement.matrix;
        WriteMatrix(stream, matrix.Effective(), matrix.hasScale, matrix.hasRotate, false);
    }
    stream.EndElement("DOMSymbolInstance");
}

}  // namespace

void WriteFrame(XMLStream& stream, const SwfFrame& frame, const Library& library, DisplayList& displayList) {
    StartElement(stream, "DOMFrame",
                 Attributes().add("index", UnsignedText(static_cast<uint32_t>(frame.number()))));
    StartElement(stream, "elements");
    for (const auto& tag : frame.tags()) {
        if (isRemoval(*tag)) {
            displayList.erase(static_cast<const RemoveObjectTag&>(*tag).depth);
            continue;
        }
        if (!isPlacement(*tag)) continue;
        const auto& placement = static_cast<const PlaceObjectTag&>(*tag);
        const auto character = placedCharacter(placement, displayList);
        if (character && library.symbols.count(*character)) writeInstance(stream, placement, *character);
    }
    EndElements(stream, {"elements", "DOMFrame"});
}

}  // namespace swf::yrf
