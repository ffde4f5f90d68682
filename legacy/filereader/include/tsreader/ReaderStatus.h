#pragma once

#include <cstdint>

// What every reader operation returns: 0, kReaderRefused, or a code of the
// storage library widened as a signed 16-bit value (0x5023 stays 0x00005023,
// 0xFFFF becomes 0xFFFFFFFF).
using ReaderStatus = int32_t;

inline constexpr ReaderStatus kReaderOK = 0;
// An unknown table, no open document, a failed exchange with the reader
// server, or a request the reader does not serve.
inline constexpr ReaderStatus kReaderRefused = 0x0FFFFFFF;

constexpr ReaderStatus readerStatusOf(uint16_t storageCode) { return static_cast<int16_t>(storageCode); }
