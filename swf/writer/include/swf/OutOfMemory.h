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

// Makes room for one more element, growing the capacity geometrically, so that the push_back
// that follows cannot fail.
template <typename Vector>
void ReserveOneMore(Vector& vector) {
    if (vector.size() == vector.capacity()) vector.reserve(vector.empty() ? 4 : vector.size() * 2);
}

}  // namespace swf
