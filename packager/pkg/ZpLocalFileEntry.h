#pragma once

#include "ZipRecords.h"
#include "pkg/Forward.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pkg::zip {

class ZpCentralDirEntry;

// One local file header with its name and extra field, and the data descriptor that may follow
// the entry's data.
class ZpLocalFileEntry {
public:
    // Reads the header at the file's position; the extra field is skipped, only its length counts.
    void Read(IPkgFSFile& file);
    // Builds the header of an entry about to be written from its central record.
    static std::unique_ptr<ZpLocalFileEntry> BuildFrom(const ZpCentralDirEntry& central,
                                                       const std::string& macText);
    // Writes header, name and extra blocks at the file's position.
    void Write(IPkgFSFile& file, PkgPropertyMgr& properties);
    // Offset of the entry's data for a header that starts at headerOffset.
    uint64_t DataOffset(uint64_t headerOffset) const {
        return headerOffset + ZpLocalFileHeader::kSize + header.nameLength + header.extraLength;
    }

    ZpLocalFileHeader header;
    std::string name;
    std::vector<uint8_t> extra;
    std::optional<ZpDataDescriptor> descriptor;
    bool zip64 = false;
    uint32_t zip64Offset = 0;  // where the Zip64 block sits inside the extra field
    uint64_t uncompressedSize = 0;
    uint64_t compressedSize = 0;
};

}  // namespace pkg::zip
