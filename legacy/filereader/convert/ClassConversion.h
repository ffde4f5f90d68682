#pragma once

#include <cstdint>
#include <span>

// How the records of one table class become canonical records: the record
// size the source layout stores, the canonical size, and the conversion of one
// record (none for a class whose records are copied as they are; a
// byte-stream class has size 1 on both sides). A source size of 0 marks a
// class the layout cannot convert. The canonical class is the source class
// unless given.
struct ClassConversion {
    uint8_t tableClass = 0;
    uint16_t sourceSize = 0;
    uint16_t canonicalSize = 0;
    void (*convert)(const uint8_t* source, uint8_t* destination) = nullptr;
    uint8_t canonicalClass = 0;

    constexpr uint8_t reportedClass() const { return canonicalClass ? canonicalClass : tableClass; }
};

using ConversionMap = std::span<const ClassConversion>;
