#pragma once

#include "kivclient/Binding.h"
#include "kivclient/LazyTerminate.h"

namespace kivclient {

// The host's core errors 0 and 1, held from start to stop.
template <typename Policy>
struct KeptCoreErrors {
    static inline BasicKIVError<Policy> error;
    static inline BasicKIVError<Policy> outOfMemory;
};

// 1 when the client is started (also when it already was); 0 when the host
// lacks something the client needs. A failed start keeps the callback, so
// StopKIVClient still runs the teardown with whatever was bound; a start after
// a failed one runs again instead of reporting success for a client that
// never started.
template <typename Policy>
int StartKIVClient(KIVAcquireProc acquire) {
    using Core = ClientCore<Policy>;
    using Tables = CoreTables<Policy>;
    if (Core::acquire.load() && Core::running.load()) return 1;
    if (acquire == nullptr) return 0;
    Core::acquire = acquire;

    const auto base = [acquire](const char* name) { return acquire("KIV", name, name); };
    Core::registerProcAddress = reinterpret_cast<KIVRegisterProcAddress>(base("KIVRegisterProcAddress"));
    Core::reportError = reinterpret_cast<KIVReportError>(base("KIVReportError"));
    Core::unregisterInterface = reinterpret_cast<KIVUnregisterInterface>(base("KIVUnregisterInterface"));
    Core::getUnregisterCountAddr =
        reinterpret_cast<KIVGetUnregisterCountAddr>(base("KIVGetUnregisterCountAddr"));
    Core::isMultiThreaded = reinterpret_cast<KIVIsMultiThreaded>(base("KIVIsMultiThreaded"));
    if (!Core::registerProcAddress.load() || !Core::reportError.load() || !Core::unregisterInterface.load() ||
        !Core::getUnregisterCountAddr.load() || !Core::isMultiThreaded.load())
        return 0;

    Core::unregisterCountAddr.store(Core::getUnregisterCountAddr.load()(), std::memory_order_release);
    Core::started = false;
    if (Core::unregisterCountAddr.load() == nullptr) return 0;

    if (Core::staticDataMarker != Core::kStaticDataReady) return 0;
    auto* containers = Tables::containers.get();
    if (containers == nullptr) return 0;
    Core::offsetToPrimaryInstance =
        containers->template proc<KIVContainerRows::GetOffsetToPrimaryInstance>()();

    if (Tables::errors.get() == nullptr) return 0;
    KeptCoreErrors<Policy>::error = BasicKIVError<Policy>(ErrorProcs<Policy>::coreError(0));
    KeptCoreErrors<Policy>::outOfMemory = BasicKIVError<Policy>(ErrorProcs<Policy>::coreError(1));
    if (KeptCoreErrors<Policy>::error.handle() == nullptr) return 0;

    if (Tables::strings.get() == nullptr) return 0;
    if (Tables::memory.get() == nullptr) {
        if constexpr (Policy::kRaisesOnMissingMemory) ThrowMissingInterface<Policy>();
        return 0;
    }

    Core::started = true;
    if (!InitializeLazyTerminators<Policy>()) return 0;
    Core::running = true;
    return 1;
}

// Withdraws what the component offered, empties every method-table list,
// drops every lazily made object and the kept core errors, and forgets the
// callback. Tables, counters and the started flag stay as they are.
template <typename Policy>
void StopKIVClient() {
    if (ClientCore<Policy>::acquire.load() == nullptr) return;
    ClientCore<Policy>::running = false;
    TerminateLazyTerminators<Policy>();
    KeptCoreErrors<Policy>::error = BasicKIVError<Policy>();
    KeptCoreErrors<Policy>::outOfMemory = BasicKIVError<Policy>();
    ClientCore<Policy>::acquire = nullptr;
}

}  // namespace kivclient
