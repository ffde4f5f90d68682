#pragma once

#include "canvas_drawbot/SupplierInterface.h"
#include "canvas_nodes/RectT.h"

#include <string>

namespace zelui::ui {

using zelcore::geom::RectF;

// The family and size a control draws its text in.
struct FontSpec {
    std::u16string family;
    float size = 11.0f;
};

// What every control with a text label offers beside its node interface; each
// control keeps the values itself.
class UI_TextControlBase {
public:
    virtual ~UI_TextControlBase() = default;

    virtual void SetText(const std::u16string&) {}
    virtual std::u16string GetText() const = 0;
    virtual RectF GetTextBounds() = 0;
    virtual float GetTextBaseline(zelui::drawbot::SupplierInterface& supplier);
    virtual void SetFontSize(float) {}
    virtual float GetFontSize() const { return 11.0f; }
    virtual void SetFontFamily(const std::u16string&) {}
    virtual std::u16string GetFontFamily() const;
    FontSpec GetFontSpec() const { return {GetFontFamily(), GetFontSize()}; }
    virtual void SetFontStyle(const std::u16string&) {}
    virtual std::u16string GetFontStyle() const { return {}; }
    virtual void SetTextTruncation(int) {}
    virtual int GetTextTruncation() const { return 0; }
    virtual void SetTextAlignment(int) {}
    virtual int GetTextAlignment() const { return 0; }
};

}  // namespace zelui::ui
