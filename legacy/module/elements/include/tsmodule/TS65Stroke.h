/*
 * Passes a stroke's raw fields on to the framework: the caller fills a StrokeFields and the
 * element keeps its own copy, so later changes to the caller's struct have no effect.
 */
#pragma once

#include "marvosa/MVG.h"

#include <windows.h>

#include <cstdint>

struct StrokeFields {
    uint32_t color = 0xFFFFFFFF;
    int16_t overprint = 0;
    int16_t reverse = 0;
    uint8_t style = 0;
    // Percent.
    uint16_t tint = 0;
    // 0 for a transparent background.
    int16_t background = 0;
    // In 1/1280 point.
    uint32_t weight = 0;
};

// A line's stroke: its colour, style, tint and weight.
class TS65Stroke : public MVGStroke, public Element {
public:
    explicit TS65Stroke(const StrokeFields& fields) : Element(kElementType), fFields(fields) {}

    Value* GetCapStyle() override;
    Value* GetColorRef() override;
    Value* GetJoinStyle() override;
    Value* GetOverprint() override;
    Value* GetReverse() override;
    Value* GetStyle() override;
    Value* GetTint() override;
    Value* GetTransparentBackground() override;
    // The field counts 1/1280 point, so a stored 640 is half a point.
    Value* GetWeight() override;

private:
    StrokeFields fFields;
};
