/*
 * Answers a font's name and writing script from its own copy of a font table entry, taken at
 * construction.
 */
#pragma once

#include "kttables/KTObjectReader.h"
#include "kttables/KTRecords.h"
#include "marvosa/MVG.h"

#include <windows.h>

#include <cstdint>

class KTFont : public MVGFont, public Element {
public:
    explicit KTFont(const kttables::KTFontEntry& font) : Element(kElementType), fFont(font) {}

    Value* GetName() override;
    Value* GetWritingScript() override;

private:
    kttables::KTFontEntry fFont;
};
