// Handles of font-engine texts and text lists, bound per implementation.
#pragma once

#include "kivhandles/KIVSharedBufferRef.h"

namespace KIV_T_MT {

class CFZText : public MethodHandle<FZTextRows> {
public:
    using MethodHandle::MethodHandle;

    struct Glyphs {
        KIVSharedBufferRef glyphs;
        KIVSharedBufferRef utf16;
        KIVInt32 byteOrder = 0;
        KIVSharedBufferRef boundaries;
    };
    // The font and encoding containers, borrowed from the text.
    KIVContainer GetFont() const;
    KIVContainer GetEncoding() const;
    Glyphs GetGlyphs() const;
    bool HasVertGlyphs() const;
    KIVMatrix GetCharMatrix() const;
    struct DesignVector {
        const float* values = nullptr;  // borrowed from the text
        KIVInt32 count = 0;
    };
    DesignVector GetDesignVector() const;
    KIVInt32 GetWritingDirection() const;
    // Ink bounds under the matrix, rounded outwards: {left, top, right, bottom}.
    void GetBoundingBox(const KIVMatrix* matrix, KIVInt32 box[4]) const;
    // Appends the request times every glyph's outline to the shared path.
    void GetOutlines(const KIVMatrix& request, KIVContainer sharedPath) const;
};

class CFZTextList : public MethodHandle<FZTextListRows> {
public:
    using MethodHandle::MethodHandle;

    KIVInt32 GetNumText() const;
    // The list's text, borrowed: valid while the list holds it.
    KIVContainer GetNthText(KIVInt32 index) const;
    void AddText(KIVContainer text) const;
};

}  // namespace KIV_T_MT
