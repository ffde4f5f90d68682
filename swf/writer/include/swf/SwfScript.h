#pragma once

#include "swf/TagActionRecord.h"

#include <memory>
#include <string_view>
#include <vector>

namespace swf {

class TagActionConstantPool;
class TagActionPushData;

// A frame's actions. Consecutive pushes share one Push action; any other action between two
// pushes starts a new one.
class SwfScript {
public:
    virtual ~SwfScript() = default;

    void AddStop();
    void AddPop();
    void AddNewObject();
    void AddDefineLocal();
    void AddGetVariable();
    void AddCallMethod();
    // The first constant creates the pool at this place of the actions. Indexes count from 0 in
    // the order of the calls; a repeated text takes a new index.
    void AddConstant(std::string_view text);

    void PushNull();
    void PushDouble(double value);
    void PushInteger(int32_t value);
    void PushConstant(uint32_t index);

    const std::vector<std::unique_ptr<TagActionRecord>>& actions() const { return actions_; }

private:
    enum class PushType : uint8_t { Null = 2, Double = 6, Integer = 7, Constant8 = 8, Constant16 = 9 };

    void pushValue(PushType type, uint64_t value, uint32_t valueBytes);
    template <typename Record, typename... Args>
    Record& appendNew(Args&&... args);
    TagActionPushData& pushTarget();

    std::vector<std::unique_ptr<TagActionRecord>> actions_;
    TagActionConstantPool* constantPool_ = nullptr;
};

}  // namespace swf
