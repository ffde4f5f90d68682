#pragma once

#include "vividoc_abc/ABCTrait.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace orsk {

class ABCFile;
class ABCInstance;
class ABCMethod;

class ABCScript {
public:
    explicit ABCScript(ABCFile& unit) : unit_(unit) {}

    ABCMethod& NewInitializer();
    // False when the instance is not one of the unit's classes; nothing is added then.
    bool AddClassTrait(const ABCInstance& instance, std::uint32_t slotId);

    ABCFile& Unit() const { return unit_; }
    const std::vector<std::unique_ptr<ABCTrait>>& Traits() const { return traits_; }

    std::uint32_t initializer = 0;

private:
    ABCFile& unit_;
    std::vector<std::unique_ptr<ABCTrait>> traits_;
};

}  // namespace orsk
