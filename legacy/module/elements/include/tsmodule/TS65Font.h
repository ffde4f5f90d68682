#pragma once

#include "marvosa/MVG.h"

#include <windows.h>

#include <cstdint>

// One font of the document; owns its copy of the font record, whose name has
// lost its character-set suffix already.
class TS65Font : public MVGFont, public Element {
public:
    static constexpr uint32_t kRecordSize = 94;
    static constexpr uint32_t kNameSize = 32;
    static constexpr uint32_t kCharacterSet = 64;

    // Takes the record copy (module memory).
    explicit TS65Font(uint8_t* record) : Element(kElementType), fRecord(record) {}
    ~TS65Font() override;

    Value* GetName() override;
    Value* GetWritingScript() override;

private:
    uint8_t* fRecord;
};

namespace tsmodule {
// Cuts the suffix Windows gives a font name for its character set, from a
// record's name field and character-set byte; the byte changes where the
// suffix names the set.
void CutFontName(uint8_t* record);
}  // namespace tsmodule
