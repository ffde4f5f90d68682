/*
 * Counts calls by kind and throws std::bad_alloc from a chosen one, to exercise failure paths on
 * demand.
 */
#include "vantryport/InjectedFailures.h"

#include <atomic>
#include <new>

namespace vantry {
namespace {

constexpr int kKinds = 3;

struct Counter {
    std::atomic<KIVInt32> calls{0};
    std::atomic<KIVInt32> failAt{0};
};

Counter counters[kKinds];

// Null for a kind outside the table; callers then do nothing or report 0.
Counter* counterOf(KIVInt32 kind) { return kind >= 0 && kind < kKinds ? &counters[kind] : nullptr; }

}  // namespace

void CountInjectableCall(InjectedCall kind) {
    Counter* counter = counterOf(static_cast<KIVInt32>(kind));
    if (counter == nullptr) return;
    const KIVInt32 call = ++counter->calls;
    // Calls are numbered from 1, so a failAt of 0 matches none after a reset.
    if (call == counter->failAt.load()) throw std::bad_alloc();
}

void FailNthInjectableCall(KIVInt32 kind, KIVInt32 n) {
    if (Counter* counter = counterOf(kind)) {
        counter->failAt = n;
        counter->calls = 0;
    }
}

KIVInt32 InjectableCallCount(KIVInt32 kind) {
    const Counter* counter = counterOf(kind);
    return counter ? counter->calls.load() : 0;
}

}  // namespace vantry
