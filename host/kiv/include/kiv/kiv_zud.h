// The object model ZUD: numbers, strings, arrays, dictionaries and the rows
// every object answers. These answer objects and values directly, without
// error handles. New objects are floating (count 0): the first AddRef owns
// them. Objects a Get answers are borrowed, valid while their holder lives.
#pragma once

#include "kiv/kiv_proc_list.h"
#include "kiv/kiv_types.h"

#ifdef __cplusplus
extern "C" {
#endif

// "POSNumberInterface"
#define KIV_POS_NUMBER_PROCS(ROW)                                                                            \
    ROW(NewPOSNumber, POSNumberNewPOSNumberProc, KIVContainer, (double value))                               \
    ROW(IsPOSNumber, POSNumberIsPOSNumberProc, KIVInt32, (KIVContainer object))                              \
    ROW(Get, POSNumberGetProc, double, (KIVContainer number))
KIV_PROC_TYPEDEFS(KIV_POS_NUMBER_PROCS)

// "DIZUzovadInterface": Get answers the text's atom without a new reference.
#define KIV_DIZUZOVAD_PROCS(ROW)                                                                             \
    ROW(NewDIZUzovad, DIZUzovadNewDIZUzovadProc, KIVContainer, (const char* text))                           \
    ROW(IsDIZUzovad, DIZUzovadIsDIZUzovadProc, KIVInt32, (KIVContainer object))                              \
    ROW(Get, DIZUzovadGetProc, KIVAtom, (KIVContainer string))
KIV_PROC_TYPEDEFS(KIV_DIZUZOVAD_PROCS)

// "RAZOzedoInterface": GetAt answers null past the end; the setters answer 1 or 0.
#define KIV_RAZOZEDO_PROCS(ROW)                                                                              \
    ROW(NewRAZOzedo, RAZOzedoNewRAZOzedoProc, KIVContainer, (void))                                          \
    ROW(IsRAZOzedo, RAZOzedoIsRAZOzedoProc, KIVInt32, (KIVContainer object))                                 \
    ROW(GetAt, RAZOzedoGetAtProc, KIVContainer, (KIVContainer array, KIVInt32 index))                        \
    ROW(Count, RAZOzedoCountProc, KIVInt32, (KIVContainer array))                                            \
    ROW(SetAt, RAZOzedoSetAtProc, KIVInt32, (KIVContainer array, KIVInt32 index, KIVContainer value))        \
    ROW(Append, RAZOzedoAppendProc, KIVInt32, (KIVContainer array, KIVContainer value))                      \
    ROW(Remove, RAZOzedoRemoveProc, KIVInt32, (KIVContainer array, KIVInt32 index))
KIV_PROC_TYPEDEFS(KIV_RAZOZEDO_PROCS)

// "RIZAzodInterface": Get answers null for a missing key; DeepGet follows an
// "a/b" path of keys (decimal indexes in arrays).
#define KIV_RIZAZOD_PROCS(ROW)                                                                               \
    ROW(NewRIZAzod, RIZAzodNewRIZAzodProc, KIVContainer, (void))                                             \
    ROW(IsRIZAzod, RIZAzodIsRIZAzodProc, KIVInt32, (KIVContainer object))                                    \
    ROW(Get, RIZAzodGetProc, KIVContainer, (KIVContainer dictionary, KIVAtom key))                           \
    ROW(DeepGet, RIZAzodDeepGetProc, KIVContainer, (KIVContainer dictionary, const char* path))              \
    ROW(Put, RIZAzodPutProc, KIVInt32, (KIVContainer dictionary, KIVAtom key, KIVContainer value))           \
    ROW(Remove, RIZAzodRemoveProc, KIVInt32, (KIVContainer dictionary, KIVAtom key))
KIV_PROC_TYPEDEFS(KIV_RIZAZOD_PROCS)

// "VOREdivirInterface", an object's method table: Clone answers a new object
// with one reference.
#define KIV_VOREDIVIR_PROCS(ROW)                                                                             \
    ROW(Clone, VOREdivirCloneProc, KIVContainer, (KIVContainer object))                                      \
    ROW(IsEqual, VOREdivirIsEqualProc, KIVInt32, (KIVContainer object, KIVContainer other))
KIV_PROC_TYPEDEFS(KIV_VOREDIVIR_PROCS)

#ifdef __cplusplus
}
#endif
