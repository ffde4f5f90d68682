// The sample's two implementations: a persistent counter and a marker.
#include "SampleProbe.h"
#include "mortar/Mortar.h"
#include "shell/RegisterImplementation.h"

#include <memory>

class SampleCounter final : public sample::Probe<sample::ProbeKind::Counter> {
public:
    using Probe::Probe;
    // Streams arrive with the host's persistence; the counter has nothing to say yet.
    void ReadWrite(ITSStream*, ImplementationID) {}
};

class SampleMarker final : public sample::Probe<sample::ProbeKind::Marker> {
public:
    using Probe::Probe;
};

REGISTER_IMPLEMENTATION(SampleCounter, 0xFE0002, true);
REGISTER_IMPLEMENTATION(SampleMarker, 0xFE0003, false);

// The second chain: a pair with a value is offered, one with 0 is not.
ImplementationValueRegistration kSampleOfferedValue(ImplementationID(0xFE0003), 7);
ImplementationValueRegistration kSampleSilentValue(ImplementationID(0xFE0002), 0);

// Whether the plug-in's own operator new takes its blocks from Mortar.
extern "C" std::int32_t SampleNewIsMortar() {
    const auto block = std::make_unique<std::int32_t[]>(16);
    return MortarSize(block.get()) >= 16 * sizeof(std::int32_t) ? 1 : 0;
}

extern "C" std::int32_t SampleLiveObjects() { return sample::liveObjects(); }

extern "C" std::int32_t SampleDestroyedObjects() { return sample::destroyedObjects(); }
