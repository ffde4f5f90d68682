#pragma once

#include "swf/SwfRect.h"
#include "swf/SwfTag.h"
#include "swf/TagShapeRecords.h"
#include "swf/TagStyleRecords.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace swf {

// No morph style record class exists, so these arrays only ever write their count.
using TagMorphFillStyleArray = TagStyleArray<SwfSerializeable>;
using TagMorphLineStyleArray = TagStyleArray<SwfSerializeable>;

// The edges of one end of a morph: index widths, then the records.
class TagMorphShape : public SwfSerializeable {
public:
    void Write(SwfBitWriter& writer) override;

    uint32_t numFillBits = 0;
    uint32_t numLineBits = 0;
    bool isStart = false;
    std::vector<std::unique_ptr<TagShapeRecord>> records;
};

// DefineMorphShape: the factory makes it, nothing in the movie fills it.
class DefineMorphShapeTag : public SwfDefinitionTag {
public:
    DefineMorphShapeTag() { startEdges.isStart = true; }
    void Write(SwfBitWriter& writer) override;

    SwfRect startBounds;
    SwfRect endBounds;
    uint32_t endEdgesOffset = 0;
    TagMorphFillStyleArray fillStyles;
    TagMorphLineStyleArray lineStyles;
    TagMorphShape startEdges;
    TagMorphShape endEdges;
};
}  // namespace swf
