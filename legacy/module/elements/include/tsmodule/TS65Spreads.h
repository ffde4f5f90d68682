#pragma once

#include "marvosa/MVG.h"
#include "marvosa/MVString.h"

#include <windows.h>

#include <cstdint>

// A master spread, named after its master.
class TS65MasterSpread : public MVGMasterSpread, public Element {
public:
    explicit TS65MasterSpread(const CMVString& name) : Element(kElementType), fName(name) {}

    Value* GetName() override;
    Value* GetMasterSpreadValue3() override;
    Value* GetMasterSpreadValue4() override;
    Value* GetMasterSpreadValue5() override;

private:
    CMVString fName;
};

// A spread of regular pages, knowing whether it opens or closes the document.
class TS65RegularSpread : public MVGRegularSpread, public Element {
public:
    TS65RegularSpread(uint16_t first, uint16_t last) : Element(kElementType), fFirst(first), fLast(last) {}

    Value* GetRegularSpreadValue1() override;
    Value* GetRegularSpreadValue2() override;
    Value* GetRegularSpreadValue4() override;
    Value* GetIsFirstSpread() override;
    Value* GetIsLastSpread() override;

private:
    uint16_t fFirst;
    uint16_t fLast;
};
