#pragma once

#include "swf/SwfException.h"

#include <new>
#include <utility>

namespace swf {

// Runs `action` and turns a failed allocation inside it into the movie writer's OutOfMemory, with
// `source` as the object whose operation failed.
template <typename Action>
decltype(auto) ReportingOutOfMemory(const void* source, Action&& action) {
    try {
        return std::forward<Action>(action)();
    } catch (const std::bad_alloc&) {
        throw SwfException(SwfErrorCode::OutOfMemory, nullptr, source);
    }
}

}  // namespace swf
