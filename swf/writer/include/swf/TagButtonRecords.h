#pragma once

#include "swf/SwfCXForm.h"
#include "swf/SwfSerializeable.h"
#include "swf/TagActionList.h"
#include "swf/TagMatrix.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace swf {

// The records a DefineButton2 tag is built from: the characters shown in the button's states
// and the action lists run on its events.

// One character shown in one or more states of a button.
class TagButtonRecord : public SwfSerializeable {
public:
    // State flags.
    static constexpr uint8_t kUp = 0x01;
    static constexpr uint8_t kOver = 0x02;
    static constexpr uint8_t kDown = 0x04;
    static constexpr uint8_t kHitTest = 0x08;

    TagButtonRecord(bool forButton2, uint8_t stateFlags) : forButton2(forButton2), stateFlags(stateFlags) {}
    // Flags, id, depth, matrix, and the colour transform even when it is untouched.
    void Write(SwfBitWriter& writer) override;

    bool forButton2;
    uint8_t stateFlags;
    uint16_t characterId = 0;
    uint16_t depth = 0;
    TagMatrix matrix;
    SwfCXForm colorTransform;
};

// The records of a button, closed by the character end flag.
class TagButtonCharacterList : public SwfSerializeable {
public:
    explicit TagButtonCharacterList(bool forButton2) : forButton2(forButton2) {}
    // Appends a record showing nothing yet, at depth 0 with identity matrix and transform, for
    // the caller to fill.
    TagButtonRecord& NewRecord(uint8_t stateFlags);
    void Write(SwfBitWriter& writer) override;

    bool forButton2;
    std::vector<std::unique_ptr<TagButtonRecord>> records;
};

// Actions run when one of the button events in `conditions` happens.
class TagButtonAction : public SwfSerializeable {
public:
    // Condition bits; the key code sits above them, shifted left by one.
    static constexpr uint16_t kIdleToOverUp = 0x0001;
    static constexpr uint16_t kOverUpToIdle = 0x0002;
    static constexpr uint16_t kOverUpToOverDown = 0x0004;
    static constexpr uint16_t kOverDownToOverUp = 0x0008;
    static constexpr uint16_t kOverDownToOutDown = 0x0010;
    static constexpr uint16_t kOutDownToOverDown = 0x0020;
    static constexpr uint16_t kOutDownToIdle = 0x0040;
    static constexpr uint16_t kIdleToOverDown = 0x0080;
    static constexpr uint16_t kOverDownToIdle = 0x0100;

    void Write(SwfBitWriter& writer) override;

    uint16_t conditions = 0;
    TagActionList actions;
};

// The condition actions of a button. Each but the last starts with its own size, so a reader can
// step to the next one; the last states 0.
class TagButtonActionList : public SwfSerializeable {
public:
    TagButtonAction& NewAction();
    // Raises LimitExceeded for an action too long for its 16-bit size.
    void Write(SwfBitWriter& writer) override;

    std::vector<std::unique_ptr<TagButtonAction>> actions;
};

}  // namespace swf
