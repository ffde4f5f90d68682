// Names and paths of a YRF export's assets: names made safe to be file and
// entry names, numbered so no two assets share one, and paths escaped for
// the document that refers to them.
#pragma once

#include "lintel/TSString.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>

namespace vividoc {

// An asset name as it may stand in a file or entry name: "%" and the
// characters Windows refuses in names (\ / : * ? " < > |, control characters,
// lone surrogates) become "_"; an empty name, "." and "..", and the names of
// devices (CON, NUL, COM1...) get "_" in front; a very long name is cut.
// Asset names come from document content, so an asset lands in its folder
// whatever the document holds.
std::wstring SafeAssetName(const std::wstring& requested);

// The path as the document refers to it: letters, digits, "_", "-", ".",
// "~" and "/" stay; other characters up to U+00FF become "%" and two
// lower-case hexadecimal digits; characters above U+00FF stay.
std::wstring EscapeAssetPath(const std::wstring& path);

// The counters of one export: names equal but for case and surrounding
// white space share one. No name is given twice: a number that would make a
// name given before is passed over.
class AssetNameCounters {
public:
    // The name itself the first time, then with 2, 3… appended; never a name
    // given before, in any case, since it names a file.
    std::wstring NumberedName(const std::wstring& name);
    // The trimmed name with its count appended always: "name1", "name2";
    // never a name given before (in the same case).
    std::wstring UniqueName(const std::wstring& name);

private:
    void given(const std::wstring& name);

    std::map<std::wstring, std::uint32_t> counters_;
    std::set<std::wstring> names_;  // every name given
    std::set<std::wstring> files_;  // the same, lower-cased
};

std::wstring TrimmedWhiteSpace(const std::wstring& text);

}  // namespace vividoc
