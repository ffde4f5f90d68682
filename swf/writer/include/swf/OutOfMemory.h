#pragma once

#include "swf/SwfException.h"

#include <algorithm>
#include <cstddef>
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

// Makes room for `count` more elements, growing the capacity geometrically, so that the
// push_backs that follow cannot fail.
template <typename Vector>
void ReserveMore(Vector& vector, size_t count) {
    if (vector.capacity() - vector.size() >= count) return;
    vector.reserve(std::max(vector.size() * 2, vector.size() + std::max<size_t>(count, 4)));
}

template <typename Vector>
void ReserveOneMore(Vector& vector) {
    ReserveMore(vector, 1);
}

}  // namespace swf
