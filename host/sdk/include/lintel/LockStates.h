#pragma once

// The states the workflow answers for a managed story's lock and for its
// story file, apart from the interfaces that answer them, so rules that only
// read states need not include the workflow's interfaces.
#include <cstdint>

// Lock states. Any other value is a story under no lock control.
inline constexpr std::int32_t kLockAvailable = 2;  // checked in
inline constexpr std::int32_t kLockInUse = 3;      // checked out by another user, or by this one elsewhere
inline constexpr std::int32_t kLockEditing = 4;    // checked out by this user here
// Link-resource states.
inline constexpr std::int32_t kResourceNormal = 0;
inline constexpr std::int32_t kResourceMissing = 1;
