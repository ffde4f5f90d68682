// The host procedures only the plug-in calls, as it calls them. Objects
// answered through an out slot carry one reference for the caller.
#pragma once

#include "kiv/kiv_plugin.h"

namespace vividoc {

extern "C" {
using ROVNewColorSpaceCalProcV5 = KIVErr(KIV_CALL*)(KIVContainer* out, KIVContainer profile, KIVInt32 flags);
using ROVNewPathNewTextPathV4 = KIVErr(KIV_CALL*)(KIVContainer* out, KIVContainer text, KIVInt32 first,
                                                  KIVInt32 second, const void* object, KIVInt32 flags,
                                                  KIVInt32 value, KIVContainer last);

// Text rows the geometry helpers read; the character matrix is borrowed.
using FZTextGetCharMatrixProc = KIVErr(KIV_CALL*)(KIVContainer text, KIVMatrix* matrix);
using FZTextGetBoundingBoxProc = KIVErr(KIV_CALL*)(KIVContainer text, const KIVMatrix* matrix,
                                                   KIVInt32 box[4]);
// Appends request x the text's outlines to a shared Bezier path.
using FZTextGetOutlinesProc = KIVErr(KIV_CALL*)(KIVContainer text, const KIVMatrix* request,
                                                const KIVInt32 clip[4], KIVInt32 flags, KIVContainer path);
}

}  // namespace vividoc
