/*
 * Lists the directory entries reachable from the root and stops with a damage code at the first
 * bad link or entry. The directory is an array of fixed-size entries joined by index: left and
 * right siblings, and a child below a storage. The walk keeps its own stack, so a long chain of
 * links costs heap memory and not call depth. In the result the root comes first, and a parent is
 * an index into that result, not a directory index.
 */
#include "DirectoryWalk.h"

#include "byteorder/LittleEndian.h"

namespace tscompound {

namespace {

using byteorder::loadLE16;
using byteorder::loadLE32;
using byteorder::loadLE64;
using layout::EntryType;

// The entry's name, when its length field ends it with a terminator inside the field.
bool readName(const uint8_t* entry, std::wstring& name) {
    const uint16_t bytes = loadLE16(entry + layout::kNameLengthAt);
    // The length counts bytes with the terminator: "Tessarine" has 20, which gives 9 units and a
    // zero expected at unit 9.
    if (bytes < 2 || bytes > 2 * layout::kNameUnits || bytes % 2 != 0) return false;
    const size_t units = bytes / 2 - 1;
    if (loadLE16(entry + layout::kNameAt + 2 * units) != 0) return false;
    name.clear();
    for (size_t i = 0; i < units; ++i)
        name.push_back(static_cast<wchar_t>(loadLE16(entry + layout::kNameAt + 2 * i)));
    return true;
}

ReachedEntry entryAt(const uint8_t* entry, size_t parent) {
    ReachedEntry reached;
    reached.type = static_cast<EntryType>(entry[layout::kTypeAt]);
    reached.startSector = loadLE32(entry + layout::kStartSectorAt);
    reached.size = loadLE64(entry + layout::kSizeAt);
    reached.parent = parent;
    return reached;
}

struct Pending {
    uint32_t id;
    size_t parent;
};

}  // namespace

CompoundDamage walkDirectory(const std::vector<uint8_t>& directory, std::vector<ReachedEntry>& reached) {
    reached.clear();
    // The division drops an incomplete entry at the end.
    const size_t count = directory.size() / layout::kEntrySize;
    if (count == 0) return CompoundDamage::Directory;
    const uint8_t* root = directory.data();
    if (static_cast<EntryType>(root[layout::kTypeAt]) != EntryType::Root)
        return CompoundDamage::DirectoryEntry;
    // The root has no siblings; its children hang below it.
    if (loadLE32(root + layout::kLeftSiblingAt) != layout::kNoEntry ||
        loadLE32(root + layout::kRightSiblingAt) != layout::kNoEntry)
        return CompoundDamage::DirectoryLinks;
    // SIZE_MAX marks the root as having no parent.
    reached.push_back(entryAt(root, SIZE_MAX));
    std::vector<bool> seen(count, false);
    seen[0] = true;
    std::vector<Pending> pending{{loadLE32(root + layout::kChildAt), 0}};
    // Each entry is reached once and adds at most three links, so the walk
    // ends after at most three times as many steps as there are entries.
    while (!pending.empty()) {
        const Pending next = pending.back();
        pending.pop_back();
        if (next.id == layout::kNoEntry) continue;
        // A second arrival means a loop or an entry shared by two links; refusing it also keeps
        // the walk finite.
        if (next.id >= count || seen[next.id]) return CompoundDamage::DirectoryLinks;
        seen[next.id] = true;
        const uint8_t* entry = directory.data() + size_t{next.id} * layout::kEntrySize;
        ReachedEntry reachedEntry = entryAt(entry, next.parent);
        if (reachedEntry.type != EntryType::Storage && reachedEntry.type != EntryType::Stream)
            return CompoundDamage::DirectoryEntry;
        if (!readName(entry, reachedEntry.name)) return CompoundDamage::DirectoryEntry;
        // Taken before the push, this is the position the entry is about to get, and its children
        // will name it as their parent.
        const size_t index = reached.size();
        reached.push_back(std::move(reachedEntry));
        // Siblings belong to the same storage, so they inherit this entry's parent.
        pending.push_back({loadLE32(entry + layout::kLeftSiblingAt), next.parent});
        pending.push_back({loadLE32(entry + layout::kRightSiblingAt), next.parent});
        // A stream's child link is not followed or judged.
        if (reached.back().type == EntryType::Storage)
            pending.push_back({loadLE32(entry + layout::kChildAt), index});
    }
    return CompoundDamage::None;
}

}  // namespace tscompound
