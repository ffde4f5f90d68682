#pragma once

#include "kiv/kiv_types.h"

#include <string>

namespace kivhost {

// The stand-in's own errors carry the component "KIVHost". The ids avoid 1 and
// 2, which callers read as out of memory and cancelled.
enum class HostErrorCode : KIVInt32 {
    InvalidContainer = 0x4B01,
    InvalidArgument = 0x4B02,
    NotImplemented = 0x4B03,
    OutOfRange = 0x4B04,
    StreamFailure = 0x4B05,
    Unsupported = 0x4B06,
};
constexpr int kHostErrorCodeCount = 6;

// A new error with one reference for the caller; the detail goes to the report log.
KIVErr hostError(HostErrorCode code, const std::string& detail);

// A new reference to the immortal core error "out of memory".
KIVErr outOfMemoryError();
// A new reference to the immortal core error "cancelled" (core error 2).
KIVErr cancelledError();

void errorAddRef(KIVErr error);
void errorRelease(KIVErr error);
std::string errorText(KIVErr error);

int liveErrorReferences();
void resetErrors();  // parked errors are freed; core errors keep living

}  // namespace kivhost
