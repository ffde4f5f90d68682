#pragma once

#include "canvas_values/StringT.h"

namespace tolvo {
inline namespace version_1 {

// The ExternalInterface class value: the class's name.
// Stored in a value as a remote object of its own; copied and compared by text.
struct class_t {
    string_t text;

    friend bool operator==(const class_t& x, const class_t& y) noexcept { return x.text == y.text; }
};

}  // namespace version_1
}  // namespace tolvo
