/*
 * Keeps one process-wide record of QuickTime's condition behind plain getters and setters, which
 * take no lock of their own.
 */
#include "QuickTimeAccess.h"

namespace cinegate {
namespace {

struct ProcessState {
    bool accessOn = true;
    std::int32_t majorVersion = -1;
    std::int32_t startStatus = 1;
};

ProcessState& state() {
    // A function-local static is built on the first call, so even another file's static
    // initialiser finds the defaults in place.
    static ProcessState shared;
    return shared;
}

}  // namespace

const QuickTimeGlue& quickTime() {
    // Made on first use, never inside the library's own loading.
    static const QuickTimeGlue glue;
    return glue;
}

bool quickTimeOn() { return state().accessOn; }
void turnQuickTimeOffForGood() { state().accessOn = false; }
std::int32_t quickTimeMajorVersion() { return state().majorVersion; }
void setQuickTimeMajorVersion(std::int32_t version) { state().majorVersion = version; }
std::int32_t quickTimeStartStatus() { return state().startStatus; }
void setQuickTimeStartStatus(std::int32_t status) { state().startStatus = status; }

}  // namespace cinegate
