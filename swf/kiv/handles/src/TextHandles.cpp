#include "kivhandles/TextHandles.h"

#include "kiv/kiv_fz.h"

namespace KIV_T_MT {

KIVContainer CFZText::GetFont() const { return ask<FZTextGetFont, KIVContainer>(FZTextRows::GetFont); }

KIVContainer CFZText::GetEncoding() const {
    return ask<FZTextGetEncoding, KIVContainer>(FZTextRows::GetEncoding);
}

CFZText::Glyphs CFZText::GetGlyphs() const {
    KIVSharedBuff buffers[3] = {};
    Glyphs glyphs;
    call<FZTextGetGlyphsV2>(FZTextRows::GetGlyphs, &buffers[0], &buffers[1], &glyphs.byteOrder, &buffers[2]);
    glyphs.glyphs = KIVSharedBufferRef(buffers[0]);
    glyphs.utf16 = KIVSharedBufferRef(buffers[1]);
    glyphs.boundaries = KIVSharedBufferRef(buffers[2]);
    return glyphs;
}

bool CFZText::HasVertGlyphs() const {
    return ask<FZTextHasVertGlyphs, KIVInt32>(FZTextRows::HasVertGlyphs) != 0;
}

KIVMatrix CFZText::GetCharMatrix() const {
    KIVMatrix matrix{1, 0, 0, 1, 0, 0};
    call<FZTextGetCharMatrix>(FZTextRows::GetCharMatrix, &matrix);
    return matrix;
}

CFZText::DesignVector CFZText::GetDesignVector() const {
    DesignVector vector;
    call<FZTextGetDesignVector>(FZTextRows::GetDesignVector, &vector.values, &vector.count);
    return vector;
}

KIVInt32 CFZText::GetWritingDirection() const {
    return ask<FZTextGetWritingDirection, KIVInt32>(FZTextRows::GetWritingDirection);
}

void CFZText::GetBoundingBox(const KIVMatrix* matrix, KIVInt32 box[4]) const {
    call<FZTextGetBoundingBox>(FZTextRows::GetBoundingBox, matrix, box);
}

void CFZText::GetOutlines(const KIVMatrix& request, KIVContainer sharedPath) const {
    const KIVInt32 noClip[4] = {0, 0, 0, 0};
    call<FZTextGetOutlines>(FZTextRows::GetOutlines, &request, noClip, KIVInt32{0}, sharedPath);
}

KIVInt32 CFZTextList::GetNumText() const {
    return ask<FZTextListGetNumTextProc, KIVInt32>(FZTextListRows::GetNumText);
}

KIVContainer CFZTextList::GetNthText(KIVInt32 index) const {
    KIVContainer text = nullptr;
    call<FZTextListGetNthTextProc>(FZTextListRows::GetNthText, index, &text);
    return text;
}

void CFZTextList::AddText(KIVContainer text) const {
    call<FZTextListAddTextProc>(FZTextListRows::AddText, text);
}

}  // namespace KIV_T_MT
