#pragma once

#include "marvosa/MVG.h"

#include <windows.h>

#include <cstdint>

// The publication's one section, read from the support's copy of the
// publication record.
class TS65Section : public MVGSection, public Element {
public:
    explicit TS65Section(const uint8_t* record) : Element(kElementType), fRecord(record) {}

    Value* GetSectionValue1() override;
    Value* GetStartPageNumber() override;
    Value* GetName() override;
    Value* GetStartPage() override;
    Value* GetPageNumberingStyle() override;
    Value* GetSectionValue6() override;

private:
    const uint8_t* fRecord;
};
