#pragma once

// Directory entries of a compound file found in its bytes, for tests that
// damage one field of one entry.

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace compound_testing {

// The offset of the first directory entry, in file order, that names the
// root, a storage or a stream `name` (the root is "Root Entry"); std::string::npos when there is none. Entries lie
// on 128-byte boundaries behind the 512-byte header, which is all the search
// assumes of the file.
size_t directoryEntryAt(const std::string& file, const std::wstring& name);

// The offsets of every directory entry found that way, whatever its name.
std::vector<size_t> directoryEntries(const std::string& file);

// Sets the little-endian word at `field` of that entry (an offset of
// tscompound::layout); false when there is no such entry.
[[nodiscard]] bool setEntryWord(std::string& file, const std::wstring& name, size_t field, uint32_t value);

// Makes the entry a stream where it was a storage, or a storage where it was
// a stream (one byte of it, as a user's damaged file has it); false when there
// is no such storage or stream.
[[nodiscard]] bool switchEntryKind(std::string& file, const std::wstring& name);

// Sets a size or a link of one directory entry, chosen at random, to a value
// that runs past the file, back into the directory or nowhere, each of which
// the platform's storage trusts, or switches a storage's or a stream's kind,
// which its readers would not find; false when the file has no entry.
bool damageDirectoryEntry(std::string& file, std::mt19937& random);

}  // namespace compound_testing
