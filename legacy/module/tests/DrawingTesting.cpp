/*
 * Builds the byte records of drawing objects and of the tables they refer to, then walks the
 * objects through the module's list state. A builder starts from a zero-filled vector and writes
 * fields by offset, so whatever it does not set reads as zero. The publication record ties the set
 * together: it names the transformation and frame-content tables by TID, and those TIDs must agree
 * with the places of the lists in Tables::all().
 */
#include "DrawingTesting.h"

#include "RecordFields.h"
#include "tsmodule/DrawingObjectRecord.h"
#include "tsmodule/TS65DrawingObjectStates.h"

#include <algorithm>

namespace drawing_testing {

using namespace record_fields;
using namespace drawing_object;

std::vector<uint8_t> publicationRecord() {
    std::vector<uint8_t> record(2474, 0);
    setU16(record.data(), kTransformationTableWord, kTransformations);
    setU16(record.data(), kFrameContentTableWord, kFrameContents);
    setU16(record.data(), 16, 0xFFFF);
    setS16(record.data(), 64, kRightX);
    setS16(record.data(), 66, kRightY);
    setS16(record.data(), 56, kLeftX);
    setS16(record.data(), 58, kLeftY);
    return record;
}

void setBox(uint8_t* object, int16_t left, int16_t top, int16_t right, int16_t bottom) {
    setS16(object, kLeft, left);
    setS16(object, kTop, top);
    setS16(object, kRight, right);
    setS16(object, kBottom, bottom);
}

// fill runs after the defaults, so a test can override anything set here, the RID and the box
// included. An empty fill is skipped, because calling an empty std::function throws.
std::vector<uint8_t> objectRecord(uint8_t kind, uint32_t rid, const Fill& fill) {
    std::vector<uint8_t> record(kSize, 0);
    uint8_t* r = record.data();
    r[kKind] = kind;
    r[kVisibility] = kVisible;
    setBox(r, 2000, 1000, 3000, 1600);
    setU16(r, kWrapVertexTable, kNoTable);
    setU32(r, kTransformationRID, kNoRID);
    setU16(r, kVertexTable, kNoTable);
    setU32(r, kFrameContentRID, kNoRID);
    setU32(r, kLayerRID, kNoRID);
    setU32(r, kRID, rid);
    if (fill) fill(r);
    return record;
}

std::vector<uint8_t> transformationRecord(uint32_t rid, const Turn& turn) {
    std::vector<uint8_t> record(kTransformationSize, 0);
    uint8_t* r = record.data();
    // The cast keeps the two's complement bits, so a rotation of -1 is stored as 0xFFFFFFFF.
    setU32(r, kRotation, static_cast<uint32_t>(turn.rotation));
    setU32(r, kSkew, static_cast<uint32_t>(turn.skew));
    setS16(r, kFlip, turn.flip);
    setS16(r, kExtentLeft, turn.extents[0]);
    setS16(r, kExtentTop, turn.extents[1]);
    setS16(r, kExtentRight, turn.extents[2]);
    setS16(r, kExtentBottom, turn.extents[3]);
    setS16(r, kReferenceX, turn.x);
    setS16(r, kReferenceY, turn.y);
    // The in-memory reader finds a record by its last four bytes.
    setU32(r, 22, rid);
    return record;
}

std::vector<uint8_t> vertexRecord(int16_t x, int16_t y) {
    std::vector<uint8_t> record(4, 0);
    setS16(record.data(), 0, x);
    setS16(record.data(), 2, y);
    return record;
}

// The record takes its RID from the wrapped object, so object must hold the four bytes at kRID. An
// empty transformation copies nothing and leaves its area zero.
std::vector<uint8_t> inlineRecord(uint8_t emitted, const std::vector<uint8_t>& object,
                                  const std::vector<uint8_t>& transformation) {
    std::vector<uint8_t> record(kInlineSize, 0);
    record[kInlineEmitted] = emitted;
    std::copy(object.begin(), object.end(), record.begin() + kInlineObject);
    std::copy(transformation.begin(), transformation.end(), record.begin() + kInlineTransformation);
    // Found by the RID in its last four bytes, as the drawing object's is.
    setU32(record.data(), kInlineSize - 4, u32(object.data(), kRID));
    return record;
}

// The order must follow the enum of TIDs, from kObjects (1) to kInlines (6); swapping two lists
// would put their records under the wrong TID.
std::vector<structure_testing::Records> Tables::all() const {
    return {objects, transformations, frameContents, vertices, wrapVertices, inlines};
}

std::vector<structure_testing::ElementPtr> walkObjects(uint16_t side, uint16_t master) {
    TS65DrawingObjectListState list;
    list.Init(kObjects, side, master, 0, 0);
    std::vector<structure_testing::ElementPtr> elements;
    structure_testing::walkState(list, elements);
    return elements;
}

}  // namespace drawing_testing
