#pragma once

// The platform's structured storage trusts every sector number, size and
// directory link of a compound file: damaged ones send it round a loop for
// ever, make it copy a stream without end or abort the process. Every file a
// reader hands to it is checked here first, once, with bounded work: the
// header, the sector tables, the directory walked from the root (each entry
// reached at most once, every link inside the directory) and each reached
// stream's size and sectors against the file.

#include <cstdint>
#include <string>
#include <vector>

namespace tscompound {

enum class CompoundDamage : uint8_t {
    None,
    Unreadable,
    NotCompound,
    TooLarge,
    Header,
    SectorTables,
    Directory,
    DirectoryLinks,
    DirectoryEntry,
    StreamSize,
    StreamChain,
    EntryKind,
    MiniStreamSize,
};
constexpr size_t kCompoundDamageCount = 13;

const char* compoundDamageText(CompoundDamage damage);

// A stream of an embedded object ("ObjectPool/<object>/<stream>") whose own
// entry is damaged. The rest of the file is sound; a reader leaves the stream
// out, as if the object did not have it, and never opens it. An empty
// `stream` leaves out the whole object ("ObjectPool/<object>"), whose entry is
// a stream where its storage belongs: no reader finds it as a storage.
struct LeftOutStream {
    std::wstring object;
    std::wstring stream;
    CompoundDamage damage = CompoundDamage::None;

    bool operator==(const LeftOutStream&) const = default;
};

struct CompoundCheck {
    CompoundDamage damage = CompoundDamage::None;
    std::vector<LeftOutStream> leftOut;

    // Nothing in the way of handing the file to the platform.
    bool sound() const { return damage == CompoundDamage::None; }
};

[[nodiscard]] CompoundCheck checkCompoundFile(const std::wstring& path);

// "ObjectPool/7/\x02OLEPres000: <why>" (or "ObjectPool/7: <why>" for a whole
// object), for a reader's note to its user.
std::string leftOutText(const LeftOutStream& stream);

}  // namespace tscompound
