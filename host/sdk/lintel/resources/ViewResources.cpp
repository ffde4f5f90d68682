// Views (501): the root class, then blocks each marked 0x3333 and sized, so
// that a damaged block is found where it starts, not where its reader trips,
// and child widgets each marked 0x5757 with their depth and class;
// and the panel lists (502) that name them.
#include "ReadResource.h"
#include "lintel/HostResourceTypes.h"

namespace lintel {

namespace {
constexpr std::uint16_t kBlockMark = 0x3333;
constexpr std::size_t kBlockHeadSize = 10;  // mark, interface, byte count
// A child widget starts with its own mark, its depth below the root and its class.
constexpr std::uint16_t kWidgetMark = 0x5757;
// Mark 2, depth 2, class 4.
constexpr std::size_t kWidgetHeadSize = 8;
}  // namespace

// Reads blocks and widgets in one pass until the bytes run out, as no count is stored. The tree
// stays flat: widgets are listed depth first, and their depths alone tell parent from child.
ResourceRead<ViewResource> readView(Bytes bytes, std::uint32_t id) {
    return readResource<ViewResource>(bytes, host_resource::kViews, id, [](ByteReader& in) {
        ViewResource view;
        view.root = ClassID(in.u32("root class ID"));
        if (view.root == kInvalidClass) in.fail(0, "root class ID is 0");
        // Where the next block goes: the root's list until the first widget, then the list of the
        // latest widget.
        std::vector<ViewBlock>* blocks = &view.blocks;
        std::uint16_t depth = 0;
        while (in.remaining() > 0) {
            const std::size_t at = in.offset();
            // The loop condition leaves exactly one byte here, hence the fixed text.
            if (in.remaining() < 2) in.fail(at, "block head needs 10 bytes, 1 left");
            const std::uint16_t mark = in.u16("mark");
            if (mark == kWidgetMark) {
                // The mark is already read, so 6 more bytes are needed; the message adds the 2
                // back to count from the head's start.
                if (in.remaining() < kWidgetHeadSize - 2)
                    in.fail(at, "widget head needs 8 bytes, " + std::to_string(in.remaining() + 2) + " left");
                ViewWidget widget;
                widget.offset = at;
                widget.depth = in.u16("widget depth");
                // A widget may go one level deeper than the one before it, or back to any level
                // down to 1. After depth 1, 2 is accepted and 3 refused. The sum is done in int,
                // so depth 65535 does not wrap.
                if (widget.depth == 0 || widget.depth > depth + 1)
                    in.fail(at, "widget depth " + std::to_string(widget.depth) + " after depth " +
                                    std::to_string(depth));
                widget.widgetClass = ClassID(in.u32("widget class ID"));
                if (widget.widgetClass == kInvalidClass) in.fail(at, "widget class ID is 0");
                depth = widget.depth;
                view.widgets.push_back(std::move(widget));
                // Set again after each push_back, which may move the widgets and leave the old
                // pointer dangling.
                blocks = &view.widgets.back().blocks;
                continue;
            }
            if (mark != kBlockMark)
                in.fail(at, "block mark is " + hexID(mark) + ", not 0x3333 (or 0x5757 for a widget)");
            if (in.remaining() < kBlockHeadSize - 2)
                in.fail(at, "block head needs 10 bytes, " + std::to_string(in.remaining() + 2) + " left");
            ViewBlock block;
            block.interface = TSIID(in.u32("block interface ID"));
            const std::uint32_t size = in.u32("block byte count");
            // Points at the data, ten bytes past the block's mark, while a widget's offset points
            // at its mark.
            block.offset = in.offset();
            // The data is taken whole, so a 0x3333 or 0x5757 inside it is not mistaken for a mark.
            const std::string data = in.bytes(size, "block data");
            block.data.assign(data.begin(), data.end());
            blocks->push_back(std::move(block));
        }
        return view;
    });
}

ResourceRead<std::vector<PanelEntry>> readPanelList(Bytes bytes, std::uint32_t id) {
    return readResource<std::vector<PanelEntry>>(bytes, host_resource::kPanelList, id, [](ByteReader& in) {
        std::vector<PanelEntry> panels;
        // 28 bytes: four 32-bit IDs and two empty strings of 6.
        const std::uint32_t count = in.count32("panel count", 28);
        for (std::uint32_t i = 0; i < count; ++i) {
            PanelEntry panel;
            const std::size_t at = in.offset();
            panel.panel = in.u32("panel ID");
            // Of the four IDs, this is the one that must not be 0.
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
