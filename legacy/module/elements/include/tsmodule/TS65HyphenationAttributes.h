#pragma once

#include "marvosa/MVG.h"
#include "tsmodule/RecordPair.h"

#include <windows.h>

// How a paragraph hyphenates and keeps characters from line ends, from its
// paragraph record or its style's.
class TS65HyphenationAttributes : public MVGHyphenationAttributes, public Element {
public:
    explicit TS65HyphenationAttributes(tsmodule::RecordPair records)
        : Element(kElementType), fRecords(std::move(records)) {}

    Value* GetConsecutiveHyphens() override;
    Value* GetConsecutiveHyphensUnlimited() override;
    Value* GetDictionaryLanguage() override;
    Value* GetHyphenationType() override;
    Value* GetOnOff() override;
    Value* GetZone() override;
    Value* GetKinsokuShori() override;

private:
    tsmodule::RecordPair fRecords;
};
