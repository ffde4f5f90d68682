#pragma once

#include "marvosa/MVG.h"
#include "tsmodule/RecordCopy.h"

#include <windows.h>

#include <cstdint>
#include <utility>

// How a frame holds its content: insets, alignment and fitting, from the
// frame's drawing-object record.
class TS65FrameOptions : public MVGFrameOptions, public Element {
public:
    explicit TS65FrameOptions(tsmodule::OwnedBytes record)
        : Element(kElementType), fRecord(std::move(record)) {}

    Value* GetBottomInset() override;
    Value* GetContentFitting() override;
    Value* GetHorizontalAlignment() override;
    Value* GetLeftInset() override;
    Value* GetMaintainAspectRatio() override;
    Value* GetRightInset() override;
    Value* GetTopInset() override;
    Value* GetVerticalAlignment() override;
    Value* GetVerticalAlignmentInterParagraphMaximum() override { return nullptr; }

private:
    // The inset at `offset` of the frame's inset block; none for objects
    // that are not frames.
    Value* inset(uint32_t offset) const;
    // Where the frame's block of insets and alignments starts; 0 for none.
    uint32_t block() const;

    tsmodule::OwnedBytes fRecord;
};
