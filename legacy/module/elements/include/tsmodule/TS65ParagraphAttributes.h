/*
 * Answers the framework's questions about one paragraph's look, a getter to each attribute, out of
 * a record pair handed over at construction. That pair is the only state the class adds and
 * nothing declared here replaces it, so an element stands for the same look for its whole life.
 * Three private helpers take places within a record as offsets, masks or shifts.
 */
#pragma once

#include "marvosa/MVG.h"
#include "tsmodule/RecordPair.h"

#include <windows.h>

#include <cstdint>

// The look of a paragraph from its 92-byte paragraph record, or from its
// style's when the run holds none.
class TS65ParagraphAttributes : public MVGParagraphAttributes, public Element {
public:
    // Taken by value and then moved into the field, so a caller done with its own pair can hand it
    // over with std::move.
    explicit TS65ParagraphAttributes(tsmodule::RecordPair records)
        : Element(kElementType), fRecords(std::move(records)) {}

    Value* GetAlignment() override;
    Value* GetAutoLeading() override;
    Value* GetColumnBreakBefore() override;
    Value* GetDropCapDistanceFromText() override;
    Value* GetDropCapDropOrHangingIndent() override;
    Value* GetDropCapNumberOfCharacters() override;
    Value* GetDropCapNumberOfLines() override;
    Value* GetFirstIndent() override;
    Value* GetGridSize() override;
    Value* GetHangingPunctuation() override;
    Value* GetIncludeInTableOfContents() override;
    Value* GetKeepLinesTogetherEndNumberOfLines() override;
    Value* GetKeepLinesTogetherOption() override;
    Value* GetKeepLinesTogetherStartNumberOfLines() override;
    Value* GetKeepWithNext() override;
    Value* GetKeepWithNextNumberOfLines() override;
    Value* GetKerning() override;
    Value* GetLeftIndent() override;
    Value* GetPageBreakBefore() override;
    Value* GetPairKerning() override;
    Value* GetPairKerningAmount() override;
    Value* GetRightIndent() override;
    Value* GetRuleAbove() override;
    Value* GetRuleBelow() override;
    Value* GetSpaceAfter() override;
    Value* GetSpaceBefore() override;

private:
    Value* length(uint32_t offset) const;
    Value* flag(uint32_t offset, uint16_t mask, bool word) const;
    Value* keepLines(uint32_t shift) const;

    tsmodule::RecordPair fRecords;
};
