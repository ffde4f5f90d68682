#pragma once

#include <cstdint>

// The byte-order procedures of the four source layouts, for the storage
// library to call with the records of each chunk of a document written in the
// other byte order. The class is the low byte of the first argument; the
// header byte is not needed; every call succeeds.
extern "C" {
uint16_t __cdecl SwapDispatcher6E(uint32_t tableClass, void* records, uint32_t count, uint32_t headerByte);
uint16_t __cdecl SwapDispatcher6J(uint32_t tableClass, void* records, uint32_t count, uint32_t headerByte);
uint16_t __cdecl SwapDispatcher7E(uint32_t tableClass, void* records, uint32_t count, uint32_t headerByte);
uint16_t __cdecl SwapDispatcher7J(uint32_t tableClass, void* records, uint32_t count, uint32_t headerByte);
}
