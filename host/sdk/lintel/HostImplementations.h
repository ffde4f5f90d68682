#pragma once

#include "ClassTable.h"
#include "ImplementationTable.h"
#include "lintel/ImplementationCallbacks.h"

namespace lintel {

// The host's own registration of an implementation class, through the same
// callbacks the shell registers for plug-in classes.
template <class T>
Implementation hostImplementation(ImplementationID id) {
    using Callbacks = ImplementationCallbacks<T>;
    return {kHostPlugin, id, Callbacks::Construct, Callbacks::Destroy, Callbacks::Size, nullptr};
}

// The same for an implementation with persistent data.
template <class T>
Implementation persistentHostImplementation(ImplementationID id) {
    Implementation implementation = hostImplementation<T>(id);
    implementation.readWrite = ImplementationCallbacks<T>::ReadWrite;
    return implementation;
}

// Lintel's own implementations and classes: the session (0x101) with its
// implementation registry, the utilities boss (0x1C9), the workspace (0x2201),
// spreads (0x501), the host's integer data and the stream bosses.
void registerHostClasses(ImplementationTable& implementations, ClassTable& classes);

}  // namespace lintel
