#pragma once

#include "lintel/ITSUnknown.h"

#include <cstdint>

class ITSStream;

// The callbacks a plug-in registers for one implementation.
// construct: builds the implementation in host memory of size() bytes for the
// boss and answers it (null memory gives null); destroy: runs its destructor
// without freeing; readWrite: transfers its persistent data (null when it keeps none).
using ImplementationConstruct = ITSUnknown* (*)(void* memory, ITSUnknown* boss);
using ImplementationDestroy = void (*)(ITSUnknown* object);
using ImplementationSize = std::uint32_t (*)();
using ImplementationReadWrite = void (*)(ITSUnknown* object, ITSStream* stream, ImplementationID id);

// The session's implementation registry (interface 0x104).
class IImplementationRegistry : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kImplementationRegistryIID;

    virtual bool16 RegisterImplementation(PluginID plugin, ImplementationID id,
                                          ImplementationConstruct construct, ImplementationDestroy destroy,
                                          ImplementationSize size, ImplementationReadWrite readWrite,
                                          std::uint32_t reserved1, std::uint32_t reserved2) = 0;
    // The second registration operation: one (implementation, value) pair.
    virtual bool16 RegisterValue(PluginID plugin, ImplementationID id, std::uint32_t value) = 0;

protected:
    ~IImplementationRegistry() = default;
};
