// The list data of the Go To Anchor panel's document and anchor drop-downs.
#include "AnchorListData.h"

#include "shell/RegisterImplementation.h"

namespace {

template <class I, class Entry>
class AnchorListData final : public CTSUnknown<I> {
public:
    using CTSUnknown<I>::CTSUnknown;
    void SetList(const std::vector<Entry>& entries) override { entries_ = entries; }
    void GetList(std::vector<Entry>& entries) const override { entries = entries_; }

private:
    std::vector<Entry> entries_;
};

using AnchorFileListData = AnchorListData<IAnchorFileListData, knobwell::AnchorFileEntry>;
using AnchorTypeListData = AnchorListData<IAnchorTypeListData, knobwell::AnchorEntry>;

}  // namespace

REGISTER_IMPLEMENTATION(AnchorFileListData, 0x159D3, false);
REGISTER_IMPLEMENTATION(AnchorTypeListData, 0x159D4, false);
