#pragma once

#include "tsmodule/TS65Support.h"

namespace tsmodule {

// The support for the length of one getter.
class SupportUse {
public:
    SupportUse() : support_(AcquireTS65Support()) {}
    ~SupportUse() { ReleaseTS65Support(); }
    SupportUse(const SupportUse&) = delete;
    SupportUse& operator=(const SupportUse&) = delete;
    TS65Support* operator->() const { return support_; }
    TS65Support& operator*() const { return *support_; }

private:
    TS65Support* support_;
};

}  // namespace tsmodule
