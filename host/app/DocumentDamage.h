#pragma once

// What the commands that read legacy documents tell of a damaged compound file.

#include <filesystem>
#include <string>
#include <vector>

namespace brivane {

// What the check of a compound file finds in a legacy document that a reader
// refused: "its compound file is damaged: <why>", or empty when the file is
// sound or no compound file at all.
std::string compoundFileDamage(const std::filesystem::path& document);

// The embedded objects' streams a reader leaves out of a document because
// their entries are damaged, one line each: "<document> is read without
// ObjectPool/<object>/<stream>: <why>".
std::vector<std::string> streamsLeftOut(const std::filesystem::path& document);

}  // namespace brivane
