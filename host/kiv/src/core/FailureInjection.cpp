#include "FailureInjection.h"

#include "HostLock.h"

#include <array>

namespace kivhost {
namespace {

// Calls left before the failing one; 0 = no failure planned.
std::array<int, 4> countdowns{};

}  // namespace

bool injectedFailure(KIVHostFailPoint point) {
    HostLock lock(hostMutex());
    int& left = countdowns.at(point);
    if (left == 0) return false;
    return --left == 0;
}

void failNth(KIVHostFailPoint point, int n) {
    HostLock lock(hostMutex());
    countdowns.at(point) = n > 0 ? n : 0;
}

void resetFailures() {
    HostLock lock(hostMutex());
    countdowns.fill(0);
}

}  // namespace kivhost
