#pragma once

#include <mutex>

namespace kivhost {

// One lock for the whole core: the stand-in is exact, not fast. Callbacks into
// clients (destroy, dispose) always run after it is released.
std::recursive_mutex& hostMutex();

using HostLock = std::lock_guard<std::recursive_mutex>;

}  // namespace kivhost
