// The five interfaces through which other modules make and drive error
// strategists, observers and resolvers, as rows to register with the host.
#pragma once

#include "kivclient/ProcRows.h"

#include <span>

namespace vantry {

struct OfferedInterface {
    const char* name;
    std::span<const kivclient::KIVProcRegistration> rows;
};

// In registration order: the strategist, the observer maker, the observer,
// the resolver maker, the resolver.
std::span<const OfferedInterface> ErrorInterfaces();

}  // namespace vantry
