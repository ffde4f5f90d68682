/*
 * Answers desired, maximum and minimum values for three kinds of spacing from a pair of paragraph
 * records. RecordPair::get picks one record as a whole, so values of the two are not mixed field
 * by field.
 */
#pragma once

#include "marvosa/MVG.h"
#include "tsmodule/RecordPair.h"

#include <windows.h>

#include <cstdint>

// The word and letter spacing a paragraph justifies with, from its paragraph
// record or its style's.
class TS65JustificationAttributes : public MVGJustificationAttributes, public Element {
public:
    // Taken by value and moved, so the element ends up owning both records.
    explicit TS65JustificationAttributes(tsmodule::RecordPair records)
        : Element(kElementType), fRecords(std::move(records)) {}

    Value* GetDesiredSpace1() override;
    Value* GetDesiredSpace2() override;
    Value* GetDesiredSpace3() override;
    Value* GetMaximumSpace1() override;
    Value* GetMaximumSpace2() override;
    Value* GetMaximumSpace3() override;
    Value* GetMinimumSpace1() override;
    Value* GetMinimumSpace2() override;
    Value* GetMinimumSpace3() override;
    Value* GetJustificationAttributesValue24() override { return nullptr; }

private:
    Value* percent(uint32_t offset) const;

    tsmodule::RecordPair fRecords;
};
