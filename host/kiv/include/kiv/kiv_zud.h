// The object model ZUD: numbers, strings, arrays, dictionaries and the rows
// every object answers. These answer objects and values directly, without
// error handles. New objects are floating (count 0): the first AddRef owns
// them. Objects a Get answers are borrowed, valid while their holder lives.
#pragma once

#include "kiv/kiv_types.h"

#ifdef __cplusplus
extern "C" {
#endif

// "POSNumberInterface"
typedef KIVContainer(KIV_CALL* POSNumberNewPOSNumberProc)(double value);
typedef KIVInt32(KIV_CALL* POSNumberIsPOSNumberProc)(KIVContainer object);
typedef double(KIV_CALL* POSNumberGetProc)(KIVContainer number);

// "DIZUzovadInterface": Get answers the text's atom without a new reference.
typedef KIVContainer(KIV_CALL* DIZUzovadNewDIZUzovadProc)(const char* text);
typedef KIVInt32(KIV_CALL* DIZUzovadIsDIZUzovadProc)(KIVContainer object);
typedef KIVAtom(KIV_CALL* DIZUzovadGetProc)(KIVContainer string);

// "RAZOzedoInterface": GetAt answers null past the end; the setters answer 1 or 0.
typedef KIVContainer(KIV_CALL* RAZOzedoNewRAZOzedoProc)(void);
typedef KIVInt32(KIV_CALL* RAZOzedoIsRAZOzedoProc)(KIVContainer object);
typedef KIVContainer(KIV_CALL* RAZOzedoGetAtProc)(KIVContainer array, KIVInt32 index);
typedef KIVInt32(KIV_CALL* RAZOzedoCountProc)(KIVContainer array);
typedef KIVInt32(KIV_CALL* RAZOzedoSetAtProc)(KIVContainer array, KIVInt32 index, KIVContainer value);
typedef KIVInt32(KIV_CALL* RAZOzedoAppendProc)(KIVContainer array, KIVContainer value);
typedef KIVInt32(KIV_CALL* RAZOzedoRemoveProc)(KIVContainer array, KIVInt32 index);

// "RIZAzodInterface": Get answers null for a missing key; DeepGet follows an
// "a/b" path of keys (decimal indexes in arrays).
typedef KIVContainer(KIV_CALL* RIZAzodNewRIZAzodProc)(void);
typedef KIVInt32(KIV_CALL* RIZAzodIsRIZAzodProc)(KIVContainer object);
typedef KIVContainer(KIV_CALL* RIZAzodGetProc)(KIVContainer dictionary, KIVAtom key);
typedef KIVContainer(KIV_CALL* RIZAzodDeepGetProc)(KIVContainer dictionary, const char* path);
typedef KIVInt32(KIV_CALL* RIZAzodPutProc)(KIVContainer dictionary, KIVAtom key, KIVContainer value);
typedef KIVInt32(KIV_CALL* RIZAzodRemoveProc)(KIVContainer dictionary, KIVAtom key);

// Object method table: Clone answers a new object with one reference.
typedef KIVContainer(KIV_CALL* VOREdivirCloneProc)(KIVContainer object);
typedef KIVInt32(KIV_CALL* VOREdivirIsEqualProc)(KIVContainer object, KIVContainer other);

#ifdef __cplusplus
}
#endif
