/*
 * Forwards the library's allocation and release calls to one process-wide pool,
 * constant-initialised so that static constructors can already allocate.
 */
#include "vantryalloc/PoolAllocator.h"

#include "Pool.h"
#include "ProcessPool.h"

namespace vantry_alloc {
namespace {

constinit Pool processPool;

}  // namespace

Pool& ProcessPool() { return processPool; }

void* AllocateOrNull(std::size_t size) { return processPool.Allocate(size); }

void Release(void* block) { processPool.Free(block); }

}  // namespace vantry_alloc
