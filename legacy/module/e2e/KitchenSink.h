#pragma once

#include "marvosa/host/ImportOptions.h"
#include "support/TempDir.h"

#include <filesystem>
#include <string>
#include <vector>

class ITSReader;

// The kitchen-sink publications the end-to-end tests import: one description
// per record layout, kept beside these tests.
namespace kitchen_sink {

// The layouts there is a kitchen sink of: "6E", "6J", "7E", "7J".
const std::vector<std::string>& layouts();

// The description of the layout's kitchen sink, as it stands in its file.
std::string description(const std::string& layout);

// Writes the layout's kitchen sink as kitchen_sink.q65 in the folder, with
// the files it keeps beside it; in the other byte order when `swapped`.
std::filesystem::path write(const std::filesystem::path& folder, const std::string& layout,
                            bool swapped = false);
// Writes a description as kitchen_sink.q65 in the folder.
std::filesystem::path writeDescription(const std::filesystem::path& folder, const std::string& text);

// An import of a document on disk through the reader linked into the test
// program, as the framework drives the module.
mvhost::ImportOptions importOf(const std::filesystem::path& document);

// The document read in this process under the recovery reader, as the reader
// selection opens it once a server has read it whole: an opener for FSINTF.
ITSReader* openInProcess(const char* path);

// The dump without the lines that hold `part`.
std::string withoutLines(const std::string& dump, const std::string& part);

}  // namespace kitchen_sink
