/*
 * Reads text objects and text lists from the host. Fonts, encodings and list entries come back as
 * raw containers with no reference added or dropped here, so a caller that keeps one has to wrap
 * it. Glyph buffers are returned as counted references instead.
 */
#include "kivhandles/TextHandles.h"

namespace KIV_T_MT {

KIVContainer CFZText::GetFont() const {
    KIVContainer font = nullptr;
    Check(proc<FZTextRows::GetFont>()(get(), &font));
    return font;
}

KIVContainer CFZText::GetEncoding() const {
    KIVContainer encoding = nullptr;
    Check(proc<FZTextRows::GetEncoding>()(get(), &encoding));
    return encoding;
}

CFZText::Glyphs CFZText::GetGlyphs() const {
    KIVSharedBuff buffers[3] = {};
    Glyphs glyphs;
    // The byte order sits between the second and third buffers in this row. It describes the utf16
    // buffer, so read the two together.
    Check(proc<FZTextRows::GetGlyphs>()(get(), &buffers[0], &buffers[1], &glyphs.byteOrder, &buffers[2]));
    glyphs.glyphs = KIVSharedBufferRef(buffers[0]);
    glyphs.utf16 = KIVSharedBufferRef(buffers[1]);
    glyphs.boundaries = KIVSharedBufferRef(buffers[2]);
    return glyphs;
}

bool CFZText::HasVertGlyphs() const {
    KIVInt32 vertical = 0;
    Check(proc<FZTextRows::HasVertGlyphs>()(get(), &vertical));
    return vertical != 0;
}

KIVMatrix CFZText::GetCharMatrix() const {
    // The matrix starts as the identity, so it holds a usable value even before the host writes to
    // it.
    KIVMatrix matrix{1, 0, 0, 1, 0, 0};
    Check(proc<FZTextRows::GetCharMatrix>()(get(), &matrix));
    return matrix;
}

CFZText::DesignVector CFZText::GetDesignVector() const {
    DesignVector vector;
    // The values pointer is the host's and is not copied; read no more than count entries from it.
    Check(proc<FZTextRows::GetDesignVector>()(get(), &vector.values, &vector.count));
    return vector;
}

KIVInt32 CFZText::GetWritingDirection() const {
    KIVInt32 direction = 0;
    Check(proc<FZTextRows::GetWritingDirection>()(get(), &direction));
    return direction;
}

void CFZText::GetBoundingBox(const KIVMatrix* matrix, KIVInt32 box[4]) const {
    Check(proc<FZTextRows::GetBoundingBox>()(get(), matrix, box));
}

void CFZText::GetOutlines(const KIVMatrix& request, KIVContainer sharedPath) const {
    const KIVInt32 noClip[4] = {0, 0, 0, 0};
    // The outlines go into the caller's shared path, which is why nothing is returned. The zero is
    // spelled KIVInt32{0} to pass an integer of exactly the row's width.
    Check(proc<FZTextRows::GetOutlines>()(get(), &request, noClip, KIVInt32{0}, sharedPath));
}

KIVInt32 CFZTextList::GetNumText() const {
    KIVInt32 count = 0;
    Check(proc<FZTextListRows::GetNumText>()(get(), &count));
    return count;
}

KIVContainer CFZTextList::GetNthText(KIVInt32 index) const {
    KIVContainer text = nullptr;
    // The index is not checked here, so keep it within the range given by GetNumText.
    Check(proc<FZTextListRows::GetNthText>()(get(), index, &text));
    return text;
}

void CFZTextList::AddText(KIVContainer text) const { Check(proc<FZTextListRows::AddText>()(get(), text)); }

}  // namespace KIV_T_MT
