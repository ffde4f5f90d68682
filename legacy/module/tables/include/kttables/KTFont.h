#pragma once

// clang-format off
#include <windows.h>

#include "marvosa/MVG.h"
// clang-format on

#include "kttables/KTObjectReader.h"
#include "kttables/KTRecords.h"

#include <cstdint>

class KTFont : public MVGFont, public Element {
public:
    explicit KTFont(const kttables::KTFontEntry& font) : Element(kElementType), fFont(font) {}

    Value* GetName() override;
    Value* GetWritingScript() override;

private:
    kttables::KTFontEntry fFont;
};
