#pragma once

// Implementations and classes a test adds to the running host, as a plug-in's
// registration would.
#include "lintel/ImplementationCallbacks.h"
#include "lintel/inspect/ModelControl.h"

#include <cstdint>
#include <initializer_list>
#include <iterator>

namespace knobwell_testing {

template <class T>
bool registerPart(std::uint32_t id) {
    using Callbacks = ImplementationCallbacks<T>;
    return LintelRegisterModelImplementation(id, Callbacks::Construct, Callbacks::Destroy, Callbacks::Size,
                                             nullptr) == 1;
}

// A class of (interface, implementation) pairs.
inline bool defineClass(std::uint32_t id, std::initializer_list<std::uint32_t> pairs) {
    return LintelDefineModelClass(id, 0, std::data(pairs), static_cast<std::int32_t>(pairs.size() / 2)) == 1;
}

}  // namespace knobwell_testing
