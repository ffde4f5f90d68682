// The probes' counts, one pair per plug-in that compiles this file.
#include "sample/SampleProbe.h"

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
