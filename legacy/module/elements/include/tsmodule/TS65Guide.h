#pragma once

#include "marvosa/MVG.h"

#include <windows.h>

#include <cstdint>

// One ruler guide at a position in twips.
class TS65Guide : public MVGGuide, public Element {
public:
    explicit TS65Guide(int32_t position) : Element(kElementType), fPosition(position) {}

    Value* GetLayer() override;
    Value* GetPosition() override;
    Value* GetGuideValue3() override;
    Value* GetGuideValue4() override;

private:
    int32_t fPosition;
};

// One column of a page: its start and end in twips.
class TS65ColumnPosition : public MVGColumnPosition, public Element {
public:
    TS65ColumnPosition(double start, double end) : Element(kElementType), fStart(start), fEnd(end) {}

    Value* GetEndPosition() override;
    Value* GetStartPosition() override;
    double Start() const { return fStart; }
    double End() const { return fEnd; }

private:
    double fStart;
    double fEnd;
};
