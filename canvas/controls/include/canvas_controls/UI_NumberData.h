#pragma once

#include <cfloat>
#include <cstdint>
#include <string>

namespace zelui::ui {

// The value model of the numeric controls: a value kept inside a range, the steps
// that keys, the wheel and dragging move it by, and how it is written as text.
class UI_NumberData {
public:
    virtual ~UI_NumberData() = default;

    // A value that is not a number leaves the stored one as it is.
    void SetValueClamped(double x);
    // Re-clamps the value; when the bounds cross, the lower bound wins.
    void SetMinValue(double bound);
    void SetMaxValue(double bound);
    void SetIncrement(double increment) { increment_ = increment; }
    void SetFormatFlags(std::uint16_t flags) { formatFlags_ = flags; }
    void SetDecimalPlaces(int places) { decimalPlaces_ = places; }

    std::u16string Format() const;
    // Answers whether the value now differs from what the previous text shows.
    bool ParseAndSet(const std::u16string& text);
    // Modifiers: Shift takes the large step, else Control the small one.
    void Step(std::uint8_t modifiers, bool widenDecimals, double count);

    double Value() const { return value_; }
    double MinValue() const { return minValue_; }
    double MaxValue() const { return maxValue_; }
    double Increment() const { return increment_; }
    int DecimalPlaces() const { return decimalPlaces_; }
    std::uint16_t FormatFlags() const { return formatFlags_; }

    double largeStep = 10.0;
    double smallStep = 0.1;
    bool largeStepIsFactor = true;
    bool smallStepIsFactor = true;

private:
    std::uint16_t formatFlags_ = 0;
    int decimalPlaces_ = 0;
    double increment_ = 1.0;
    double value_ = 0.0;
    double minValue_ = -DBL_MAX;
    double maxValue_ = DBL_MAX;
};

}  // namespace zelui::ui
