// The font engine FZ: text lists, one typedef per procedure a caller uses,
// named as its full procedure name.
#pragma once

#include "kiv/kiv_types.h"

#ifdef __cplusplus
extern "C" {
#endif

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
