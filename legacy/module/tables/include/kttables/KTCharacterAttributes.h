#pragma once

#include "kttables/KTRecords.h"
#include "marvosa/MVG.h"

#include <windows.h>

#include <cstdint>

// A run's character format: it owns its copy of the format record.
class KTCharacterAttributes : public MVGCharacterAttributes, public Element {
public:
    // `color` and `font` are the elements the format's colour key and font
    // reference resolve to, 0xFFFFFFFF for none.
    KTCharacterAttributes(const kttables::KTFormat& format, uint32_t color, uint32_t font)
        : Element(kElementType), fFormat(format), fColor(color), fFont(font) {}

    Value* GetBold() override;
    Value* GetCharacterCase() override;
    Value* GetCharacterPosition() override;
    Value* GetColor() override;
    Value* GetFont() override;
    Value* GetFontSize() override;
    Value* GetIsUnicode() override;
    Value* GetItalics() override;
    Value* GetKerning() override;
    Value* GetLeading() override;
    Value* GetOutline() override;
    Value* GetShadow() override;
    Value* GetUnderline() override;

private:
    Value* style(uint32_t bit) const;

    kttables::KTFormat fFormat;
    uint32_t fColor;
    uint32_t fFont;
};
