// The sample's two implementations: a persistent counter and a marker.
#include "SampleProbe.h"
#include "shell/RegisterImplementation.h"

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

extern "C" std::int32_t SampleLiveObjects() { return sample::liveObjects(); }

extern "C" std::int32_t SampleDestroyedObjects() { return sample::destroyedObjects(); }
