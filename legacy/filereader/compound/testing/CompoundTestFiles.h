#pragma once

// Helpers the compound-file tests share: COM for the test's thread, -98
// specifications, compound files made directly through structured storage,
// and olefile's view of a file.

#include "support/HostTool.h"

#include <brkvm/FileSpec.h>
#include <objbase.h>

#include <filesystem>
#include <map>
#include <string>

namespace compound_testing {

// Initialises COM for one test and installs the procedures.
class ComScope {
public:
    ComScope();
    ~ComScope();
};

_FILESPEC compoundSpec(const std::filesystem::path& path);

// Entries of a compound file to write: "a/b/c" makes storage a holding
// storage b with stream c; a name ending in "/" makes an empty storage. The
// file has sectors of 512 bytes (version 3), or of 4096 (version 4).
using Entries = std::map<std::string, std::string>;
void writeCompoundFile(const std::filesystem::path& path, const Entries& entries, uint32_t sectorSize = 512);

// Every stream of the file as olefile reads it ("a/b" -> bytes in hex) and
// every storage ("a/" -> ""), or the failure's output.
Entries oleEntries(const std::filesystem::path& path);

}  // namespace compound_testing
