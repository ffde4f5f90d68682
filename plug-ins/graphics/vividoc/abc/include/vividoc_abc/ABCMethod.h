/*
 * Holds one method of a unit as plain figures set from outside plus its bytecode, which is
 * replaced whole through SetCode and read back by reference.
 */
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace orsk {

class ABCFile;

// A method with its one body: the figures and code below.
class ABCMethod {
public:
    explicit ABCMethod(ABCFile& unit) : unit_(unit) {}

    void SetCode(std::vector<std::uint8_t> code) { code_ = std::move(code); }

    ABCFile& Unit() const { return unit_; }
    const std::vector<std::uint8_t>& Code() const { return code_; }

    std::vector<std::uint32_t> paramTypes;
    std::uint32_t returnType = 0;
    std::uint32_t name = 0;
    std::uint8_t flags = 0;
    std::uint32_t maxStack = 0;
    std::uint32_t localCount = 0;
    std::uint32_t initScopeDepth = 0;
    std::uint32_t maxScopeDepth = 0;

private:
    // A reference, so the unit must outlive the method.
    ABCFile& unit_;
    std::vector<std::uint8_t> code_;
};

}  // namespace orsk
