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
// Font technology: 2 TrueType, 4 composite (its glyph ids carry the component
// index in their high 16 bits).
enum { kFZTechnologyTrueType = 2, kFZTechnologyComposite = 4 };
typedef KIVErr(KIV_CALL* FZFontDictGetFontTechnologyProc)(KIVContainer font, KIVInt32* technology);
// At unit size (one em): ascent above the baseline, descent below it, both
// positive, and the line gap.
typedef KIVErr(KIV_CALL* FZFontDictGetHorizontalMetricsProc)(KIVContainer font, float* ascent, float* descent,
                                                             float* leading);
// The ideographic em box at unit size, y up: {x0, y0, x1, y1}.
typedef KIVErr(KIV_CALL* FZFontDictGetIdeoEmBBoxProc)(KIVContainer font, float box[4]);
// Composite fonts: 0 components for any other font; the n-th component's
// matrix (unit em of the component into unit em of the composite).
typedef KIVErr(KIV_CALL* FZFontDictGetNumATCComponentsProc)(KIVContainer font, KIVInt32* count);
typedef KIVErr(KIV_CALL* FZFontDictGetNthATCMatrixProc)(KIVContainer font, KIVInt32 index, KIVMatrix* matrix);
// The composite-font mapping table in two passes: with a null buffer *size
// becomes the table's size; with a buffer at most *size bytes are copied and
// *size becomes the number copied. Head 00 01 00 00, the big-endian 32-bit
// component count, 4 zero bytes, then 8 bytes per component whose big-endian
// 16-bit values at 0 and 4 are 1 when its glyphs are centred horizontally,
// vertically. Other fonts: size 0.
typedef KIVErr(KIV_CALL* FZFontDictGetATCCFMAProc)(KIVContainer font, void* buffer, KIVUInt32* size);
// The font's descriptor flags; 2 for a font the document describes no further.
typedef KIVErr(KIV_CALL* FZFontDictGetFontDescProc)(KIVContainer font, KIVInt32* flags);
// The composite font's component metrics table in two passes, as GetATCCFMA:
// head 00 01 00 01, then 8 bytes per component whose last byte is 1 when the
// component's matrix scales its glyphs. Other fonts: size 0.
typedef KIVErr(KIV_CALL* FZFontDictGetATCRLBLProc)(KIVContainer font, void* buffer, KIVUInt32* size);
// The n-th component's baseline shift in units of the em, 0 unless the
// document gives one; "out of range" past the last component.
typedef KIVErr(KIV_CALL* FZFontDictGetATCBaselineShiftProc)(KIVContainer font, KIVInt32 index, float* shift);
// A composite font's glyph id split into its component and the component's
// glyph; any other font answers component 0 and the id itself. A component
// index beyond the components is "out of range".
typedef KIVErr(KIV_CALL* FZFontDictGetComponentIndexAndGlyphIDProc)(KIVContainer font, KIVUInt32 glyph,
                                                                   KIVInt32* component,
                                                                   KIVUInt32* componentGlyph);

// "FZEncodingInterface" and "FZCMapInterface"
typedef KIVErr(KIV_CALL* FZEncodingGetCMapProc)(KIVContainer encoding, KIVContainer* cmap);
typedef KIVErr(KIV_CALL* FZCMapGetNameProc)(KIVContainer cmap, KIVAtom* name);

// "FZFontInstanceInterface"
typedef KIVErr(KIV_CALL* FZFontInstanceNewFontInstanceProcV3)(KIVContainer* out, KIVContainer font,
                                                              const KIVMatrix* matrix);
// The glyph's advance at unit size through the instance's matrix (null at
// creation: the identity).
typedef KIVErr(KIV_CALL* FZFontInstanceGetWidthProc)(KIVContainer instance, KIVUInt32 glyph, float* ax,
                                                     float* ay);

// "FZTranslatorInterface": between an encoding and a font's glyphs. The
// translator holds both. TranslateGlyphID answers the code units (UTF-16
// big-endian for encoding 13) of the smallest code point whose cmap entry is
// the glyph: at most capacity bytes, *length the bytes written, 0 when no code
// point maps to it.
typedef KIVErr(KIV_CALL* FZTranslatorNewTranslatorProc)(KIVContainer* out, KIVContainer encoding,
                                                        KIVContainer font);
typedef KIVErr(KIV_CALL* FZTranslatorGetEncodingProc)(KIVContainer translator, KIVContainer* encoding);
typedef KIVErr(KIV_CALL* FZTranslatorGetFontProc)(KIVContainer translator, KIVContainer* font);
// The glyph of the first character of the bytes, and how many bytes it took
// (0 with glyph 0 when nothing maps).
typedef KIVErr(KIV_CALL* FZTranslatorTranslateEncodingProc)(KIVContainer translator, const KIVUInt8* bytes,
                                                            KIVInt32 count, KIVUInt32* glyph, KIVInt32* used);
typedef KIVErr(KIV_CALL* FZTranslatorTranslateGlyphIDProc)(KIVContainer translator, KIVUInt32 glyph,
                                                           KIVUInt8* bytes, KIVInt32 capacity,
                                                           KIVInt32* length);

// Text method table; everything answered is borrowed. GetGlyphs answers the
// glyph records, the UTF-16 with its byte order (2: the host's, little-endian
// here; anything else: big-endian) and the boundary buffer: 32-bit integers in
// the host's order, for every glyph in turn its count n, then n byte offsets
// into the UTF-16 of the code units that produced it. Both buffers may be null.
typedef KIVErr(KIV_CALL* FZTextGetFont)(KIVContainer text, KIVContainer* font);
typedef KIVErr(KIV_CALL* FZTextGetEncoding)(KIVContainer text, KIVContainer* encoding);
typedef KIVErr(KIV_CALL* FZTextGetGlyphsV2)(KIVContainer text, KIVSharedBuff* glyphs, KIVSharedBuff* utf16,
                                            KIVInt32* byteOrder, KIVSharedBuff* boundaries);
typedef KIVErr(KIV_CALL* FZTextHasVertGlyphs)(KIVContainer text, KIVInt32* vertical);
typedef KIVErr(KIV_CALL* FZTextGetCharMatrix)(KIVContainer text, KIVMatrix* matrix);
// The design vector the text was made with (borrowed; null and 0 without one).
typedef KIVErr(KIV_CALL* FZTextGetDesignVector)(KIVContainer text, const float** vector, KIVInt32* count);
typedef KIVErr(KIV_CALL* FZTextGetWritingDirection)(KIVContainer text, KIVInt32* direction);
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

// "FZEncodingInterface": 13 is Unicode, UTF-16 big-endian; its character map
// is named "UniKIV-UTF16-H".
enum { kFZEncodingUnicode = 13 };
typedef KIVErr(KIV_CALL* FZEncodingNewFromPreDefEncodingProc)(KIVContainer* out, KIVInt32 encoding);

#ifdef __cplusplus
}
#endif
