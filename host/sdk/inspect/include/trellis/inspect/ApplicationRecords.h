#pragma once

// Host-only: what the application's stand-in was asked to do outside itself,
// oldest first: the addresses the web-link service was handed (it hands none
// to a browser) and the files the open-file command opened, each as its four
// opening values and its path ("2 0 0 0 C:\\a.bvd").
#include "trellis/TrellisAPI.h"

#include <cstdint>

extern "C" {
TRELLIS_API std::int32_t TrellisWebLinkCount();
// Copies the entry at the index, cut to fit and ended by a null; its full
// length, or -1 for an index the record does not hold.
TRELLIS_API std::int32_t TrellisWebLinkAt(std::int32_t index, wchar_t* buffer, std::int32_t capacity);
TRELLIS_API void TrellisClearWebLinks();

TRELLIS_API std::int32_t TrellisOpenedFileCount();
TRELLIS_API std::int32_t TrellisOpenedFileAt(std::int32_t index, wchar_t* buffer, std::int32_t capacity);
TRELLIS_API void TrellisClearOpenedFiles();
}
