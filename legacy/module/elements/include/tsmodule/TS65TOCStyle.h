#pragma once

#include "marvosa/MVG.h"

#include <windows.h>

#include <cstdint>

// The publication's one table-of-contents style, answered from its record.
class TS65TOCStyle : public MVGTOCStyle, public Element {
public:
    TS65TOCStyle() : Element(kElementType) {}

    Value* GetTOCFlag() override;
    Value* GetName() override;
    Value* GetTOCOption() override;
    Value* GetFormat() override;
    Value* GetTitle() override;
    Value* GetTitleStyleID() override;
};

// One paragraph style the table of contents gathers.
class TS65TOCEntry : public MVGTOCEntry, public Element {
public:
    explicit TS65TOCEntry(uint32_t style) : Element(kElementType), fStyle(style) {}

    Value* GetParagraphStyleID() override;
    Value* GetLevel() override;
    Value* GetTOCEntryValue3() override { return nullptr; }
    Value* GetEntryText() override;
    Value* GetSourceStyleID() override;
    Value* GetFormat() override;

private:
    uint32_t fStyle;
};
