// The Event list's item to preselect, kept with the session's data.
#include "ActionMenus.h"
#include "lintel/CTSUnknown.h"
#include "lintel/ITSStream.h"
#include "shell/RegisterImplementation.h"

namespace {

class EventBehaviorData final : public CTSUnknown<IEventBehaviorData> {
public:
    using CTSUnknown::CTSUnknown;
    std::int32_t GetSelectedEventIndex() const override { return index_; }
    // The index is kept as given, without a check against the list's length.
    void SetSelectedEventIndex(std::int32_t index) override { index_ = index; }
    std::int32_t GetSpareValue() const override { return spare_; }
    void SetSpareValue(std::int32_t value) override { spare_ = value; }
    // The same calls serve reading and writing, so their order is the stored layout: the index,
    // then the spare value. Swapping them would misread data already saved.
    void ReadWrite(ITSStream* stream, ImplementationID) {
        stream->XferInt32(index_);
        stream->XferInt32(spare_);
    }

private:
    std::int32_t index_ = 0;
    std::int32_t spare_ = 9;
};

}  // namespace

REGISTER_IMPLEMENTATION(EventBehaviorData, 0x159E9, true);
