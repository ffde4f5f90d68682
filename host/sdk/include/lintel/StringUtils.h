#pragma once

#include "lintel/TSString.h"

#include <array>

class LINTEL_API StringUtils {
public:
    // Replaces "^1" to "^7" in the target by the given texts, in one pass (a
    // replacement is not searched again). A marker without a text, and "^8" or
    // "^" before anything else, stay as written.
    static void ReplaceStringParameters(TSString* target, const TSString* const* parameters,
                                        std::int32_t count);

    template <class... Texts>
    static void ReplaceStringParameters(TSString* target, const TSString& first, const Texts&... more) {
        static_assert(sizeof...(Texts) < 7, "parameters ^1 to ^7");
        const std::array<const TSString*, 1 + sizeof...(Texts)> parameters{&first, &more...};
        ReplaceStringParameters(target, parameters.data(), static_cast<std::int32_t>(parameters.size()));
    }
};
