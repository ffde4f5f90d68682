#pragma once

#include "swf/TagActionRecord.h"

#include <string>
#include <string_view>
#include <vector>

namespace swf {

// The strings that PushConstant refers to by index, in the order they were added.
class TagActionConstantPool : public TagActionRecord {
public:
    TagActionConstantPool() : TagActionRecord(ActionCode::ConstantPool) {}

    void Add(std::string_view text);
    void Write(SwfBitWriter& writer) override;
    std::unique_ptr<TagActionRecord> Clone() const override;

    const std::vector<std::string>& strings() const { return strings_; }

private:
    std::vector<std::string> strings_;
};

}  // namespace swf
