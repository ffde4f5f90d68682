#pragma once

#include "kttables/KTRecords.h"
#include "marvosa/MVG.h"

#include <windows.h>

#include <cstdint>

// A paragraph's format: the last run of the paragraph with a known format
// gave it, or it is zeroed.
class KTParagraphAttributes : public MVGParagraphAttributes, public Element {
public:
    explicit KTParagraphAttributes(const kttables::KTFormat& format)
        : Element(kElementType), fFormat(format) {}

    Value* GetAlignment() override;
    Value* GetSpaceBefore() override;

private:
    kttables::KTFormat fFormat;
};
