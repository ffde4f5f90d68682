/*
 * Gives sample implementations, through one template, their kind, a bump count of their own and a
 * place in two atomic tallies, of live and of destroyed objects, which all kinds share because the
 * tally functions are not templates.
 */
#pragma once

#include "SampleContract.h"
#include "lintel/CTSUnknown.h"

#include <atomic>

namespace sample {

std::atomic<std::int32_t>& liveObjects();
std::atomic<std::int32_t>& destroyedObjects();

// A probe implementation that counts itself alive.
template <ProbeKind kind>
class Probe : public CTSUnknown<ISampleProbe> {
public:
    explicit Probe(ITSUnknown* boss) : CTSUnknown(boss) { ++liveObjects(); }
    ~Probe() override {
        --liveObjects();
        ++destroyedObjects();
    }
    ProbeKind Kind() const override { return kind; }
    std::int32_t Bump() override { return ++count_; }
    const void* Self() const override { return this; }

protected:
    std::int32_t count_ = 0;
};

}  // namespace sample
