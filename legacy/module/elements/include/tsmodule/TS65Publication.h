#pragma once

#include "marvosa/MVG.h"
#include "tsmodule/ConversionUtilities.h"

#include <windows.h>

#include <cstdint>

class TS65Support;

// The publication: answers from its own copy of the publication record, and
// keeps the support alive while the framework holds it.
class TS65Publication : public MVGPublication, public Element {
public:
    // Takes the record copy (module memory) whatever happens.
    explicit TS65Publication(uint8_t* record);
    ~TS65Publication() override;

    Value* GetFileKind() override;
    Value* GetPublicationValue6() override;
    Value* GetPublicationValue8() override;
    Value* GetPublicationValue11() override;
    Value* GetPagesPerSpread() override;
    Value* GetPublicationValue17() override;
    Value* GetPublicationValue18() override;
    Value* GetPageHeight() override;
    Value* GetPageKind() override;
    Value* GetPageWidth() override;
    Value* GetPublicationValue22() override;
    Value* GetPublicationValue23() override;
    Value* GetIsReversedSides() override;
    Value* GetPublicationValue27() override;
    Value* GetPublicationValue28() override;
    Value* GetPublicationValue34() override;

private:
    uint8_t* fRecord;
    TS65Support* fSupport = nullptr;
    MVReal fPageWidth = 0;
    MVReal fPageHeight = 0;
};
