/*
 * Holds a number with its range, step size and text format, and converts it to and from text.
 * Parsing and stepping both end in SetValueClamped, and a new bound pulls the stored value back
 * into range.
 */
#include "canvas_controls/UI_NumberData.h"

#include "canvas_core/NumberText.h"
#include "canvas_nodes/InputEvents.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace zelui::ui {

namespace {

constexpr unsigned kParseFlags = 1;

std::wstring wide(const std::u16string& text) { return std::wstring(text.begin(), text.end()); }

}  // namespace

void UI_NumberData::SetValueClamped(double x) {
    // Comparisons with NaN are false, so without this test it would pass both bounds and be
    // stored.
    if (std::isnan(x)) return;
    value_ = x > maxValue_ ? maxValue_ : x < minValue_ ? minValue_ : x;
}

void UI_NumberData::SetMinValue(double bound) {
    if (std::isnan(bound)) return;
    minValue_ = bound;
    if (value_ > maxValue_) value_ = maxValue_;
    if (value_ < minValue_) value_ = minValue_;
}

void UI_NumberData::SetMaxValue(double bound) {
    if (std::isnan(bound)) return;
    maxValue_ = bound;
    if (value_ > maxValue_) value_ = maxValue_;
    if (value_ < minValue_) value_ = minValue_;
}

std::u16string UI_NumberData::Format() const {
    const std::wstring text = zelcore::format_number(0, decimalPlaces_, unsigned(formatFlags_), value_);
    return std::u16string(text.begin(), text.end());
}

bool UI_NumberData::ParseAndSet(const std::u16string& text) {
    // The result is compared with the number as displayed, not as stored. If 1.234 is shown as
    // 1.23, entering 1.23 stores 1.23 but returns false.
    const double shown = zelcore::parse_number(wide(Format()), kParseFlags);
    SetValueClamped(zelcore::parse_number(wide(text), kParseFlags));
    return value_ != shown;
}

void UI_NumberData::Step(std::uint8_t modifiers, bool widenDecimals, double count) {
    double step = increment_;
    if (modifiers & kModifierShift)
        step = largeStepIsFactor ? largeStep * increment_ : largeStep;
    else if (modifiers & kModifierControl)
        step = smallStepIsFactor ? smallStep * increment_ : smallStep;
    // Adds decimal places when the step needs them, and never removes any. A step of 0.01 gives
    // floor(2 + 0.5) = 2 places.
    if (widenDecimals && step > 0 && std::log10(step) < 0) {
        const int wanted = int(std::floor(-std::log10(step) + 0.5));
        if (wanted > decimalPlaces_) decimalPlaces_ = wanted;
    }
    const double moved = step * count + value_;
    // Snaps to a multiple of the step: from 12 with step 5 and count 1, moved is 17, the quotient
    // is floor(3.9) = 3 and the result 15. A zero step gives no finite quotient and so skips the
    // snap.
    const double quotient = std::floor(moved / step + 0.5);
    // The grid snap counts in whole steps; a value further than a 32-bit count of
    // steps from zero is moved without snapping rather than wrapped to the far side.
    constexpr double kMostSteps = double(std::numeric_limits<std::int32_t>::max());
    const bool snaps = std::isfinite(quotient) && std::fabs(quotient) <= kMostSteps;
    SetValueClamped(snaps ? step * quotient : moved);
}

}  // namespace zelui::ui
