#pragma once

// Kept apart from Services.h: the provider interface's name is also a COM
// interface's, which some Windows headers declare.
#include "lintel/CTSUnknown.h"
#include "lintel/IServiceRegistry.h"

#include <cstdint>

namespace lintel {

// A host provider of one service, which plug-in classes name.
template <std::uint32_t service>
class HostServiceProvider final : public CTSUnknown<IServiceProvider> {
public:
    using CTSUnknown::CTSUnknown;
    ServiceID GetServiceID() const override { return ServiceID(service); }
};

}  // namespace lintel
