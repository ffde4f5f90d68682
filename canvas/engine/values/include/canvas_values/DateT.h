#pragma once

#include "canvas_values/StringT.h"

namespace tolvo {
inline namespace version_1 {

// The ExternalInterface date value: the date's text as the player exchanges it.
// Stored in a value as a remote object of its own; copied and compared by text.
struct date_t {
    string_t text;

    friend bool operator==(const date_t& x, const date_t& y) noexcept { return x.text == y.text; }
};

}  // namespace version_1
}  // namespace tolvo
