#pragma once

#include <filesystem>
#include <string>

namespace halvorn::samples {

// Writes the sources of a minimal but complete EPUB 3 publication (container
// file, package document, one XHTML page that is also the navigation document)
// into a folder.
void WriteSampleEpubSources(const std::filesystem::path& folder);

// A script that packages those sources into `package`: the media type left to
// its default, the XHTML page stored and the rest deflated, then committed.
std::string SampleEpubScript(const std::filesystem::path& package, const std::filesystem::path& sources);

}  // namespace halvorn::samples
