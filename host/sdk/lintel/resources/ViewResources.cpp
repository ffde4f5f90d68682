// Views (501): the root class, then blocks each marked 0x3333 and sized, so
// that a damaged block is found where it starts, not where its reader trips.
#include "ReadResource.h"
#include "lintel/HostResourceTypes.h"

namespace lintel {

namespace {
constexpr std::uint16_t kBlockMark = 0x3333;
constexpr std::size_t kBlockHeadSize = 10;  // mark, interface, byte count
}  // namespace

ResourceRead<ViewResource> readView(Bytes bytes, std::uint32_t id) {
    return readResource<ViewResource>(bytes, host_resource::kViews, id, [](ByteReader& in) {
        ViewResource view;
        view.root = ClassID(in.u32("root class ID"));
        if (view.root == kInvalidClass) in.fail(0, "root class ID is 0");
        while (in.remaining() > 0) {
            if (in.remaining() < kBlockHeadSize)
                in.fail(in.offset(), "block head needs 10 bytes, " + std::to_string(in.remaining()) + " left");
            in.expect16(kBlockMark, "block mark");
            ViewBlock block;
            block.interface = TSIID(in.u32("block interface ID"));
            const std::uint32_t size = in.u32("block byte count");
            block.offset = in.offset();
            const std::string data = in.bytes(size, "block data");
            block.data.assign(data.begin(), data.end());
            view.blocks.push_back(std::move(block));
        }
        return view;
    });
}

}  // namespace lintel
