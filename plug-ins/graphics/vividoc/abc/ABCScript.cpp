/*
 * Gives a script its initialiser method and its class traits.
 */
#include "vividoc_abc/ABCScript.h"

#include "vividoc_abc/ABCClassTrait.h"
#include "vividoc_abc/ABCFile.h"

namespace orsk {

ABCMethod& ABCScript::NewInitializer() {
    initializer = unit_.NewMethod();
    return unit_.Method(initializer);
}

bool ABCScript::AddClassTrait(const ABCInstance& instance, std::uint32_t slotId) {
    // An instance the unit does not own yields false and adds no trait.
    const auto classIndex = unit_.LookupClass(instance);
    if (!classIndex) return false;
    traits_.push_back(std::make_unique<ABCClassTrait>(instance.name, *classIndex, slotId));
    return true;
}

}  // namespace orsk
