#pragma once

#include "tsmodule/ModuleContainers.h"

#include <cstddef>
#include <cstdint>

// The smaller maps and lists the states hand each other through the support
// object. Lookups take the first match in insertion order.
namespace tsmodule {

struct LayerMapping {
    uint32_t rid;
    uint32_t rix;
    uint32_t master;
    uint32_t regular;
};

struct MasterSpreadMapping {
    uint32_t spread;
    uint32_t first;
    uint32_t second;
};

struct ValuePair {
    uint32_t first;
    uint32_t second;
};

struct StoryMapping {
    uint32_t parentStory;
    uint32_t story;
    uint32_t textBlock;
    uint16_t drawingObjectTID;
    uint32_t drawingObjectRID;
};

struct HcmObjectMapping {
    uint32_t object;
    uint32_t element;
    uint32_t entry;
};

struct ParagraphStyleName {
    char name[256];
    uint32_t element;
};

inline constexpr uint32_t kColorKeyCapacity = 256;

struct InlineGraphic {
    uint16_t key;
    uint32_t value;
    ModuleVector<uint32_t> positions;
};

// A colour as the colour list and the table objects describe it.
struct ColourEntry {
    ModuleString name;
    uint16_t model = 0;
    uint16_t components[4] = {};
    uint32_t element = 0xFFFFFFFF;
};
// The colour model whose fourth component takes no part in a comparison.
inline constexpr uint16_t kRGBModel = 2;

// One record of the document's object list, fields in host order and the name
// zero-filled.
struct HyperContentEntry {
    static constexpr uint32_t kSize = 312;
    uint8_t bytes[kSize];
};

// A stream of an embedded object, by the names of the object's storage and of
// the stream (a compound file's names hold at most 31 characters).
struct ObjectStreamName {
    static constexpr size_t kUnits = 32;
    wchar_t object[kUnits];
    wchar_t stream[kUnits];
};

// One index cross-reference record as the index states keep it.
struct IndexMarkerEntry {
    static constexpr uint32_t kSize = 14;
    uint8_t bytes[kSize];
};

}  // namespace tsmodule
