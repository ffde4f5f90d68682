#pragma once

// What widgets show and the user changes: the state of check boxes, radio
// buttons and eye cells (tri-state, interface 0x62B), the text of text edits
// (0x603) and whether it is mixed (0x639). A change made with `notify` is broadcast on the widget's
// subject (0x119) under the interface's ID as protocol; without it, nothing is
// told. Setting what the widget already holds changes and tells nothing.
#include "lintel/ITSUnknown.h"
#include "lintel/TSString.h"

#include <cstdint>

// Changes widgets broadcast.
inline constexpr MessageID kTurnedOnMessage{0x768};   // selected, or a button pressed
inline constexpr MessageID kTurnedOffMessage{0x767};  // deselected
inline constexpr MessageID kMixedMessage{0x769};      // set to the mixed state
inline constexpr MessageID kTextChangedMessage{0x78B};
inline constexpr MessageID kTextCommittedMessage{0x774};
// The protocol a push button's press is broadcast under.
inline constexpr TSIID kButtonProtocol{0x602};

class ITriStateControlData : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID{0x62B};
    enum State : std::int32_t { kDeselected = 0, kMixed = 1, kSelected = 2 };

    virtual State GetState() const = 0;
    virtual void SetState(State state, bool16 redraw = kTrue, bool16 notify = kTrue) = 0;
    bool16 IsSelected() const { return GetState() == kSelected; }
    bool16 IsDeselected() const { return GetState() == kDeselected; }
    bool16 IsMixed() const { return GetState() == kMixed; }
    void Select(bool16 redraw = kTrue, bool16 notify = kTrue) { SetState(kSelected, redraw, notify); }
    void Deselect(bool16 redraw = kTrue, bool16 notify = kTrue) { SetState(kDeselected, redraw, notify); }
    void SetMixed(bool16 redraw = kTrue, bool16 notify = kTrue) { SetState(kMixed, redraw, notify); }

protected:
    ~ITriStateControlData() = default;
};

// Whether a text edit shows a mixed value (interface 0x639): a selection of
// objects whose texts differ. Turning mixed broadcasts kMixedMessage, turning
// back kTurnedOffMessage, under 0x639, with `notify`; typing into a mixed
// text edit turns it back.
class ITextMixedState : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID{0x639};
    enum State : std::int32_t { kNotMixed = 0, kMixed = 1 };

    virtual State GetState() const = 0;
    virtual void SetMixed(bool16 redraw = kTrue, bool16 notify = kTrue) = 0;
    virtual void ClearMixed(bool16 redraw = kTrue, bool16 notify = kTrue) = 0;
    virtual void SetState(bool16 mixed, bool16 redraw = kTrue, bool16 notify = kTrue) = 0;

protected:
    ~ITextMixedState() = default;
};

class ITextControlData : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID{0x603};

    virtual TSString GetString() const = 0;
    // Broadcasts kTextChangedMessage when the text changes.
    virtual void SetString(const TSString& text, bool16 redraw = kTrue, bool16 notify = kTrue) = 0;
    // Broadcasts kTextCommittedMessage: the user confirmed the text (Enter, or
    // the focus left a text they changed).
    virtual void Commit(bool16 notify = kTrue) = 0;
    // The selected units of the text, from `start` up to `end` (kTextEnd: the
    // end of the text); what the user types replaces them. Setting the text
    // leaves nothing selected. Nothing is told.
    static constexpr std::int32_t kTextEnd = -1;
    virtual void SelectText(std::int32_t start, std::int32_t end) = 0;
    // The selection as offsets into the text; start == end when none.
    virtual void GetSelection(std::int32_t& start, std::int32_t& end) const = 0;

protected:
    ~ITextControlData() = default;
};

// The bounds of a numeric text edit's value (interface 0x638), read from its
// view (block: real lower, real upper). A committed text is made a whole
// number within them, so what the field gives on commit is always in range.
class IRangeData : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID{0x638};

    virtual double GetLower() const = 0;
    virtual double GetUpper() const = 0;
    // A lower bound above the upper one is taken as both.
    virtual void SetRange(double lower, double upper) = 0;

protected:
    ~IRangeData() = default;
};
