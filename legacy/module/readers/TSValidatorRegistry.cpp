/*
 * Maps a table class to one validator factory in a process-wide registry, which a registration
 * object fills on construction and clears on destruction.
 */
#include "tsrecovery/TSValidatorRegistry.h"

TSValidatorRegistry& TSValidatorRegistry::instance() {
    // Built on first use, so a static registration in another file finds it ready and is destroyed
    // before it.
    static TSValidatorRegistry registry;
    return registry;
}

bool TSValidatorRegistry::add(uint8_t tableClass, Factory factory) {
    Factory& slot = factories_[tableClass];
    // The first factory of a class stays; an empty or second one is refused.
    if (!factory || slot) return false;
    slot = std::move(factory);
    ++registered_;
    return true;
}

void TSValidatorRegistry::remove(uint8_t tableClass) {
    Factory& slot = factories_[tableClass];
    if (!slot) return;
    slot = nullptr;
    --registered_;
}

std::unique_ptr<TSValidator> TSValidatorRegistry::create(uint8_t tableClass) const {
    const Factory& factory = factories_[tableClass];
    return factory ? factory() : nullptr;
}

TSValidatorRegistration::TSValidatorRegistration(uint8_t tableClass, TSValidatorRegistry::Factory factory)
    : tableClass_(tableClass),
      registered_(TSValidatorRegistry::instance().add(tableClass, std::move(factory))) {}

TSValidatorRegistration::~TSValidatorRegistration() {
    // A refused duplicate must not remove the factory that holds the class.
    if (registered_) TSValidatorRegistry::instance().remove(tableClass_);
}
