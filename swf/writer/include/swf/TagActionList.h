#pragma once

#include "swf/SwfSerializeable.h"
#include "swf/TagActionRecord.h"

#include <memory>
#include <vector>

namespace swf {

class SwfScript;

// The actions of a DoAction tag or a button condition, closed by the end-of-actions byte.
class TagActionList : public SwfSerializeable {
public:
    void Append(std::unique_ptr<TagActionRecord> record);
    // Appends a copy of every action of the script, so the script itself stays as it is.
    void AppendClones(const SwfScript& script);
    void Write(SwfBitWriter& writer) override;

    const std::vector<std::unique_ptr<TagActionRecord>>& records() const { return records_; }

private:
    std::vector<std::unique_ptr<TagActionRecord>> records_;
};

}  // namespace swf
