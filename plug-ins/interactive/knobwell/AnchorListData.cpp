// The list data of the Go To Anchor panel's document and anchor drop-downs.
#include "AnchorListData.h"

#include "shell/RegisterImplementation.h"

namespace {

template <class I, class List>
class AnchorListData final : public CTSUnknown<I> {
public:
    using CTSUnknown<I>::CTSUnknown;
    void SetList(const List& entries) override { entries_ = entries; }
    void GetList(List& entries) const override { entries = entries_; }

private:
    List entries_;
};

using AnchorFileListData = AnchorListData<IAnchorFileListData, knobwell::AnchorFileList>;
using AnchorTypeListData = AnchorListData<IAnchorTypeListData, knobwell::AnchorList>;

}  // namespace

REGISTER_IMPLEMENTATION(AnchorFileListData, 0x159D3, false);
REGISTER_IMPLEMENTATION(AnchorTypeListData, 0x159D4, false);
