/*
 * Implements text objects: a font, a character matrix and a buffer of placed glyphs, with getters,
 * ink bounds and outlines on top. newText validates and retains its inputs, and the getters hand
 * back what was stored. Everything geometric goes through userOutline, which decodes the glyph
 * buffer afresh and asks the font for curves; bounds, shared paths, new paths and textOutline
 * differ just in what they do with the result. Handles given out by the getters are borrowed from
 * the text.
 */
#include "Texts.h"

#include "Fonts.h"
#include "core/Containers.h"
#include "core/Errors.h"
#include "core/FZLists.h"
#include "core/HostLock.h"
#include "core/ListedRows.h"
#include "core/ROVPaintPathLists.h"
#include "core/Registry.h"
#include "core/RowCalls.h"
#include "core/ServiceQuery.h"
#include "core/SharedBuffers.h"
#include "kiv/kiv_fz.h"
#include "kiv/kiv_rov.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace kivhost {
namespace {

constexpr const char* kSignature = "FZHostText";
// Bytes per glyph in the buffer: a 32-bit id and two 32-bit floats. It must equal
// sizeof(GlyphRecord), since glyphRecords copies the bytes straight into an array of them.
constexpr KIVUInt32 kGlyphRecordSize = 12;

struct GlyphRecord {
    KIVUInt32 id;
    // The glyph's place in user space, added after the character matrix has been applied.
    float x, y;
};

// The text holds a reference on its font, encoding and buffers.
struct Text {
    KIVContainer font = nullptr;
    KIVContainer encoding = nullptr;
    // Identity unless newText is given a matrix. userOutline reads a, b, c and d; the translation
    // is stored and returned but does not move glyphs.
    KIVMatrix charMatrix{1, 0, 0, 1, 0, 0};
    KIVSharedBuff glyphs = nullptr, utf16 = nullptr, boundaries = nullptr;
    KIVInt32 byteOrder = 2;
    KIVUInt8 vertical = 0;
    KIVInt32 writingDirection = 0;
    // The text's own copy; empty when none was given.
    std::vector<float> designVector;
};

void KIV_CALL destroyText(void* instance) {
    auto* text = static_cast<Text*>(instance);
    dropContainer(text->font);
    dropContainer(text->encoding);
    // utf16 and boundaries are optional in newText, hence the null test.
    for (KIVSharedBuff buffer : {text->glyphs, text->utf16, text->boundaries})
        if (buffer) dropBuffer(buffer);
    delete text;
}

std::vector<GlyphRecord> glyphRecords(const Text& text) {
    // A 36-byte buffer gives three records. The division would drop a trailing partial record, but
    // newText has already refused such sizes.
    std::vector<GlyphRecord> records(bufferSize(text.glyphs) / kGlyphRecordSize);
    if (!records.empty())
        std::memcpy(records.data(), bufferData(text.glyphs), records.size() * kGlyphRecordSize);
    return records;
}

// Every glyph's unit-em outline through the character matrix's linear part,
// moved to the glyph's place; false when a glyph cannot be read.
bool userOutline(const Text& text, PathData& out, const char* procedure) {
    const KIVMatrix& m = text.charMatrix;
    for (const GlyphRecord& glyph : glyphRecords(text)) {
        PathData unit;
        if (!glyphOutline(text.font, glyph.id, unit, procedure)) return false;
        // Points are flat x, y pairs, so the step is two.
        for (size_t i = 0; i + 1 < unit.points.size(); i += 2) {
            const float x = unit.points[i], y = unit.points[i + 1];
            // With a = d = 12, b = c = 0 and a glyph at (100, 50), the unit point (0.5, 0.25)
            // lands at (106, 53).
            out.points.push_back(m.a * x + m.c * y + glyph.x);
            out.points.push_back(m.b * x + m.d * y + glyph.y);
        }
        // Operators are copied unchanged and in the same glyph order as the points, which keeps
        // the two arrays in step.
        out.ops.insert(out.ops.end(), unit.ops.begin(), unit.ops.end());
    }
    return true;
}

KIVErr KIV_CALL newText(KIVContainer font, const KIVMatrix* charMatrix, KIVSharedBuff glyphs,
                        KIVContainer encoding, KIVUInt8 vertical, const float* designVector,
                        KIVInt32 writingDirection, KIVInt32 designVectorCount, KIVInt32, KIVInt32,
                        KIVInt32 byteOrder, KIVSharedBuff utf16, KIVSharedBuff boundaries, KIVInt32,
                        KIVContainer* out) {
    static const char* procedure = "FZNewTextProcV3";
    if (out) *out = nullptr;
    HostLock lock(hostMutex());
    // The font is tested by its signature first, so a bad font is reported as InvalidContainer
    // even if other arguments are wrong too.
    if (hostInstance(font, kFontSignature, procedure) == nullptr)
        return hostError(HostErrorCode::InvalidContainer, procedure);
    const KIVUInt32 glyphBytes = bufferSize(glyphs);
    // The buffer must hold whole records and at least one: 24 bytes are two glyphs, 20 are
    // refused. A design vector may have up to 16 values; a count of zero or less means none, and
    // the pointer is then ignored.
    if (out == nullptr || glyphBytes == 0 || glyphBytes % kGlyphRecordSize != 0 ||
        (designVectorCount > 0 && designVector == nullptr) || designVectorCount > 16)
        return hostError(HostErrorCode::InvalidArgument, procedure);
    // All refusals come before this allocation and the retains below, so an early return has
    // nothing to release. From here on destroyText is the counterpart of what is taken.
    auto* text = new Text;
    text->font = retainContainer(font);
    text->encoding = encoding ? retainContainer(encoding) : nullptr;
    if (charMatrix) text->charMatrix = *charMatrix;
    text->glyphs = retainBuffer(glyphs);
    text->utf16 = utf16 ? retainBuffer(utf16) : nullptr;
    text->boundaries = boundaries ? retainBuffer(boundaries) : nullptr;
    text->byteOrder = byteOrder;
    text->vertical = vertical;
    text->writingDirection = writingDirection;
    // Copied, so the caller's array need not outlive the call.
    if (designVectorCount > 0) text->designVector.assign(designVector, designVector + designVectorCount);
    *out = newHostObject(kSignature, {"FZTextInterface"}, text, &destroyText);
    return nullptr;
}

// Binds the Text type and signature for the getters below. hasOut says whether the required output
// pointers were given; a pointer passed there converts to bool. The answer may return nothing, or
// a KIVErr when it can fail itself.
template <typename Answer>
KIVErr query(KIVContainer container, const char* procedure, bool hasOut, Answer answer) {
    return queryInstance<Text>(container, kSignature, procedure, hasOut, answer);
}

KIVErr KIV_CALL getFont(KIVContainer text, KIVContainer* font) {
    return query(text, "FZTextGetFont", font, [&](const Text& t) { *font = t.font; });
}

KIVErr KIV_CALL getCharMatrix(KIVContainer text, KIVMatrix* matrix) {
    return query(text, "FZTextGetCharMatrix", matrix, [&](const Text& t) { *matrix = t.charMatrix; });
}

KIVErr KIV_CALL getEncoding(KIVContainer text, KIVContainer* encoding) {
    return query(text, "FZTextGetEncoding", encoding, [&](const Text& t) { *encoding = t.encoding; });
}

// Just glyphs is required; the other three outputs are filled when asked for. The buffers are
// handed out without a new reference, and utf16 or boundaries may come back null.
KIVErr KIV_CALL getGlyphs(KIVContainer text, KIVSharedBuff* glyphs, KIVSharedBuff* utf16, KIVInt32* byteOrder,
                          KIVSharedBuff* boundaries) {
    return query(text, "FZTextGetGlyphsV2", glyphs, [&](const Text& t) {
        *glyphs = t.glyphs;
        if (utf16) *utf16 = t.utf16;
        if (byteOrder) *byteOrder = t.byteOrder;
        if (boundaries) *boundaries = t.boundaries;
    });
}

KIVErr KIV_CALL getDesignVector(KIVContainer text, const float** vector, KIVInt32* count) {
    // Both outputs are required together. The pointer leads into the text's own vector, so it
    // lasts no longer than the text; without a vector the answer is null and 0.
    return query(text, "FZTextGetDesignVector", vector && count, [&](const Text& t) {
        *vector = t.designVector.empty() ? nullptr : t.designVector.data();
        *count = KIVInt32(t.designVector.size());
    });
}

KIVErr KIV_CALL getWritingDirection(KIVContainer text, KIVInt32* direction) {
    return query(text, "FZTextGetWritingDirection", direction,
                 [&](const Text& t) { *direction = t.writingDirection; });
}

KIVErr KIV_CALL hasVertGlyphs(KIVContainer text, KIVInt32* vertical) {
    return query(text, "FZTextHasVertGlyphs", vertical,
                 [&](const Text& t) { *vertical = t.vertical ? 1 : 0; });
}

// Ink bounds under the matrix, rounded outwards; an empty text answers zeros.
KIVErr KIV_CALL getBoundingBox(KIVContainer text, const KIVMatrix* matrix, KIVInt32 box[4]) {
    static const char* procedure = "FZTextGetBoundingBox";
    return query(text, procedure, box, [&](const Text& t) -> KIVErr {
        PathData outline;
        if (!userOutline(t, outline, procedure)) return hostError(HostErrorCode::InvalidArgument, procedure);
        // Starts inverted, with the minimum above the maximum, to mark that no point has been
        // counted. If it is still inverted after unitedBounds, the text has no ink, as with a lone
        // space.
        float bounds[4] = {1, 1, 0, 0};
        unitedBounds(outline, matrix, bounds);
        if (bounds[0] > bounds[2]) {
            box[0] = box[1] = box[2] = box[3] = 0;
            return nullptr;
        }
        // Lower edges go down and upper edges up, also below zero: (10.2, -3.5, 20.1, 7) becomes
        // (10, -4, 21, 7).
        box[0] = KIVInt32(std::floor(bounds[0]));
        box[1] = KIVInt32(std::floor(bounds[1]));
        box[2] = KIVInt32(std::ceil(bounds[2]));
        box[3] = KIVInt32(std::ceil(bounds[3]));
        return nullptr;
    });
}

// Appends the request matrix applied to the text's outlines in user space.
KIVErr KIV_CALL getOutlines(KIVContainer text, const KIVMatrix* request, const KIVInt32*, KIVInt32,
                            KIVContainer sharedPath) {
    static const char* procedure = "FZTextGetOutlines";
    // Counted before the text is looked up, so failed calls count as well.
    countRowCall(procedure);
    // There is no output pointer to test, hence true; the shared path is judged by
    // appendToSharedPath.
    return query(text, procedure, true, [&](const Text& t) -> KIVErr {
        // Built in a local first, so a glyph that cannot be read leaves the shared path untouched.
        PathData outline;
        if (!userOutline(t, outline, procedure)) return hostError(HostErrorCode::InvalidArgument, procedure);
        if (!appendToSharedPath(sharedPath, transformed(outline, request), procedure))
            return hostError(HostErrorCode::InvalidContainer, procedure);
        return nullptr;
    });
}

// A computed path of the text's outlines in user space, filled non-zero as glyphs are.
KIVErr KIV_CALL newTextPath(KIVContainer* out, KIVContainer text, KIVInt32, KIVInt32, const void*, KIVInt32,
                            KIVInt32, KIVContainer) {
    static const char* procedure = "ROVNewPathNewTextPathV4";
    if (out) *out = nullptr;
    // The new path takes over the finished points and keeps no tie to the text, which may be
    // released afterwards.
    return query(text, procedure, out, [&](const Text& t) -> KIVErr {
        PathData outline;
        if (!userOutline(t, outline, procedure)) return hostError(HostErrorCode::InvalidArgument, procedure);
        outline.type = kROVPathComputed;
        outline.flatness = 2.0f;
        *out = newHostPath(std::move(outline));
        return nullptr;
    });
}

}  // namespace

// Points are appended to whatever out already holds, and a false answer may leave part of the text
// there.
bool textOutline(KIVContainer container, PathData& out, const char* procedure) {
    HostLock lock(hostMutex());
    const auto* text = static_cast<const Text*>(hostInstance(container, kSignature, procedure));
    return text && userOutline(*text, out, procedure);
}

size_t textGlyphCount(KIVContainer container) {
    HostLock lock(hostMutex());
    const auto* text = static_cast<const Text*>(hostInstance(container, kSignature, "recording port"));
    // Counts records, so glyphs without ink are included; anything but a live text answers 0.
    return text ? bufferSize(text->glyphs) / kGlyphRecordSize : 0;
}

void registerTextInterfaces() {
    registerHostInterface<FZNewTextInterfaceList>("FZNewTextInterface",
                                                  {{"NewText", "FZNewTextProcV3", &newText}});
    registerHostInterface<FZTextInterfaceList>(
        "FZTextInterface", {
                               {"GetFont", "FZTextGetFont", &getFont},
                               {"GetCharMatrix", "FZTextGetCharMatrix", &getCharMatrix},
                               {"GetGlyphs", "FZTextGetGlyphsV2", &getGlyphs},
                               {"GetEncoding", "FZTextGetEncoding", &getEncoding},
                               {"GetDesignVector", "FZTextGetDesignVector", &getDesignVector},
                               {"GetWritingDirection", "FZTextGetWritingDirection", &getWritingDirection},
                               {"HasVertGlyphs", "FZTextHasVertGlyphs", &hasVertGlyphs},
                               {"GetBoundingBox", "FZTextGetBoundingBox", &getBoundingBox},
                               {"GetOutlines", "FZTextGetOutlines", &getOutlines},
                           });
    // The path constructor from text is registered here because it needs Text and userOutline,
    // which are private to these functions.
    registerHostInterface<ROVNewPathList>("ROVNewPathInterface",
                                          {{"NewTextPath", "ROVNewPathNewTextPathV4", &newTextPath}});
}

}  // namespace kivhost
