#pragma once

#include "swf/SwfException.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>

namespace swf {
class SwfAnimation;
}  // namespace swf

// A program that links FailingAllocation.cpp has its global allocation functions replaced: they
// fail once `allocationsLeft` allocations have passed, and never while it is -1.
namespace swf::testing {

extern long allocationsLeft;

// Fails the n-th allocation of `action` for n = 0, 1, ... until it runs through; answers how
// often it failed. Each failure must arrive as one of `allowed`, and `unchanged` is asked after it.
template <typename Action>
int failEachAllocation(Action&& action, const std::function<bool()>& unchanged,
                       std::initializer_list<SwfErrorCode> allowed = {SwfErrorCode::OutOfMemory}) {
    for (long n = 0;; ++n) {
        bool failed = false;
        allocationsLeft = n;
        try {
            action();
        } catch (const SwfException& error) {
            allocationsLeft = -1;
            failed = true;
            EXPECT_NE(std::find(allowed.begin(), allowed.end(), error.code()), allowed.end())
                << "code " << static_cast<int>(error.code()) << " at allocation " << n;
            EXPECT_TRUE(unchanged()) << "changed by the failure at allocation " << n;
        } catch (...) {
            allocationsLeft = -1;
            ADD_FAILURE() << "another exception at allocation " << n;
            return static_cast<int>(n);
        }
        allocationsLeft = -1;
        if (!failed) return static_cast<int>(n);
    }
}

// Writes the movie into a memory sink with each allocation failing in turn, as failEachAllocation
// does; the sink reports its own growth failing as a refused write (SinkWriteFailed).
int failEachWrite(SwfAnimation& movie);

}  // namespace swf::testing
