#pragma once

#include "kivclient/ListLock.h"

namespace kivclient {

template <typename Policy>
class BasicKIVError;

// The choices that tell one build of the client from another. A component
// that serves several threads (the graphics library) uses MultiThreaded; the
// export plug-in uses SingleThreadedPlugIn.
struct MultiThreaded {
    // Guards each method-table list and each lazily made object.
    using Lock = CriticalSectionLock;
    // After start, a missing row or interface raises instead of leaving the
    // table absent.
    static constexpr bool kRaisesOnMissingRow = true;
    // A method-table node or shared buffer the host cannot allocate raises
    // std::bad_alloc instead of answering null.
    static constexpr bool kRaisesOnFailedAllocation = true;
    // AddRef answering null raises "invalid container"; a method-table lookup
    // without a container raises "couldn't get signature".
    static constexpr bool kRaisesOnInvalidContainer = true;
    // A missing memory interface raises out of the start instead of failing it.
    static constexpr bool kRaisesOnMissingMemory = true;
    // A lazy initialiser that raises fails the start instead of leaving it.
    static constexpr bool kCatchesInitializerExceptions = true;
};

// The plug-in's client: one thread at a time, binding misses leave tables
// absent, a refused container is held as null, and every host error is handed
// to the host library, which raises it (HandOverKIVError is defined by the
// component that links this build, over the host library's seam).
struct SingleThreadedPlugIn {
    using Lock = NoLock;
    static constexpr bool kRaisesOnMissingRow = false;
    static constexpr bool kRaisesOnFailedAllocation = false;
    static constexpr bool kRaisesOnInvalidContainer = false;
    static constexpr bool kRaisesOnMissingMemory = false;
    static constexpr bool kCatchesInitializerExceptions = false;

    [[noreturn]] static void HandOverKIVError(const BasicKIVError<SingleThreadedPlugIn>& error);
};

}  // namespace kivclient
