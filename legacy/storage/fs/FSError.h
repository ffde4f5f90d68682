#pragma once

#include <cstdint>

namespace brkfs {

// Codes of the storage file library. Codes of the file manager (0x40xx and the
// Win32 numbers below 89) pass through unchanged.
namespace FSError {
inline constexpr uint16_t kNone = 0;
inline constexpr uint16_t kChunkTooLarge = 0x5000;
inline constexpr uint16_t kNotStorageFile = 0x5001;
inline constexpr uint16_t kNoSavedVersion = 0x5003;
inline constexpr uint16_t kNoCommittedVersion = 0x5004;
inline constexpr uint16_t kClassCountMismatch = 0x5005;
inline constexpr uint16_t kNewerVersion = 0x5007;
inline constexpr uint16_t kNoByteOrderProc = 0x5008;
inline constexpr uint16_t kSwappedNeedsUpgrade = 0x5009;
inline constexpr uint16_t kUncleanClose = 0x501C;  // + 2 committed valid, + 1 saved valid
inline constexpr uint16_t kBadContext = 0x5020;
inline constexpr uint16_t kBadHandle = 0x5021;
inline constexpr uint16_t kBadArgument = 0x5027;
inline constexpr uint16_t kHeaderNotAtStart = 0x5042;
inline constexpr uint16_t kExtentListFull = 0x504A;
inline constexpr uint16_t kNotConvertible = 0xFFFF;  // an older-generation file: no conversion yet
}  // namespace FSError

// Codes of the file manager this library reacts to.
namespace FMError {
inline constexpr uint16_t kDiskFull = 0x63;
inline constexpr uint16_t kOutOfMemory = 0x4001;
}  // namespace FMError

}  // namespace brkfs
