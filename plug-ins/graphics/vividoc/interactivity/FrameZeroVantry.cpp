/*
 * Carries planned blocks into a movie frame in two passes. The first checks the button indexes and
 * copies the bytes into shared buffers; the second only adds to the frame. A bad index or a failed
 * copy therefore returns false before the frame has been touched.
 */
#include "vividoc_interactivity/FrameZeroVantry.h"

#include "vividoc_interactivity/ByteCodeStream.h"

namespace vividoc {

bool AddToFrame(const VantryFrameRef& frame, const std::vector<FrameZeroBlock>& blocks,
                const std::vector<VantryObjectRef>& hyperlinkButtons) {
    using Kind = FrameZeroBlock::Kind;
    std::vector<KIV_NT_NMT::KIVSharedBufferRef> buffers;
    for (const auto& block : blocks) {
        if (block.kind == Kind::Symbol) {
            if (block.hyperlinkButton && *block.hyperlinkButton >= hyperlinkButtons.size()) return false;
            // A symbol has no bytes but still takes an empty slot, because the second pass pairs
            // buffers[i] with blocks[i].
            buffers.emplace_back();
            continue;
        }
        buffers.push_back(CopyToSharedBuffer(block.bytes));
        if (buffers.back().handle() == nullptr) return false;
    }
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const auto& block = blocks[i];
        switch (block.kind) {
        case Kind::ABC:
            frame.AddABC(buffers[i].handle());
            break;
        case Kind::Symbol:
            // The index was checked against hyperlinkButtons in the first pass, so it is used
            // directly here.
            frame.AddSymbol(block.hyperlinkButton ? hyperlinkButtons[*block.hyperlinkButton]
                                                  : VantryObjectRef::MainTimeline(),
                            KIV_NT_NMT::KIVStringAtom(block.className.c_str()));
            break;
        case Kind::BinaryData:
            frame.AddBinaryData(buffers[i].handle(), KIV_NT_NMT::KIVStringAtom(block.className.c_str()));
            break;
        }
    }
    return true;
}

}  // namespace vividoc
