/*
 * Answers RGB and CMYK components as percentages, both picked from one shared array of values.
 */
#include "kttables/KTColourValueElements.h"

#include "kttables/KTColourComponents.h"
#include "marvosa/ValueUtil.h"

namespace {

// These are array indices and start at 1, so red is values[1] and black values[7]; reordering the
// names would silently answer another component.
enum Component { kRed = 1, kGreen, kBlue, kCyan, kMagenta, kYellow, kBlack };

Value* percent(const kttables::KTColourValues& values, Component component) {
    return ValueUtil::CreateValuePercent(kttables::percentOfFull(values.values[component]));
}

}  // namespace

Value* KTRGB::GetBlue() { return percent(fValues, kBlue); }
Value* KTRGB::GetGreen() { return percent(fValues, kGreen); }
Value* KTRGB::GetRed() { return percent(fValues, kRed); }

Value* KTCMYK::GetBlack() { return percent(fValues, kBlack); }
Value* KTCMYK::GetCyan() { return percent(fValues, kCyan); }
Value* KTCMYK::GetMagenta() { return percent(fValues, kMagenta); }
Value* KTCMYK::GetYellow() { return percent(fValues, kYellow); }
