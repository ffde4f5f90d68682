/*
 * Abstract base through which a script owns its traits and a stream receives them.
 */
#pragma once

#include <cstdint>

namespace orsk {

class Stream;

class ABCTrait {
public:
    static constexpr std::uint8_t kClassKind = 4;

    virtual ~ABCTrait() = default;
    virtual std::uint8_t Kind() const = 0;
    virtual void Write(Stream& stream) const = 0;
};

}  // namespace orsk
