#pragma once

#include <cstdint>

namespace orsk {

class ABCFile;
class ABCMethod;

// An instance record; instance i of a unit is also its class i.
class ABCInstance {
public:
    static constexpr std::uint8_t kSealed = 0x01;
    static constexpr std::uint8_t kProtectedNamespace = 0x08;

    ABCInstance(ABCFile& unit, std::uint32_t name, std::uint32_t superName)
        : name(name), superName(superName), unit_(unit) {}

    ABCMethod& NewInstanceInitializer();
    ABCMethod& NewClassInitializer();

    ABCFile& Unit() const { return unit_; }

    std::uint8_t flags = 0;
    std::uint32_t name = 0;
    std::uint32_t superName = 0;
    std::uint32_t protectedNamespace = 0;
    std::uint32_t instanceInitializer = 0;
    std::uint32_t classInitializer = 0;

private:
    ABCFile& unit_;
};

}  // namespace orsk
