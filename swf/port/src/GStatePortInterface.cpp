// The procedures behind the graphics-state queries of a port. The state
// queries first hand back an error the port already holds, so a caller sees
// an earlier drawing failure at its next question.
#include "kivclient/rows/ROVPortRows.h"
#include "vantryport/PortInterfaces.h"
#include "vantryport/ProcedureFamilies.h"

namespace vantry {
namespace {

using kivclient::KIVProcRegistration;
using Errors = kivclient::ErrorProcs<KIV_T_MT::Policy>;

constexpr KIVMatrix kIdentity{1, 0, 0, 1, 0, 0};

// Asks Unwrap directly instead of using PortCall, since a handle without a port is one of the two
// regular answers here.
KIVInt32 KIV_CALL isGStatePort(KIVContainer handle) {
    return ReportingCall([&] { return ROVVantryKIVImpl::Unwrap(handle) ? KIVInt32{1} : KIVInt32{0}; });
}

void KIV_CALL getMatrix(KIVContainer handle, KIVMatrix* matrix) {
    PortCall(handle, [&](ROVVantryKIVImpl& port) {
        KIVMatrix local;
        // local is only a place the port may write to. The answer is the returned pointer, so the
        // copy reads through that and does not rely on local having been filled.
        const KIVMatrix* answer = port.GetMatrix(&local);
        if (matrix) *matrix = *answer;
    });
}

// One matrix per thread, so that two threads asking at once do not write one
// matrix together; every port of a thread answers the same address.
const KIVMatrix* KIV_CALL getKSMMatrix(KIVContainer handle) {
    // The next call on the same thread overwrites this matrix: after asking port A and then port
    // B, the pointer received for A shows B's matrix. A caller that needs both must copy the
    // first. Without a port the answer is null, not this address.
    thread_local KIVMatrix shared = kIdentity;
    return PortCall(handle, static_cast<const KIVMatrix*>(nullptr), [&](ROVVantryKIVImpl& port) {
        KIVMatrix local;
        const KIVMatrix* answer = port.GetMatrix(&local);
        if (answer != &shared) shared = *answer;
        return static_cast<const KIVMatrix*>(&shared);
    });
}

void KIV_CALL getStrokeParams(KIVContainer handle, void* width, void* dashPhase, void* dashCount,
                              void* dashArray, void* cap, void* join, void* miterLimit, KIVUInt8* flagOut) {
    // The seven untyped outputs go to the port as they came, null ones included. Only the flag
    // takes a detour through a bool, because the caller's variable is a KIVUInt8 that must receive
    // 0 or 1.
    PortCall(handle, [&](ROVVantryKIVImpl& port) {
        bool flag = false;
        port.GetStrokeParams({width, dashPhase, dashCount, dashArray, cap, join, miterLimit}, flag);
        if (flagOut) *flagOut = flag ? 1 : 0;
    });
}

KIVInt32 KIV_CALL currentGStateLevel(KIVContainer handle) {
    // 0 is also the answer when there is no port, so it does not tell the two cases apart.
    return PortCall(handle, 0, [](ROVVantryKIVImpl& port) { return port.CurrentGStateLevel(); });
}

void KIV_CALL getTransparencyGroupInfo(KIVContainer handle, KIVInt32 value, KIVInt32* first,
                                       KIVInt32* second) {
    PortCall(handle, [&](ROVVantryKIVImpl& port) {
        // The port fills bool references, which cannot bind to the caller's KIVInt32 variables;
        // the locals are widened to 0 or 1 afterwards.
        bool firstFlag = false, secondFlag = false;
        port.GetTransparencyGroupInfo(value, firstFlag, secondFlag);
        if (first) *first = firstFlag;
        if (second) *second = secondFlag;
    });
}

// The error the port holds, with a reference for the caller; else fill answers 0 after fill(port).
template <typename Fill>
KIVErr heldErrorOr(KIVContainer handle, Fill fill) {
    // A held error keeps fill from running, so the caller's outputs stay as they were: with an
    // error pending, getAlpha writes neither alpha nor flag. An empty KIVErr comes back both after
    // a successful fill and when there is no port, and in the second case the outputs are
    // untouched too.
    return PortCall(handle, KIVErr{}, [&](ROVVantryKIVImpl& port) {
        CKIVError held = port.GetKIVError();
        if (held.handle()) return Errors::addRef(held.handle());
        fill(port);
        return KIVErr{};
    });
}

KIVErr KIV_CALL getAlpha(KIVContainer handle, float* alpha, KIVInt32* flag) {
    return heldErrorOr(handle, [&](ROVVantryKIVImpl& port) {
        if (alpha) *alpha = port.GetAlpha();
        if (flag) *flag = port.GetAlphaFlag();
    });
}

KIVErr KIV_CALL getBlendingMode(KIVContainer handle, KIVInt32* mode) {
    return heldErrorOr(handle, [&](ROVVantryKIVImpl& port) {
        if (mode) *mode = port.GetBlendingMode();
    });
}

KIVErr KIV_CALL getOverPrint(KIVContainer handle, KIVInt32* overPrint) {
    return heldErrorOr(handle, [&](ROVVantryKIVImpl& port) {
        if (overPrint) *overPrint = port.GetOverPrint();
    });
}

KIVInt32 KIV_CALL strokePath(KIVContainer handle) {
    // The result is 0 whether or not a port was reached, so the caller learns nothing about
    // failure from it.
    PortCall(handle, [](ROVVantryKIVImpl& port) { port.GStateStrokePath(); });
    return 0;
}

KIVInt32 KIV_CALL simplifyPath(KIVContainer handle) {
    PortCall(handle, [](ROVVantryKIVImpl& port) { port.SimplifyPath(); });
    return 0;
}

// The port walks its path with callbacks of its own; these hand each segment
// on to the caller's, whose first false answer stops the walk: the segments
// after it are not handed on and the row answers 0.
struct CallerWalk {
    ROVPathSegMoveToProc moveTo;
    ROVPathSegLineToProc lineTo;
    ROVPathSegCurveToProc curveTo;
    ROVPathSegClosePathProc closePath;
    // The caller's own pointer, handed back as the first argument of each callback.
    void* data;
    // Set by the first callback that answers 0 and not cleared again during the walk;
    // iteratePathSegs reads it for its result.
    bool stopped = false;

    template <typename Callback, typename... Arguments>
    void hand(Callback callback, Arguments... arguments) {
        // The order of the tests matters: after a stop no callback runs, and a null callback skips
        // its kind of segment without stopping the walk.
        if (!stopped && callback != nullptr && callback(data, arguments...) == 0) stopped = true;
    }
};

KIVInt32 KIV_CALL walkMoveTo(const float* point, void* walk) {
    static_cast<CallerWalk*>(walk)->hand(static_cast<CallerWalk*>(walk)->moveTo, point[0], point[1]);
    // The port is always told to go on; stopping is done by hand alone. For move, line, line,
    // close with the first line callback answering 0, the port still visits the second line and
    // the close, but the caller sees neither.
    return 1;
}
KIVInt32 KIV_CALL walkLineTo(const float* point, void* walk) {
    static_cast<CallerWalk*>(walk)->hand(static_cast<CallerWalk*>(walk)->lineTo, point[0], point[1]);
    return 1;
}
KIVInt32 KIV_CALL walkCurveTo(const float* c1, const float* c2, const float* end, void* walk) {
    // The points are spread into six numbers: first control point, second control point, end
    // point.
    static_cast<CallerWalk*>(walk)->hand(static_cast<CallerWalk*>(walk)->curveTo, c1[0], c1[1], c2[0], c2[1],
                                         end[0], end[1]);
    return 1;
}
KIVInt32 KIV_CALL walkClosePath(void* walk) {
    static_cast<CallerWalk*>(walk)->hand(static_cast<CallerWalk*>(walk)->closePath);
    return 1;
}

// 1 once the whole path was handed on; 0 when a callback stopped it or there is no port.
KIVInt32 KIV_CALL iteratePathSegs(KIVContainer handle, ROVPathSegMoveToProc moveTo,
                                  ROVPathSegLineToProc lineTo, ROVPathSegCurveToProc curveTo,
                                  ROVPathSegClosePathProc closePath, void* data) {
    // Lives on this stack frame and is passed by address, so the port must finish walking before
    // IteratePathSegs returns; stopped is read right after that.
    CallerWalk walk{moveTo, lineTo, curveTo, closePath, data};
    return PortCall(handle, KIVInt32{0}, [&](ROVVantryKIVImpl& port) {
        port.IteratePathSegs({walkMoveTo, walkLineTo, walkCurveTo, walkClosePath}, &walk);
        return walk.stopped ? KIVInt32{0} : KIVInt32{1};
    });
}

void KIV_CALL setMatrix(KIVContainer handle, const KIVMatrix* matrix) {
    // A null matrix resets the port to identity instead of leaving its matrix alone.
    PortCall(handle, [&](ROVVantryKIVImpl& port) { port.SetMatrix(matrix ? *matrix : kIdentity); });
}

// The server is handed out without a reference: it lives while the port keeps it.
struct ServerQuery {
    // The three port methods that answer for one kind of server. Keeping them as member pointers
    // lets getServer serve colour and alpha with one body.
    KIV_T_MT::KIVContainerRef (ROVVantryKIVImpl::*paint)();
    void (ROVVantryKIVImpl::*matrix)(KIVMatrix*);
    bool (ROVVantryKIVImpl::*flag)();
};

// Query is a template argument because a row takes a plain function with no room for extra data;
// each kind of server so gets a function of its own. A caller that wants to keep the server beyond
// the port's use of it must take a reference.
template <const ServerQuery& Query>
KIVInt32 KIV_CALL getServer(KIVContainer handle, KIVContainer* server, KIVMatrix* matrix, KIVInt32* flag) {
    // Cleared before the port is looked up, so a handle without a port yields null and not a
    // leftover value. matrix and flag get no such default and then keep what they held.
    if (server) *server = nullptr;
    PortCall(handle, [&](ROVVantryKIVImpl& port) {
        KIV_T_MT::KIVContainerRef paint = (port.*Query.paint)();
        if (server) *server = paint.get();
        if (matrix) (port.*Query.matrix)(matrix);
        if (flag) *flag = (port.*Query.flag)();
    });
    return 0;
}

constexpr ServerQuery kColorServer{&ROVVantryKIVImpl::GetColorServerPaint,
                                   &ROVVantryKIVImpl::GetColorServerMatrix,
                                   &ROVVantryKIVImpl::GetColorServerFlag};
constexpr ServerQuery kAlphaServer{&ROVVantryKIVImpl::GetAlphaServerPaint,
                                   &ROVVantryKIVImpl::GetAlphaServerMatrix,
                                   &ROVVantryKIVImpl::GetAlphaServerFlag};

// Takes no handle and touches no port; the row is there only to answer 0.
KIVInt32 KIV_CALL psPassThrough() { return 0; }

void KIV_CALL addComment(KIVContainer handle, KIVInt32 a, KIVInt32 b, KIVInt32 c) {
    PortCall(handle, [&](ROVVantryKIVImpl& port) { port.AddComment(a, b, c); });
}

KIVInt32 KIV_CALL getRenderIntent(KIVContainer handle, KIVInt32* flagOut, KIVInt32* intent) {
    PortCall(handle, [&](ROVVantryKIVImpl& port) {
        KIVInt32 flag = 0;
        // One call yields both values, the intent as result and the flag by reference, so it runs
        // even when the caller passes null for one of them.
        KIVInt32 answer = port.GetRenderIntent(flag);
        if (intent) *intent = answer;
        if (flagOut) *flagOut = flag;
    });
    return 0;
}

KIVInt32 KIV_CALL getOverPrintMode(KIVContainer handle, KIVInt32* flagOut, KIVInt32* mode) {
    // Without a port neither output is written, yet the row still answers 0, so callers should set
    // their variables beforehand.
    PortCall(handle, [&](ROVVantryKIVImpl& port) {
        KIVInt32 flag = 0;
        KIVInt32 answer = port.GetOverPrintMode(flag);
        if (mode) *mode = answer;
        if (flagOut) *flagOut = flag;
    });
    return 0;
}

// The function is handed out without a reference: it lives while the port keeps it.
template <KIV_T_MT::KIVContainerRef (ROVVantryKIVImpl::*Query)(KIVInt32&)>
KIVInt32 KIV_CALL getFunction(KIVContainer handle, KIVInt32* flagOut, KIVContainer* function) {
    // kRows instantiates this body once for GetUnderColorRemoval and once for GetBlackGeneration.
    // Unlike the server in getServer, function is not cleared first and keeps its old value when
    // there is no port.
    PortCall(handle, [&](ROVVantryKIVImpl& port) {
        KIVInt32 flag = 0;
        KIV_T_MT::KIVContainerRef held = (port.*Query)(flag);
        if (flagOut) *flagOut = flag;
        if (function) *function = held.get();
    });
    return 0;
}

KIVInt32 KIV_CALL getGStateColorOptions(KIVContainer handle, KIVInt32* options) {
    PortCall(handle, [&](ROVVantryKIVImpl& port) {
        // The port is asked even if options is null; only the store is skipped.
        KIVInt32 answer = port.GetGStateColorOptions();
        if (options) *options = answer;
    });
    return 0;
}

using Rows = kivclient::ROVGStatePortRows;

using Listed = kivclient::ListedRegistrations<Rows>;

// Each entry ties a slot to its procedure by name. getServer and getFunction appear twice, told
// apart by their template arguments.
const KIVProcRegistration kRows[] = {
    Listed::row<Rows::IsGStatePort>(isGStatePort),
    Listed::row<Rows::GetMatrix>(getMatrix),
    Listed::row<Rows::GetKSMMatrix>(getKSMMatrix),
    Listed::row<Rows::GetStrokeParams>(getStrokeParams),
    Listed::row<Rows::CurrentGStateLevel>(currentGStateLevel),
    Listed::row<Rows::GetTransparencyGroupInfo>(getTransparencyGroupInfo),
    Listed::row<Rows::GetAlpha>(getAlpha),
    Listed::row<Rows::GetBlendingMode>(getBlendingMode),
    Listed::row<Rows::GetOverPrint>(getOverPrint),
    Listed::row<Rows::StrokePath>(strokePath),
    Listed::row<Rows::SimplifyPath>(simplifyPath),
    Listed::row<Rows::IteratePathSegs>(iteratePathSegs),
    Listed::row<Rows::SetMatrix>(setMatrix),
    Listed::row<Rows::GetColorServer>(getServer<kColorServer>),
    Listed::row<Rows::GetAlphaServer>(getServer<kAlphaServer>),
    Listed::row<Rows::PSPassThrough>(psPassThrough),
    Listed::row<Rows::AddComment>(addComment),
    Listed::row<Rows::GetRenderIntent>(getRenderIntent),
    Listed::row<Rows::GetOverPrintMode>(getOverPrintMode),
    Listed::row<Rows::GetUnderColorRemoval>(getFunction<&ROVVantryKIVImpl::GetUnderColorRemoval>),
    Listed::row<Rows::GetBlackGeneration>(getFunction<&ROVVantryKIVImpl::GetBlackGeneration>),
    Listed::row<Rows::GetGStateColorOptions>(getGStateColorOptions),
};
// Breaks the build when an entry is added or dropped without this count being changed along with
// it.
static_assert(std::size(kRows) == 22);

}  // namespace

// kRows has static storage, so the table outlives the returned description.
OfferedInterface GStatePortInterface() { return {"ROVSWFGStatePortInterface", kRows}; }

}  // namespace vantry
