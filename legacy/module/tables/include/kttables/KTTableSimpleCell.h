#pragma once

#include "kttables/KTRecords.h"
#include "marvosa/MVG.h"

#include <windows.h>

#include <cstdint>

// The stroke elements around a cell; kNoStroke where a border is unset.
struct KTCellStrokes {
    static constexpr uint32_t kNoStroke = 0xFFFFFFFF;
    uint32_t top = kNoStroke;
    uint32_t bottom = kNoStroke;
    uint32_t left = kNoStroke;
    uint32_t right = kNoStroke;
};

// One cell over its record, whose width and height are its column's and row's.
class KTTableSimpleCell : public MVGTableSimpleCell, public Element {
public:
    KTTableSimpleCell(const kttables::KTCellRecord& record, const KTCellStrokes& strokes)
        : Element(kElementType), fRecord(record), fStrokes(strokes) {}

    Value* GetAlignment() override;
    Value* GetBottomStrokeId() override;
    Value* GetColumnSpan() override;
    Value* GetColumnIndex() override;
    Value* GetColumnWidth() override;
    Value* GetLeftStrokeId() override;
    Value* GetRightStrokeId() override;
    Value* GetRowHeight() override;
    Value* GetRowIndex() override;
    Value* GetRowSpan() override;
    Value* GetTopStrokeId() override;

private:
    kttables::KTCellRecord fRecord;
    KTCellStrokes fStrokes;
    // The cell's own alignment code: nothing in the stream sets it, so it
    // maps as code 0 does; the frame options carry the cell format's.
    int32_t fAlignmentCode = 0;
};
