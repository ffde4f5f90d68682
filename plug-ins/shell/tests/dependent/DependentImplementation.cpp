// A plug-in that needs the sample: its one class derives from a sample class.
#include "../sample/SampleProbe.h"
#include "shell/RegisterImplementation.h"

namespace sample {

std::atomic<std::int32_t>& liveObjects() {
    static std::atomic<std::int32_t> count{0};
    return count;
}

std::atomic<std::int32_t>& destroyedObjects() {
    static std::atomic<std::int32_t> count{0};
    return count;
}

}  // namespace sample

class DependentProbe final : public sample::Probe<sample::ProbeKind::Dependent> {
public:
    using Probe::Probe;
};

REGISTER_IMPLEMENTATION(DependentProbe, 0xFE0102, false);
