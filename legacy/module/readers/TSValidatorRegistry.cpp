#include "tsrecovery/TSValidatorRegistry.h"

TSValidatorRegistry& TSValidatorRegistry::instance() {
    static TSValidatorRegistry registry;
    return registry;
}

bool TSValidatorRegistry::add(uint8_t tableClass, Factory factory) {
    return factory && factories_.emplace(tableClass, std::move(factory)).second;
}

void TSValidatorRegistry::remove(uint8_t tableClass) { factories_.erase(tableClass); }

std::unique_ptr<TSValidator> TSValidatorRegistry::create(uint8_t tableClass) const {
    const auto found = factories_.find(tableClass);
    return found == factories_.end() ? nullptr : found->second();
}

TSValidatorRegistration::TSValidatorRegistration(uint8_t tableClass, TSValidatorRegistry::Factory factory)
    : tableClass_(tableClass),
      registered_(TSValidatorRegistry::instance().add(tableClass, std::move(factory))) {}

TSValidatorRegistration::~TSValidatorRegistration() {
    if (registered_) TSValidatorRegistry::instance().remove(tableClass_);
}
