// The graphics-state rows of the host's own ports ("ROVGStatePortInterface"),
// with the argument lists and answer shapes the system's ports use: queries
// answer the current state, objects borrowed; the transparency-group row,
// which nothing here keeps, answers neutral values. A recording port logs
// each call.
#include "HostPort.h"
#include "core/Containers.h"
#include "core/Errors.h"
#include "core/ListedRows.h"
#include "core/ROVPortLists.h"
#include "core/Registry.h"
#include "kiv/inspect/CallLogText.h"

#include <string>

namespace kivhost {
namespace {

// The port behind the container, its call logged on a recording port.
HostPort* port(KIVContainer container, const char* procedure, const std::string& line) {
    // The caller builds the line before the lookup, so its text is made even when the port does
    // not record. A failed lookup logs nothing here and comes back as null, which callers must
    // test before they use the port.
    HostPort* found = hostPortOf(container, procedure);
    if (found && found->records()) found->record(line);
    return found;
}

// The kind of port is not looked at: whatever port hostPortOf finds answers 1. Asking is itself a
// call, so a recording port gets a line for it.
KIVInt32 KIV_CALL isGStatePort(KIVContainer container) {
    return port(container, "ROVGStatePortIsGStatePortProc", "IsGStatePort") ? 1 : 0;
}

// Without a port, or without a place to write to, nothing is written and the caller's matrix keeps
// its old value.
void KIV_CALL getMatrix(KIVContainer container, KIVMatrix* matrix) {
    HostPort* found = port(container, "ROVGStatePortGetMatrixProc", "GetMatrix");
    if (found && matrix) *matrix = found->state().matrix;
}

// One matrix per thread, so two threads asking at once never write one matrix together.
const KIVMatrix* KIV_CALL getKSMMatrix(KIVContainer container) {
    thread_local KIVMatrix shared{1, 0, 0, 1, 0, 0};
    HostPort* found = port(container, "ROVGStatePortGetKSMMatrixProc", "GetKSMMatrix");
    if (found == nullptr) return nullptr;
    // The pointer stays valid after the return, but the next successful call on the same thread
    // overwrites the matrix behind it, also when it asks about another port. A caller that needs
    // two matrices at once has to copy the first.
    shared = found->state().matrix;
    return &shared;
}

// The dash is answered only when its phase, count and lengths are all asked for.
void KIV_CALL getStrokeParams(KIVContainer container, void* widthOut, void* dashPhaseOut, void* dashCountOut,
                              void* dashOut, void* capOut, void* joinOut, void* miterLimitOut,
                              KIVUInt8* flag) {
    HostPort* found = port(container, "ROVGStatePortGetStrokeParamsProc", "GetStrokeParams");
    // Written before the early return, so a 0 tells the caller that the other places were left
    // untouched.
    if (flag) *flag = found ? 1 : 0;
    if (found == nullptr) return;
    const PortState& s = found->state();
    if (widthOut) *static_cast<float*>(widthOut) = s.lineWidth;
    // The lengths cannot be read without their count. The pointer leads into the port's own state,
    // so it is good only until that state changes; with no dash the count is 0 and the pointer
    // must not be read.
    if (dashPhaseOut && dashCountOut && dashOut) {
        *static_cast<float*>(dashPhaseOut) = s.dashPhase;
        *static_cast<KIVInt32*>(dashCountOut) = static_cast<KIVInt32>(s.dash.size());
        *static_cast<const float**>(dashOut) = s.dash.data();
    }
    if (capOut) *static_cast<KIVInt32*>(capOut) = s.lineCap;
    if (joinOut) *static_cast<KIVInt32*>(joinOut) = s.lineJoin;
    if (miterLimitOut) *static_cast<float*>(miterLimitOut) = s.miterLimit;
}

KIVInt32 KIV_CALL currentGStateLevel(KIVContainer container) {
    HostPort* found = port(container, "ROVGStatePortCurrentGStateLevelProc", "CurrentGStateLevel");
    // A port starts with one state, so a fresh one answers 1 and a gsave makes it 2. That leaves 0
    // to mean that no port was found.
    return found ? found->level() : 0;
}

void KIV_CALL getTransparencyGroupInfo(KIVContainer container, KIVInt32, KIVInt32* isolated,
                                       KIVInt32* knockout) {
    // Looked up for the call log alone: the zeros below are answered whether or not a port is
    // found.
    port(container, "ROVGStatePortGetTransparencyGroupInfoProc", "GetTransparencyGroupInfo");
    if (isolated) *isolated = 0;
    if (knockout) *knockout = 0;
}

// The error the port holds, with a reference for the caller; else null after answer(port).
template <typename Answer>
KIVErr heldErrorOr(KIVContainer container, const char* procedure, const char* name, Answer answer) {
    HostPort* found = port(container, procedure, name);
    if (found == nullptr) return hostError(HostErrorCode::InvalidContainer, procedure);
    // A held error goes before the answer, so a port that has failed reports the failure here and
    // the caller's out values stay as they were.
    if (found->holdsError()) return found->error();
    answer(*found);
    return nullptr;
}

KIVErr KIV_CALL getAlpha(KIVContainer container, float* alpha, KIVInt32* flag) {
    // Capturing the out pointers by reference is sound because heldErrorOr runs the lambda before
    // it returns and does not keep it.
    return heldErrorOr(container, "ROVGStatePortGetAlphaProc", "GetAlpha", [&](HostPort& p) {
        if (alpha) *alpha = p.state().constantAlpha;
        if (flag) *flag = 0;
    });
}

KIVErr KIV_CALL getBlendingMode(KIVContainer container, KIVInt32* mode) {
    return heldErrorOr(container, "ROVGStatePortGetBlendingModeProc", "GetBlendingMode",
                       [&](HostPort& found) {
                           if (mode) *mode = found.state().blendingMode;
                       });
}

KIVErr KIV_CALL getOverPrint(KIVContainer container, KIVInt32* overPrint) {
    return heldErrorOr(container, "ROVGStatePortGetOverPrintProc", "GetOverPrint", [&](HostPort& found) {
        if (overPrint) *overPrint = found.state().overPrint ? 1 : 0;
    });
}

// The flag tells whether the value was ever set on the port.
KIVInt32 answerSetting(KIVInt32 value, bool set, KIVInt32* flag, KIVInt32* out) {
    // The flag separates a default from a value that happens to equal it. A fresh port answers
    // render intent 0 with flag 0; after setRenderIntent(0) the value is still 0 but the flag is
    // 1.
    if (flag) *flag = set ? 1 : 0;
    if (out) *out = value;
    return 0;
}

KIVInt32 KIV_CALL getRenderIntent(KIVContainer container, KIVInt32* flag, KIVInt32* intent) {
    HostPort* found = port(container, "ROVPortGetRenderIntentProc", "GetRenderIntent");
    // A missing port answers like a setting that was never made: value 0, flag 0.
    if (found == nullptr) return answerSetting(0, false, flag, intent);
    return answerSetting(found->state().renderIntent, found->state().renderIntentSet, flag, intent);
}

KIVInt32 KIV_CALL getOverPrintMode(KIVContainer container, KIVInt32* flag, KIVInt32* mode) {
    HostPort* found = port(container, "ROVPortGetOverPrintModeProc", "GetOverPrintMode");
    if (found == nullptr) return answerSetting(0, false, flag, mode);
    return answerSetting(found->state().overPrintMode, found->state().overPrintModeSet, flag, mode);
}

void KIV_CALL setMatrix(KIVContainer container, const KIVMatrix* matrix) {
    HostPort* found =
        port(container, "ROVGStatePortSetMatrixProc", "SetMatrix " + kivhost_log::matrixText(matrix));
    // The matrix is replaced, not concatenated, and null resets it to the identity. Path points,
    // clips and paints already in the state were mapped to device space when they were added, so
    // they do not move.
    if (found) found->state().matrix = matrix ? *matrix : KIVMatrix{1, 0, 0, 1, 0, 0};
}

// The paint is borrowed: it lives while the port keeps it; the matrix is the one it was set with.
KIVInt32 answerServer(const PortPaint& slot, KIVContainer* server, KIVMatrix* matrix, KIVInt32* flag) {
    if (server) *server = slot.paint.get();
    // This is the matrix the caller gave, not the one mapped on to device space, so setting the
    // paint again with it does not apply the port's matrix twice.
    if (matrix) *matrix = slot.given;
    if (flag) *flag = slot.flags;
    return 0;
}

KIVInt32 KIV_CALL getColorServer(KIVContainer container, KIVContainer* server, KIVMatrix* matrix,
                                 KIVInt32* flag) {
    // Cleared before the lookup, so a missing port leaves a null server rather than a stale
    // pointer. The matrix and the flag are not touched in that case.
    if (server) *server = nullptr;
    HostPort* found = port(container, "ROVGStatePortGetColorServerProcV3", "GetColorServer");
    return found ? answerServer(found->state().color, server, matrix, flag) : 0;
}

KIVInt32 KIV_CALL getAlphaServer(KIVContainer container, KIVContainer* server, KIVMatrix* matrix,
                                 KIVInt32* flag) {
    if (server) *server = nullptr;
    HostPort* found = port(container, "ROVGStatePortGetAlphaServerProcV3", "GetAlphaServer");
    return found ? answerServer(found->state().alpha, server, matrix, flag) : 0;
}

// The current path in device space, segment by segment; a callback that
// answers false stops the walk.
KIVInt32 KIV_CALL iteratePathSegs(KIVContainer container, ROVPathSegMoveToProc moveTo,
                                  ROVPathSegLineToProc lineTo, ROVPathSegCurveToProc curveTo,
                                  ROVPathSegClosePathProc closePath, void* data) {
    HostPort* found = port(container, "ROVGStatePortIteratePathSegsProc", "IteratePathSegs");
    if (found == nullptr) return 0;
    // Walked on a copy, because a callback may draw into the same port and change or reallocate
    // the path under the loop.
    const PathData path = found->state().path;
    const std::vector<float>& p = path.points;
    for (size_t i = 0; i < path.ops.size(); ++i) {
        bool go = true;
        // Each op owns one point, a close included, so op i has its point at 2i and 2i + 1. A
        // callback that is null counts as one that answered true.
        switch (path.ops[i]) {
        case kROVPathMove: go = moveTo == nullptr || moveTo(data, p[2 * i], p[2 * i + 1]); break;
        case kROVPathLine: go = lineTo == nullptr || lineTo(data, p[2 * i], p[2 * i + 1]); break;
        case kROVPathCurve:
            // A curve takes three ops in a row, so one cut short at the end of the path stops the
            // walk before points past the end are read.
            if (i + 2 >= path.ops.size()) return 0;
            go = curveTo == nullptr || curveTo(data, p[2 * i], p[2 * i + 1], p[2 * i + 2], p[2 * i + 3],
                                               p[2 * i + 4], p[2 * i + 5]);
            // Skips the other two ops of the curve. For move, curve, close the ops are 0, 1 to 3
            // and 4: the curve at 1 reads p[2] to p[7], i becomes 3, and the loop's own step
            // reaches the close at 4.
            i += 2;
            break;
        case kROVPathClose: go = closePath == nullptr || closePath(data); break;
        default: break;
        }
        if (!go) return 0;
    }
    // An empty path also ends here and answers 1; 0 means no port, a callback that stopped the
    // walk, or an incomplete curve.
    return 1;
}

// No port is looked up, so this call leaves no line in a call log.
KIVInt32 KIV_CALL psPassThrough() { return 0; }

// The three numbers are dropped: neither the state nor the log line carries them.
void KIV_CALL addComment(KIVContainer container, KIVInt32, KIVInt32, KIVInt32) {
    port(container, "ROVGStatePortAddCommentProc", "AddComment");
}

}  // namespace

// Rows that look up a port pass the procedure name listed here to the lookup as well, so a name
// changed in one place must be changed in the other. Two of the names begin with ROVPort rather
// than ROVGStatePort.
void registerGStatePortInterface() {
    registerHostInterface<ROVGStatePortList>(
        "ROVGStatePortInterface",
        {
            {"IsGStatePort", "ROVGStatePortIsGStatePortProc", &isGStatePort},
            {"GetMatrix", "ROVGStatePortGetMatrixProc", &getMatrix},
            {"GetKSMMatrix", "ROVGStatePortGetKSMMatrixProc", &getKSMMatrix},
            {"GetStrokeParams", "ROVGStatePortGetStrokeParamsProc", &getStrokeParams},
            {"GetRenderIntent", "ROVPortGetRenderIntentProc", &getRenderIntent},
            {"GetOverPrintMode", "ROVPortGetOverPrintModeProc", &getOverPrintMode},
            {"CurrentGStateLevel", "ROVGStatePortCurrentGStateLevelProc", &currentGStateLevel},
            {"GetTransparencyGroupInfo", "ROVGStatePortGetTransparencyGroupInfoProc",
             &getTransparencyGroupInfo},
            {"GetAlpha", "ROVGStatePortGetAlphaProc", &getAlpha},
            {"GetBlendingMode", "ROVGStatePortGetBlendingModeProc", &getBlendingMode},
            {"GetOverPrint", "ROVGStatePortGetOverPrintProc", &getOverPrint},
            {"IteratePathSegs", "ROVGStatePortIteratePathSegsProc", &iteratePathSegs},
            {"SetMatrix", "ROVGStatePortSetMatrixProc", &setMatrix},
            {"GetColorServer", "ROVGStatePortGetColorServerProcV3", &getColorServer},
            {"GetAlphaServer", "ROVGStatePortGetAlphaServerProcV3", &getAlphaServer},
            {"PSPassThrough", "ROVGStatePortPSPassThroughProcV2", &psPassThrough},
            {"AddComment", "ROVGStatePortAddCommentProc", &addComment},
        });
}

}  // namespace kivhost
