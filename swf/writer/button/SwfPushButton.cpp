/*
 * Keeps at most one script per button condition: the first request creates it and later ones
 * return the same object.
 */
#include "swf/SwfPushButton.h"

#include "swf/OutOfMemory.h"

namespace swf {
namespace {

constexpr int32_t kFirstCondition = 1;
constexpr int32_t kLastCondition = 64;

bool isMouseCondition(int32_t condition) {
    // Accepts a single set bit from 1 to 64: 8 & 7 is 0 and passes, 6 & 5 is 4 and fails.
    return condition >= kFirstCondition && condition <= kLastCondition && (condition & (condition - 1)) == 0;
}

}  // namespace

SwfButtonScript* SwfPushButton::GetScript(int32_t condition) {
    if (!isMouseCondition(condition)) return nullptr;
    for (const auto& script : scripts) {
        if (script->condition == condition) return script.get();
    }
    return ReportingOutOfMemory(this, [&] {
        ReserveOneMore(scripts);
        scripts.push_back(std::make_unique<SwfButtonScript>(condition));
        return scripts.back().get();
    });
}

}  // namespace swf
