/*
 * Binds each of the four exported procedures to the plan table of its own layout; apart from that
 * table they run the same code.
 */
#include "convert/SwapDispatchers.h"

#include "convert/SwapPlans.h"

namespace {

uint16_t dispatch(const SwapLayoutPlans& layout, uint32_t tableClass, void* records, uint32_t count) {
    swapRecords(layout, static_cast<uint8_t>(tableClass), static_cast<uint8_t*>(records), count);
    // swapRecords reports nothing back, so a class without a plan, whose records stay unchanged,
    // returns 0 as well.
    return 0;
}

}  // namespace

uint16_t __cdecl SwapDispatcher6E(uint32_t tableClass, void* records, uint32_t count, uint32_t) {
    return dispatch(kSwapPlans6E, tableClass, records, count);
}

uint16_t __cdecl SwapDispatcher6J(uint32_t tableClass, void* records, uint32_t count, uint32_t) {
    return dispatch(kSwapPlans6J, tableClass, records, count);
}

uint16_t __cdecl SwapDispatcher7E(uint32_t tableClass, void* records, uint32_t count, uint32_t) {
    return dispatch(kSwapPlans7E, tableClass, records, count);
}

uint16_t __cdecl SwapDispatcher7J(uint32_t tableClass, void* records, uint32_t count, uint32_t) {
    return dispatch(kSwapPlans7J, tableClass, records, count);
}
