#pragma once

namespace vantry_alloc {

class Pool;

// The one pool of the module, in static storage so that it works before any constructor ran.
Pool& ProcessPool();

}  // namespace vantry_alloc
