#pragma once

#include "marvosa/MVG.h"
#include "tsmodule/DrawingGeometry.h"

#include <windows.h>

#include <cstdint>
#include <utility>

// How text flows around an object: offsets, option and the wrap path, from
// the object's record and transformation.
class TS65TextWrapSettings : public MVGTextWrapSettings, public Element {
public:
    explicit TS65TextWrapSettings(DrawingGeometryHold geometry)
        : Element(kElementType), fGeometry(std::move(geometry)) {}

    Value* GetBottomOffset() override;
    Value* GetLeftOffset() override;
    Value* GetOption() override;
    Value* GetRightOffset() override;
    Value* GetTextFlow() override;
    Value* GetTopOffset() override;
    Value* GetVertexList() override { return fGeometry->GetWrapPath(); }
    Value* GetWrapFlag() override;

private:
    Value* offset(uint32_t at) const;
    bool textBlock() const;

    DrawingGeometryHold fGeometry;
};
