#pragma once

#include "swf/SwfTag.h"
#include "swf/TagActionList.h"
#include "swf/TagButtonRecords.h"

#include <cstdint>

namespace swf {

// DefineButton2: the button's records and its condition actions. Both codes it is made for write
// this layout; the plain actions of the first button tag are held but never written.
class DefineButtonTag : public SwfDefinitionTag {
public:
    static constexpr uint8_t kTrackAsMenu = 0x01;

    DefineButtonTag() = default;
    // Records of a first button tag (code 7) are marked as such; they are written alike.
    explicit DefineButtonTag(bool forButton2) : characters(forButton2) {}

    // The offset field states the distance to the first condition action, or 0 when there is
    // none. Raises LimitExceeded when the records are too long for it.
    void Write(SwfBitWriter& writer) override;
    void AddReferencedIds(std::vector<uint16_t>& ids) const override;

    uint8_t flags = 0;
    TagButtonCharacterList characters{true};
    TagActionList plainActions;
    TagButtonActionList conditionActions;
};

}  // namespace swf
