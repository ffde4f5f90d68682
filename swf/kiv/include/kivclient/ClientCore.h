#pragma once

#include "kiv/kiv_base.h"

#include <atomic>

namespace kivclient {

// The state one component's client keeps besides its tables: the acquire
// callback (null = not started), the five base procedures, the host's
// unregister counter, the started flag and the offset to a container's
// primary-instance record.
template <typename Policy>
struct ClientCore {
    static inline std::atomic<KIVAcquireProc> acquire{nullptr};
    static inline std::atomic<KIVRegisterProcAddress> registerProcAddress{nullptr};
    static inline std::atomic<KIVReportError> reportError{nullptr};
    static inline std::atomic<KIVUnregisterInterface> unregisterInterface{nullptr};
    static inline std::atomic<KIVGetUnregisterCountAddr> getUnregisterCountAddr{nullptr};
    static inline std::atomic<KIVIsMultiThreaded> isMultiThreaded{nullptr};
    static inline std::atomic<volatile KIVInt32*> unregisterCountAddr{nullptr};
    static inline std::atomic<bool> started{false};
    // True from a start that succeeded to the next stop.
    static inline std::atomic<bool> running{false};
    static inline std::atomic<KIVInt32> offsetToPrimaryInstance{0};
    // Set by constant initialisation; a start that finds another value runs
    // before the component's static data exists.
    static constexpr int kStaticDataReady = 13;
    static inline constinit int staticDataMarker = kStaticDataReady;

    // The host's unregister counter, or 0 (never a host value) before any start.
    static KIVInt32 hostUnregisterCount() {
        volatile KIVInt32* address = unregisterCountAddr.load(std::memory_order_acquire);
        return address ? __atomic_load_n(address, __ATOMIC_ACQUIRE) : 0;
    }
};

}  // namespace kivclient
