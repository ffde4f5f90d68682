#pragma once

#include "StructureTesting.h"

#include <cstdint>
#include <functional>
#include <vector>

// Drawing objects held in memory: their tables from TID 1 on, under a
// publication that names the transformation and frame-content tables and
// puts the right page at (1440, 720) and the left page at (360, 540).
namespace drawing_testing {

enum : uint16_t { kObjects = 1, kTransformations, kFrameContents, kVertices, kWrapVertices, kInlines };
constexpr int16_t kRightX = 1440, kRightY = 720, kLeftX = 360, kLeftY = 540;

using Fill = std::function<void(uint8_t*)>;

std::vector<uint8_t> publicationRecord();

// A drawing object of a kind with its RID and box, no transformation, no
// vertex tables and no frame content.
std::vector<uint8_t> objectRecord(uint8_t kind, uint32_t rid, const Fill& fill = {});
void setBox(uint8_t* object, int16_t left, int16_t top, int16_t right, int16_t bottom);

struct Turn {
    int32_t rotation = 0;
    int32_t skew = 0;
    int16_t flip = 0;
    int16_t extents[4] = {0, 0, 100, 50};
    int16_t x = 0, y = 0;
};
// A transformation record found by `rid`.
std::vector<uint8_t> transformationRecord(uint32_t rid, const Turn& turn);
std::vector<uint8_t> vertexRecord(int16_t x, int16_t y);
// An inline-graphic record wrapping a drawing object and a transformation.
std::vector<uint8_t> inlineRecord(uint8_t emitted, const std::vector<uint8_t>& object,
                                  const std::vector<uint8_t>& transformation = {});

struct Tables {
    structure_testing::Records objects, transformations, frameContents, vertices, wrapVertices, inlines;
    std::vector<structure_testing::Records> all() const;
};

// The elements a table's list state yields, on a side of a spread.
std::vector<structure_testing::ElementPtr> walkObjects(uint16_t side = 0, uint16_t master = 0);

}  // namespace drawing_testing
