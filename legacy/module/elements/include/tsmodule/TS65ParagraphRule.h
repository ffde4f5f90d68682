#pragma once

#include "marvosa/MVG.h"
#include "tsmodule/RecordPair.h"

#include <windows.h>

// A rule above or below a paragraph from its 18-byte rule block; its stroke
// hangs below it.
class TS65ParagraphRule : public MVGParagraphRule, public Element {
public:
    explicit TS65ParagraphRule(tsmodule::RecordPair records)
        : Element(kElementType), fRecords(std::move(records)) {}

    Value* GetRuleOption() override;
    Value* GetOffset() override;
    Value* GetIsAutoOffset() override;
    Value* GetLeftIndent() override;
    Value* GetRightIndent() override;
    Value* GetStrokeWidth() override;
    // The same answers as GetOffset and GetIsAutoOffset.
    Value* GetParagraphRuleValue14() override { return GetOffset(); }
    Value* GetParagraphRuleValue15() override { return GetIsAutoOffset(); }

private:
    Value* length(uint32_t offset) const;

    tsmodule::RecordPair fRecords;
};
