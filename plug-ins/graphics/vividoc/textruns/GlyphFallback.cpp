/*
 * Draws one glyph apart from its run: the glyph record is copied into a new shared buffer, a text
 * of that single glyph is built with the given font and matrix, and the text is handed to the
 * caller's fallback procedure, whose error is raised.
 */
#include "vividoc_textruns/GlyphFallback.h"

#include "vividoc/HostObjects.h"

#include <cstring>
#include <new>

namespace vividoc {

void EmitGlyphSeparately(const TextRunFallback& fallback, bool vertical, const TSMatrix& textMatrix,
                         KIVContainer font, const GlyphRecord& glyph) {
    if (fallback.procedure == nullptr) return;
    const KIV_NT_NMT::KIVSharedBufferRef record = KIV_NT_NMT::KIVSharedBufferRef::adopt(
        KIV_NT_NMT::NewKIVSharedBuffer(sizeof glyph, nullptr, nullptr, 0));
    if (record.data() == nullptr) throw std::bad_alloc();
    std::memcpy(record.data(), &glyph, sizeof glyph);
    const KIVMatrix matrix{float(textMatrix.a), float(textMatrix.b),  float(textMatrix.c),
                           float(textMatrix.d), float(textMatrix.tx), float(textMatrix.ty)};
    const CFZText text = NewFZText(font, &matrix, record.handle(), nullptr, KIVUInt8(vertical ? 1 : 0),
                                   nullptr, 0, 0, 0, 0, 2, nullptr, nullptr, 0);
    // When no text comes back the procedure is not called and no error is raised.
    if (text.empty()) return;
    if (const KIVErr error = fallback.procedure(fallback.context, text.get()))
        KIV_NT_NMT::RaiseKIVError(error);
}

}  // namespace vividoc
