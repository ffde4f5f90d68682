#pragma once

#include "UniqueNames.h"
#include "tsrecovery/TSValidator.h"

#include <cstdint>

// Gives every record of its class a unique, terminated name: the field of
// `length` bytes at the start of the record.
class TSNameValidator : public TSValidator {
public:
    explicit TSNameValidator(uint32_t length) : length_(length) {}
    int ValidateRecord(TID tid, RIX rix, uint8_t* record, bool& changed) override;

private:
    uint32_t length_;
    NameSet names_;
};

class TSColorValidator final : public TSNameValidator {
public:
    TSColorValidator() : TSNameValidator(32) {}
};

class TSLayerValidator final : public TSNameValidator {
public:
    TSLayerValidator() : TSNameValidator(32) {}
};

class TSFaceNameValidator final : public TSNameValidator {
public:
    TSFaceNameValidator() : TSNameValidator(64) {}
};
