#pragma once

// The behaviour plug-in's action classes: each kind of action is a class of
// its own, which is also the provider of the kind. Kinds the documents hold
// have the behaviour plug-in's classes; the others classes of the model's own.
#include "lintel/ids.h"

#include <cstdint>

namespace model {

inline constexpr std::uint32_t kFirstActionKind = 0x15601, kLastActionKind = 0x1561C;
inline constexpr std::uint32_t kGoToPageKind = 0x1561C;

bool IsActionKind(ClassID kind);
// kInvalidClass for a value that is no kind.
ClassID ActionClassOf(ClassID kind);
// kInvalidClass for a class that is no action class.
ClassID ActionKindOf(ClassID actionClass);

}  // namespace model
