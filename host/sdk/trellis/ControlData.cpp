#include "ControlData.h"

#include "WidgetBroadcast.h"
#include "lintel/ITSStream.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <cwctype>

namespace trellis {
namespace {

MessageID stateMessage(ITriStateControlData::State state) {
    switch (state) {
    case ITriStateControlData::kSelected:
        return kTurnedOnMessage;
    case ITriStateControlData::kMixed:
        return kMixedMessage;
    default:
        return kTurnedOffMessage;
    }
}

bool validState(std::int32_t state) {
    return state == ITriStateControlData::kDeselected || state == ITriStateControlData::kMixed ||
           state == ITriStateControlData::kSelected;
}

}  // namespace

// A state that is none of the three is no state a widget can show: ignored.
void TriStateControlData::SetState(State state, bool16 redraw, bool16 notify) {
    if (!validState(state) || state == state_) return;
    state_ = state;
    if (redraw) invalidate(Boss());
    if (notify) broadcast(Boss(), stateMessage(state), kDefaultIID);
}

// A damaged view's state reads as deselected rather than as a fourth state.
void TriStateControlData::ReadWrite(ITSStream* stream, ImplementationID) {
    std::int32_t state = state_;
    stream->XferInt32(state);
    state_ = validState(state) ? static_cast<State>(state) : kDeselected;
}

// A widget shows a translatable text as the session's translation of it, as
// the host's own widgets do; what a user typed arrives untranslatable.
void TextControlData::SetString(const TSString& text, bool16 redraw, bool16 notify) {
    TSString shown = text;
    shown.Translate();
    if (shown == text_) return;
    text_ = shown;
    selectionStart_ = selectionEnd_ = 0;
    if (redraw) invalidate(Boss());
    if (notify) broadcast(Boss(), kTextChangedMessage, kDefaultIID);
}

void TextControlData::Commit(bool16 notify) {
    if (notify) broadcast(Boss(), kTextCommittedMessage, kDefaultIID);
}

void TextControlData::SelectText(std::int32_t start, std::int32_t end) {
    const auto length = static_cast<std::int32_t>(std::wcslen(text_.GrabTString()));
    if (end == kTextEnd || end > length) end = length;
    start = std::clamp(start, std::int32_t{0}, end);
    selectionStart_ = start;
    selectionEnd_ = end;
}

void TextControlData::GetSelection(std::int32_t& start, std::int32_t& end) const {
    start = selectionStart_;
    end = selectionEnd_;
}

void TextControlData::ReadWrite(ITSStream* stream, ImplementationID) {
    stream->XferString(text_);
    if (!stream->IsReading()) return;
    // A view's text is a key, shown as its translation.
    text_.SetTranslatable(kTrue);
    text_.Translate();
}

void TextMixedState::SetState(bool16 mixed, bool16 redraw, bool16 notify) {
    if ((mixed != kFalse) == mixed_) return;
    mixed_ = mixed != kFalse;
    if (redraw) invalidate(Boss());
    if (notify) broadcast(Boss(), mixed_ ? kMixedMessage : kTurnedOffMessage, kDefaultIID);
}

void RangeData::SetRange(double lower, double upper) {
    if (!std::isfinite(lower) || !std::isfinite(upper)) return;
    lower_ = lower;
    upper_ = std::max(lower, upper);
}

// Bounds that are no finite numbers (a damaged view) are ignored.
void RangeData::ReadWrite(ITSStream* stream, ImplementationID) {
    double lower = lower_, upper = upper_;
    stream->XferReal64(lower);
    stream->XferReal64(upper);
    SetRange(lower, upper);
}

std::int32_t NumberWithinRange(const TSString& text, const IRangeData& range) {
    const double lower = std::ceil(range.GetLower()), upper = std::floor(range.GetUpper());
    const wchar_t* digits = text.GrabTString();
    while (*digits && std::iswspace(*digits)) ++digits;
    wchar_t* end = nullptr;
    const double typed = std::wcstod(digits, &end);
    double value = end == digits || !std::isfinite(typed) ? lower : std::trunc(typed);
    value = std::clamp(value, lower, std::max(lower, upper));
    value = std::clamp(value, -2147483648.0, 2147483647.0);
    return static_cast<std::int32_t>(value);
}

}  // namespace trellis
