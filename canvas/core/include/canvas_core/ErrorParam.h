#pragma once

#include <cstdint>
#include <string>

namespace zelcore::config {

// One parameter of a reported error, filling a placeholder "@0" to "@3" of the
// message text. Every report of the canvas passes four empty ones.
struct ErrorParam {
    std::int32_t kind = 0;  // 0: no value
    std::int64_t values[3] = {};
    std::wstring text;

    bool operator==(const ErrorParam&) const = default;
};

}  // namespace zelcore::config
