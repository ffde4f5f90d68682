#pragma once

#include "marvosa/MVG.h"

#include <windows.h>

#include <cstdint>

// One set of a colour's values in one colour model, over its own copy of the
// set's bytes (module memory, taken at construction).

// Cyan, magenta, yellow, black as u16 of 65535.
class TS65CMYK : public MVGCMYK, public Element {
public:
    static constexpr uint32_t kSize = 8;
    explicit TS65CMYK(uint8_t* values) : Element(kElementType), fValues(values) {}
    ~TS65CMYK() override;

    Value* GetBlack() override;
    Value* GetCyan() override;
    Value* GetMagenta() override;
    Value* GetYellow() override;

private:
    uint8_t* fValues;
};

// Red, green, blue bytes and a spare one.
class TS65RGB : public MVGRGB, public Element {
public:
    static constexpr uint32_t kSize = 4;
    explicit TS65RGB(uint8_t* values) : Element(kElementType), fValues(values) {}
    ~TS65RGB() override;

    Value* GetBlue() override;
    Value* GetGreen() override;
    Value* GetRed() override;

private:
    uint8_t* fValues;
};

// The bytes of a HiFi set, kept but not answered.
class TS65HiFi : public MVGHiFi, public Element {
public:
    static constexpr uint32_t kSize = 50;
    explicit TS65HiFi(uint8_t* values) : Element(kElementType), fValues(values) {}
    ~TS65HiFi() override;

    Value* GetHiFiValue1() override;
    Value* GetHiFiValue2() override;

private:
    uint8_t* fValues;
};
