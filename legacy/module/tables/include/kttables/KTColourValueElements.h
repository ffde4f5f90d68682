/*
 * Two framework elements answer a colour's components, one as red, green and blue, the other as
 * cyan, magenta, yellow and black. Each copies the whole value block at construction, so it does
 * not rely on the block it was given.
 */
#pragma once

#include "kttables/KTObjectReader.h"
#include "kttables/KTRecords.h"
#include "marvosa/MVG.h"

#include <windows.h>

#include <cstdint>

class KTRGB : public MVGRGB, public Element {
public:
    explicit KTRGB(const kttables::KTColourValues& values) : Element(kElementType), fValues(values) {}

    Value* GetBlue() override;
    Value* GetGreen() override;
    Value* GetRed() override;

private:
    kttables::KTColourValues fValues;
};

class KTCMYK : public MVGCMYK, public Element {
public:
    explicit KTCMYK(const kttables::KTColourValues& values) : Element(kElementType), fValues(values) {}

    Value* GetBlack() override;
    Value* GetCyan() override;
    Value* GetMagenta() override;
    Value* GetYellow() override;

private:
    kttables::KTColourValues fValues;
};
