#pragma once

#include "tsrecovery/TSValidator.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

// The validator of each table class, registered by static objects when the
// module is loaded. A static library drops such objects unless it is linked
// whole, so a program that wants the validators links their library whole.
// The registry lives as long as the module, in the module's own static
// storage: it takes no block from the framework's memory service, so an
// import leaves nothing live behind it and a failed allocation can never
// drop a registration while the module loads.
class TSValidatorRegistry {
public:
    using Factory = std::function<std::unique_ptr<TSValidator>()>;

    // Made on first use, so registrations of any translation unit find it.
    static TSValidatorRegistry& instance();

    // False, and nothing changes, when the class already has a validator.
    bool add(uint8_t tableClass, Factory factory);
    void remove(uint8_t tableClass);
    // A new validator of the class, or null when it has none.
    std::unique_ptr<TSValidator> create(uint8_t tableClass) const;
    bool empty() const { return registered_ == 0; }

private:
    TSValidatorRegistry() = default;
    // One slot per value a table class can take; an empty slot has no validator.
    std::array<Factory, 256> factories_;
    uint32_t registered_ = 0;
};

// Registers a validator for as long as it lives; a registration that was
// ignored removes nothing when it ends.
class TSValidatorRegistration {
public:
    TSValidatorRegistration(uint8_t tableClass, TSValidatorRegistry::Factory factory);
    ~TSValidatorRegistration();
    TSValidatorRegistration(const TSValidatorRegistration&) = delete;
    TSValidatorRegistration& operator=(const TSValidatorRegistration&) = delete;

    bool registered() const { return registered_; }

private:
    uint8_t tableClass_;
    bool registered_;
};
