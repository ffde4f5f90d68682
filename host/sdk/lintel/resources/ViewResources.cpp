// Views (501): the root class, then blocks each marked 0x3333 and sized, so
// that a damaged block is found where it starts, not where its reader trips;
// and the panel lists (502) that name them.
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

ResourceRead<std::vector<PanelEntry>> readPanelList(Bytes bytes, std::uint32_t id) {
    return readResource<std::vector<PanelEntry>>(bytes, host_resource::kPanelList, id, [](ByteReader& in) {
        std::vector<PanelEntry> panels;
        const std::uint32_t count = in.count32("panel count", 28);
        for (std::uint32_t i = 0; i < count; ++i) {
            PanelEntry panel;
            const std::size_t at = in.offset();
            panel.panel = in.u32("panel ID");
            if (panel.panel == 0) in.fail(at, "panel ID is 0");
            panel.viewPlugin = PluginID(in.u32("view plug-in ID"));
            panel.view = in.u32("view resource ID");
            panel.menuPath = in.string("menu path");
            panel.titleKey = in.string("title key");
            panel.icon = in.u32("icon resource ID");
            panels.push_back(std::move(panel));
        }
        return panels;
    });
}

}  // namespace lintel
