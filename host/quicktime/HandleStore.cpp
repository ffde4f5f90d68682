#include "HandleStore.h"

#include <map>
#include <memory>

namespace quicktime {
namespace {

// Enough for any frame QuickDraw can describe; more is taken for a damaged size.
constexpr long kLargestBlock = 256L << 20;

struct Block {
    std::unique_ptr<char*> master;
    std::unique_ptr<char[]> bytes;
    long size = 0;
};

std::map<Handle, Block>& blocks() {
    static std::map<Handle, Block> store;
    return store;
}

}  // namespace

Handle newHandle(long size) {
    if (size < 0 || size > kLargestBlock) return nullptr;
    Block block;
    // Zeroed, and never empty, so every handle has a distinct address to point at.
    block.bytes.reset(new char[size > 0 ? size : 1]());
    block.master = std::make_unique<char*>(block.bytes.get());
    block.size = size;
    const Handle handle = block.master.get();
    blocks().emplace(handle, std::move(block));
    return handle;
}

bool isHandle(Handle handle) { return handle && blocks().count(handle) != 0; }

long handleSize(Handle handle) {
    const auto found = blocks().find(handle);
    return found == blocks().end() ? 0 : found->second.size;
}

void disposeHandle(Handle handle) { blocks().erase(handle); }

int liveHandles() { return static_cast<int>(blocks().size()); }

}  // namespace quicktime
