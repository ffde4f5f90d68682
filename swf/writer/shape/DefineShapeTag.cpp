/*
 * Serialises shape definition tags. Both Write methods begin with the id and bounds and end with
 * the shape itself; the DefineShapeTag4 one puts edge bounds and a flag byte in between. The tags
 * can also list the bitmap ids their fills refer to.
 */
#include "swf/DefineShapeTag.h"

#include "swf/OutOfMemory.h"
#include "swf/SwfBitWriter.h"
#include "swf/SwfException.h"

namespace swf {
namespace {

constexpr int32_t kFirstVersionWithAlpha = 3;
// The first shape version knows only the one-byte style count.
constexpr size_t kMostFirstVersionStyles = 254;

}  // namespace

// The lambda reads the parameter shapeVersion, which hides the member of that name, so the member
// need not be initialised yet.
DefineShapeTag::DefineShapeTag(int32_t shapeVersion)
    : shape(ReportingOutOfMemory(
          this, [&] { return std::make_unique<TagShape>(true, shapeVersion >= kFirstVersionWithAlpha); })),
      shapeVersion(shapeVersion) {}

void DefineShapeTag::writeIdAndBounds(SwfBitWriter& writer) {
    writer.WriteU16(characterId);
    bounds.Write(writer);
}

void DefineShapeTag::Write(SwfBitWriter& writer) {
    // Checked before this tag writes its first byte: 254 styles of a kind pass, 255 throw.
    if (shapeVersion == 1 && (shape->fillStyles->styles.size() > kMostFirstVersionStyles ||
                              shape->lineStyles->styles.size() > kMostFirstVersionStyles)) {
        throw SwfException(SwfErrorCode::LimitExceeded, "A DefineShape holds at most 254 styles of a kind.",
                           this);
    }
    writeIdAndBounds(writer);
    shape->Write(writer);
}

void DefineShapeTag::AddReferencedIds(std::vector<uint16_t>& ids) const {
    for (const auto& style : shape->fillStyles->styles) {
        // Other kinds of fill fail the cast. A bitmap used by two fills is listed twice.
        if (const auto* bitmap = dynamic_cast<const TagBitmapFill*>(style.get()))
            ids.push_back(bitmap->bitmapId);
    }
}

void DefineShapeTag4::SetEdgeBounds(int32_t xMin, int32_t yMin, int32_t xMax, int32_t yMax) {
    edgeBounds.SetBounds(xMin, yMin, xMax, yMax);
}

void DefineShapeTag4::Write(SwfBitWriter& writer) {
    writeIdAndBounds(writer);
    edgeBounds.Write(writer);
    writer.BeginBits();
    writer.WriteBits(8, kUsesScalingStrokes);
    writer.FlushBits();
    shape->Write(writer);
}

}  // namespace swf
