/*
 * Plans the ordered blocks for frame zero as plain data, which AddToFrame then carries out in the
 * same order. Inputs are checked and the frame and button classes serialized before the first
 * block is made, so a failure yields nullopt rather than a partial plan. Embedded data appears
 * only for an interactive export, and button blocks only when some highlight needs a class.
 */
#include "vividoc_interactivity/FrameZero.h"

#include "vividoc_abc/ABCFile.h"
#include "vividoc_interactivity/ByteCodeStream.h"
#include "vividoc_interactivity/FrameClasses.h"
#include "vividoc_interactivity/HyperlinkButtonClasses.h"

namespace vividoc {

namespace {

using Block = FrameZeroBlock;

std::vector<std::uint8_t> writeUnit(const orsk::ABCFile& unit) {
    ByteCodeStream stream;
    unit.Write(stream);
    return stream.Bytes();
}

// A count of 0 still gives a unit, just one without frame classes; nullopt is kept for a class the
// unit refused.
std::optional<std::vector<std::uint8_t>> frameClassCode(std::uint32_t frameCount) {
    std::vector<std::string> names;
    for (std::uint32_t frame = 1; frame <= frameCount; ++frame) names.push_back(FrameClassName(frame));
    orsk::ABCFile unit;
    if (!AddFrameClasses(unit, names)) return std::nullopt;
    return writeUnit(unit);
}

}  // namespace

std::optional<std::vector<FrameZeroBlock>> PlanFrameZero(const FrameZeroInputs& inputs) {
    const auto frameClasses = frameClassCode(inputs.frameCount);
    if (!frameClasses || inputs.classCode.empty()) return std::nullopt;
    // LoadClassCode and MakeEmbeddedData report failure as empty bytes, so these tests turn that
    // into a refused plan. Embedded data may be empty when the export is not interactive.
    if (inputs.interactive && inputs.embeddedData.empty()) return std::nullopt;

    const auto buttonClasses = NameHyperlinkButtonClasses(inputs.hyperlinkHighlights);
    std::vector<std::uint8_t> buttonUnit;
    if (!buttonClasses.empty()) {
        orsk::ABCFile unit;
        if (!AddHyperlinkButtonClasses(unit, buttonClasses)) return std::nullopt;
        buttonUnit = writeUnit(unit);
    }

    std::vector<Block> blocks;
    blocks.push_back({Block::Kind::ABC, inputs.classCode, {}, {}});
    // Having no button index, this symbol is bound to the main timeline by AddToFrame.
    blocks.push_back({Block::Kind::Symbol, {}, QualifiedClassName("BVSWFFile"), {}});
    blocks.push_back({Block::Kind::ABC, *frameClasses, {}, {}});
    if (inputs.interactive) {
        blocks.push_back({Block::Kind::BinaryData, inputs.embeddedData, QualifiedClassName("BVSWFEmbeddedData"), {}});
    }
    // The index in entry.button counts all highlights, not just those given a class. If only the
    // second of two needs one, its symbol carries index 1, which AddToFrame uses to find the
    // button object.
    for (const auto& entry : buttonClasses) {
        blocks.push_back({Block::Kind::Symbol, {}, QualifiedClassName(entry.className), entry.button});
    }
    if (!buttonClasses.empty()) blocks.push_back({Block::Kind::ABC, std::move(buttonUnit), {}, {}});
    return blocks;
}

}  // namespace vividoc
