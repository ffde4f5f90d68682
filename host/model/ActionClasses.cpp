/*
 * Translates between action kinds and action classes, looking in one table first and computing the
 * class by offset for kinds the table leaves out.
 */
#include "ActionClasses.h"

namespace model {
namespace {

struct KindClass {
    std::uint32_t kind, actionClass;
};
constexpr KindClass kKindClasses[] = {
    {0x15601, 0x1560A}, {0x15602, 0x15617}, {0x15603, 0x15618}, {0x15604, 0x15619},
    {0x15605, 0x1561C}, {0x15606, 0x1562D}, {0x15607, 0x15637}, {0x1560B, 0x1567B},
    {0x1560C, 0x15685}, {0x1560D, 0x1568F}, {0x15617, 0x156D2}, {0x15618, 0x156D8},
    {0x15619, 0x156DC}, {0x1561A, 0x156E7}, {0x1561B, 0x156F5}, {0x1561C, 0x15622},
};
// The model's classes of the other kinds, by their place among the kinds.
constexpr std::uint32_t kOwnClasses = 0xFF0180;

}  // namespace

bool IsActionKind(ClassID kind) { return kind.Get() >= kFirstActionKind && kind.Get() <= kLastActionKind; }

ClassID ActionClassOf(ClassID kind) {
    if (!IsActionKind(kind)) return kInvalidClass;
    for (const KindClass& entry : kKindClasses)
        if (entry.kind == kind.Get()) return ClassID(entry.actionClass);
    // Kind 0x15608 is not in the table and lies 7 past the first kind, so its class is 0xFF0187.
    return ClassID(kOwnClasses + kind.Get() - kFirstActionKind);
}

ClassID ActionKindOf(ClassID actionClass) {
    for (const KindClass& entry : kKindClasses)
        if (entry.actionClass == actionClass.Get()) return ClassID(entry.kind);
    // A class below kOwnClasses wraps to a huge unsigned value and fails the range test. 0xFF0180
    // passes it but is refused, since kind 0x15601 has a table class.
    const std::uint32_t own = actionClass.Get() - kOwnClasses;
    return own <= kLastActionKind - kFirstActionKind &&
                   ActionClassOf(ClassID(kFirstActionKind + own)) == actionClass
               ? ClassID(kFirstActionKind + own)
               : kInvalidClass;
}

}  // namespace model
