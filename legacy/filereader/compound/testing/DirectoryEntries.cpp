/*
 * Recognises directory entries by their shape at each 128-byte step behind the header, without
 * following any sector table, so it also works on a file that is already damaged. The searches
 * return the offset of an entry's start, and the editing functions add a field's offset to it and
 * overwrite the bytes in place, so the file never changes its length.
 */
#include "testing/DirectoryEntries.h"

#include "byteorder/LittleEndian.h"
#include "tscompound/CompoundLayout.h"

#include <cstring>
#include <iterator>

namespace compound_testing {

namespace layout = tscompound::layout;

namespace {

// The name length counts bytes with the terminator, and a zero unit must stand where it ends:
// "Root Entry" has length 22 and its terminator at offset 20. Unused entries fail on their type,
// so zeroed space yields none. Stream content that happens to have this shape counts as an entry.
bool isEntry(const uint8_t* entry) {
    const auto type = static_cast<layout::EntryType>(entry[layout::kTypeAt]);
    if (type != layout::EntryType::Storage && type != layout::EntryType::Stream &&
        type != layout::EntryType::Root)
        return false;
    const uint16_t length = byteorder::loadLE16(entry + layout::kNameLengthAt);
    return length >= 2 && length <= 2 * layout::kNameUnits && length % 2 == 0 &&
           byteorder::loadLE16(entry + layout::kNameAt + length - 2) == 0;
}

// The caller makes sure that a whole entry lies behind `at`. Lengths are compared first, so a name
// never matches a longer one that it begins, and the units must be equal, case included.
bool namesAt(const std::string& file, size_t at, const std::wstring& name) {
    const auto* entry = reinterpret_cast<const uint8_t*>(file.data()) + at;
    if (!isEntry(entry) || byteorder::loadLE16(entry + layout::kNameLengthAt) != 2 * (name.size() + 1))
        return false;
    for (size_t i = 0; i < name.size(); ++i)
        if (byteorder::loadLE16(entry + layout::kNameAt + 2 * i) != static_cast<uint16_t>(name[i]))
            return false;
    return true;
}

// A storage for a stream, a stream for a storage; false for the root.
bool switchKindAt(std::string& file, size_t at) {
    char& type = file[at + layout::kTypeAt];
    if (type == static_cast<char>(layout::EntryType::Storage)) {
        type = static_cast<char>(layout::EntryType::Stream);
        return true;
    }
    if (type != static_cast<char>(layout::EntryType::Stream)) return false;
    type = static_cast<char>(layout::EntryType::Storage);
    return true;
}

}  // namespace

size_t directoryEntryAt(const std::string& file, const std::wstring& name) {
    // With 4096-byte sectors the first sector starts at 4096, which is 512 plus 28 steps of 128,
    // so one grid serves both sector sizes. The bound leaves out a partial block at the end.
    for (size_t at = layout::kHeaderSize; at + layout::kEntrySize <= file.size(); at += layout::kEntrySize)
        if (namesAt(file, at, name)) return at;
    return std::string::npos;
}

std::vector<size_t> directoryEntries(const std::string& file) {
    std::vector<size_t> found;
    for (size_t at = layout::kHeaderSize; at + layout::kEntrySize <= file.size(); at += layout::kEntrySize)
        if (isEntry(reinterpret_cast<const uint8_t*>(file.data()) + at)) found.push_back(at);
    return found;
}

bool setEntryWord(std::string& file, const std::wstring& name, size_t field, uint32_t value) {
    const size_t at = directoryEntryAt(file, name);
    if (at == std::string::npos) return false;
    // Four bytes are written, so `field` may be at most 124. For the size field this is the low
    // half of its eight bytes.
    byteorder::storeLE32(reinterpret_cast<uint8_t*>(file.data()) + at + field, value);
    return true;
}

bool switchEntryKind(std::string& file, const std::wstring& name) {
    const size_t at = directoryEntryAt(file, name);
    return at != std::string::npos && switchKindAt(file, at);
}

bool damageDirectoryEntry(std::string& file, std::mt19937& random) {
    static const size_t kFields[] = {layout::kSizeAt, layout::kLeftSiblingAt, layout::kRightSiblingAt,
                                     layout::kChildAt, layout::kStartSectorAt};
    static const uint32_t kValues[] = {0,          1,          2,          0x7FFF,     0x10000,   0x3FFFFFFF,
                                       0x7FFFFFFF, 0xFFFFFF00, 0xFFFFFFFA, 0xFFFFFFFE, 0xFFFFFFFF};
    const std::vector<size_t> entries = directoryEntries(file);
    if (entries.empty()) return false;
    const size_t entry = entries[random() % entries.size()];
    // The kind is tried in about one call of six. The root has no other kind, so for it the call
    // goes on to damage a field instead.
    if (random() % 6 == 0 && switchKindAt(file, entry)) return true;
    const size_t field = kFields[random() % std::size(kFields)];
    // About a quarter of the values are arbitrary and the rest come from the table. The draws
    // follow a fixed order, so the same seed and file give the same damage.
    const uint32_t value =
        random() % 4 == 0 ? static_cast<uint32_t>(random()) : kValues[random() % std::size(kValues)];
    byteorder::storeLE32(reinterpret_cast<uint8_t*>(file.data()) + entry + field, value);
    return true;
}

}  // namespace compound_testing
