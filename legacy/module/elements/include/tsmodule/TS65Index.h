#pragma once

#include "marvosa/MVG.h"

#include <windows.h>

// The publication's index settings, answered from the support's copy of the
// publication record whenever they are asked for.
class TS65Index : public MVGIndex, public Element {
public:
    TS65Index() : Element(kElementType) {}

    Value* GetIndexString1() override;
    Value* GetIndexString2() override;
    Value* GetIndexString3() override;
    Value* GetIndexString4() override;
    Value* GetIndexString5() override;
    Value* GetIndexFormatCode() override;
    Value* GetIndexFlag1() override;
    Value* GetIndexFlag2() override;
    Value* GetIndexFlag3() override;
    Value* GetIndexFlag4() override;
    Value* GetIndexString6() override;
    Value* GetIndexFlag5() override;
    Value* GetIndexFlag6() override;
    Value* GetIndexText() override;
    Value* GetIndexValue15() override { return nullptr; }
    Value* GetIndexValue16() override { return nullptr; }
};
