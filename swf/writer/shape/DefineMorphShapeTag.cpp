/*
 * Serialises a morph shape: id, start and end bounds, an offset, the styles, then the start and
 * end edges.
 */
#include "swf/DefineMorphShapeTag.h"

#include "swf/SwfBitWriter.h"

namespace swf {

void TagMorphShape::Write(SwfBitWriter& writer) {
    writer.BeginBits();
    writer.WriteBits(4, numFillBits);
    writer.WriteBits(4, numLineBits);
    for (const auto& record : records) record->Write(writer);
    // A single flush after the last record pads the edge list to a whole byte.
    writer.FlushBits();
}

void DefineMorphShapeTag::Write(SwfBitWriter& writer) {
    writer.WriteU16(characterId);
    startBounds.Write(writer);
    endBounds.Write(writer);
    writer.WriteU32(endEdgesOffset);
    fillStyles.Write(writer);
    lineStyles.Write(writer);
    startEdges.Write(writer);
    endEdges.Write(writer);
}

}  // namespace swf
