#pragma once

// The host's control data of check boxes, radio buttons and eye cells
// (tri-state) and of text edits.
#include "lintel/CTSUnknown.h"
#include "trellis/IControlData.h"

class ITSStream;

namespace trellis {

// Block in a view: i32 state (0 deselected, 1 mixed, 2 selected).
class TriStateControlData final : public CTSUnknown<ITriStateControlData> {
public:
    using CTSUnknown::CTSUnknown;
    State GetState() const override { return state_; }
    void SetState(State state, bool16 redraw, bool16 notify) override;
    void ReadWrite(ITSStream* stream, ImplementationID id);

private:
    State state_ = kDeselected;
};

// Block in a view: the text.
class TextControlData final : public CTSUnknown<ITextControlData> {
public:
    using CTSUnknown::CTSUnknown;
    TSString GetString() const override { return text_; }
    void SetString(const TSString& text, bool16 redraw, bool16 notify) override;
    void Commit(bool16 notify) override;
    void SelectText(std::int32_t start, std::int32_t end) override;
    void GetSelection(std::int32_t& start, std::int32_t& end) const override;
    void ReadWrite(ITSStream* stream, ImplementationID id);

private:
    TSString text_;
    std::int32_t selectionStart_ = 0, selectionEnd_ = 0;
};

class TextMixedState final : public CTSUnknown<ITextMixedState> {
public:
    using CTSUnknown::CTSUnknown;
    State GetState() const override { return mixed_ ? kMixed : kNotMixed; }
    void SetMixed(bool16 redraw, bool16 notify) override { SetState(kTrue, redraw, notify); }
    void ClearMixed(bool16 redraw, bool16 notify) override { SetState(kFalse, redraw, notify); }
    void SetState(bool16 mixed, bool16 redraw, bool16 notify) override;

private:
    bool mixed_ = false;
};

// Block in a view: real lower, real upper.
class RangeData final : public CTSUnknown<IRangeData> {
public:
    using CTSUnknown::CTSUnknown;
    double GetLower() const override { return lower_; }
    double GetUpper() const override { return upper_; }
    void SetRange(double lower, double upper) override;
    void ReadWrite(ITSStream* stream, ImplementationID id);

private:
    double lower_ = 0, upper_ = 0;
};

// The whole number a numeric field's typed text stands for, within its range:
// a text that is no number, or is empty, gives the lower bound.
std::int32_t NumberWithinRange(const TSString& text, const IRangeData& range);

}  // namespace trellis
