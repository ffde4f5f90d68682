// The font engine FZ: base references, fonts, encodings, character maps,
// font instances, texts and text lists, one typedef per procedure a caller uses,
// named as its full procedure name.
#pragma once

#include "kiv/kiv_types.h"

#ifdef __cplusplus
extern "C" {
#endif

// "FZBaseInterface": references of font-engine objects.
typedef void(KIV_CALL* FZBaseAddRefProc)(KIVContainer object);
typedef void(KIV_CALL* FZBaseReleaseProc)(KIVContainer object);

// "FZFontDictInterface"
typedef KIVErr(KIV_CALL* FZFontDictGetUnitsPerEmProc)(KIVContainer font, KIVInt32* units);
// Names come with a new atom reference, components borrowed.
typedef KIVErr(KIV_CALL* FZFontDictGetFontNameProc)(KIVContainer font, KIVAtom* name);
// bit 0 italic, bit 1 bold
typedef KIVErr(KIV_CALL* FZFontDictGetStyleProc)(KIVContainer font, KIVInt32* style);
typedef KIVErr(KIV_CALL* FZFontDictGetNthATCComponentProc)(KIVContainer font, KIVInt32 index,
                                                           KIVContainer* component);
typedef KIVErr(KIV_CALL* FZFontDictGetNthATCEncodingProc)(KIVContainer font, KIVInt32 index,
                                                          KIVContainer* encoding);

// "FZEncodingInterface" and "FZCMapInterface"
typedef KIVErr(KIV_CALL* FZEncodingGetCMapProc)(KIVContainer encoding, KIVContainer* cmap);
typedef KIVErr(KIV_CALL* FZCMapGetNameProc)(KIVContainer cmap, KIVAtom* name);

// "FZFontInstanceInterface"
typedef KIVErr(KIV_CALL* FZFontInstanceNewFontInstanceProcV3)(KIVContainer* out, KIVContainer font,
                                                              const KIVMatrix* matrix);

// Text method table; everything answered is borrowed. GetGlyphs answers the
// glyph records, the UTF-16 with its byte order (2: the host's) and the
// boundary buffer.
typedef KIVErr(KIV_CALL* FZTextGetFont)(KIVContainer text, KIVContainer* font);
typedef KIVErr(KIV_CALL* FZTextGetEncoding)(KIVContainer text, KIVContainer* encoding);
typedef KIVErr(KIV_CALL* FZTextGetGlyphsV2)(KIVContainer text, KIVSharedBuff* glyphs, KIVSharedBuff* utf16,
                                            KIVInt32* byteOrder, KIVSharedBuff* boundaries);
typedef KIVErr(KIV_CALL* FZTextHasVertGlyphs)(KIVContainer text, KIVInt32* vertical);
typedef KIVErr(KIV_CALL* FZTextGetCharMatrix)(KIVContainer text, KIVMatrix* matrix);
// Ink bounds under the matrix (null: identity), rounded outwards: {left, top, right, bottom}.
typedef KIVErr(KIV_CALL* FZTextGetBoundingBox)(KIVContainer text, const KIVMatrix* matrix, KIVInt32 box[4]);
// Appends request x every glyph's outline in user space to a shared Bezier
// path: the unit-em outline (y up) through the character matrix's linear part,
// plus the glyph's (x, y). The clip and flags are the host's.
typedef KIVErr(KIV_CALL* FZTextGetOutlines)(KIVContainer text, const KIVMatrix* request, const KIVInt32 clip[4],
                                            KIVInt32 flags, KIVContainer sharedPath);

// "FZNewTextListInterface"
typedef KIVErr(KIV_CALL* FZNewTextListProc)(KIVContainer text, KIVContainer* out);
typedef KIVErr(KIV_CALL* FZNewTextListEmptyProc)(KIVContainer* out);

// Text-list method table; GetNthText answers a borrowed text.
typedef KIVErr(KIV_CALL* FZTextListAddTextProc)(KIVContainer list, KIVContainer text);
typedef KIVErr(KIV_CALL* FZTextListGetNumTextProc)(KIVContainer list, KIVInt32* count);
typedef KIVErr(KIV_CALL* FZTextListGetNthTextProc)(KIVContainer list, KIVInt32 index, KIVContainer* text);

// "FZNewTextInterface": fifteen arguments, the out pointer last. Glyph records
// are 12 bytes {u32 id, float x, float y}; byteOrder 2 is the host's order.
typedef KIVErr(KIV_CALL* FZNewTextProcV3)(KIVContainer font, const KIVMatrix* charMatrix,
                                          KIVSharedBuff glyphs, KIVContainer encoding, KIVUInt8 vertical,
                                          const float* designVector, KIVInt32 writingDirection,
                                          KIVInt32 designVectorCount, KIVInt32 ninth, KIVInt32 tenth,
                                          KIVInt32 byteOrder, KIVSharedBuff utf16, KIVSharedBuff boundaries,
                                          KIVInt32 fourteenth, KIVContainer* out);

// "FZEncodingInterface": 13 is Unicode, UTF-16 big-endian.
typedef KIVErr(KIV_CALL* FZEncodingNewFromPreDefEncodingProc)(KIVContainer* out, KIVInt32 encoding);

#ifdef __cplusplus
}
#endif
