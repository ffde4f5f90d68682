#pragma once

#include "ZipRecords.h"
#include "pkg/Forward.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace pkg::zip {

// One central directory header with its name, extra field and comment, and the 64-bit values that
// the Zip64 block may carry.
class ZpCentralDirEntry {
public:
    // A record for an entry about to be written: every field 0 but the signature and versions 20.
    static std::shared_ptr<ZpCentralDirEntry> MakeForWriting();

    // Reads the header at the file's position; a ZipIt block becomes the entry's property 2.
    void Read(IPkgFSFile& file, PkgPropertyMgr& properties);
    void Write(IPkgFSFile& file, PkgPropertyMgr& properties) const;
    // Stores the final sizes of written data, adding or dropping the Zip64 form as needed.
    void SetSizes(uint64_t uncompressed, uint64_t compressed);
    void SetName(const std::string& name);
    void SetLocalHeaderOffset(uint64_t offset);
    bool IsZip64() const;

    ZpCentralDirHeader header;
    std::string name;
    std::vector<uint8_t> extra;
    std::string comment;
    uint64_t uncompressedSize = 0;
    uint64_t compressedSize = 0;
    uint64_t localHeaderOffset = 0;

private:
    void ReadExtraField(PkgPropertyMgr& properties);
    std::vector<uint8_t> ExtraForWriting(const std::string& macText) const;
};

using ZpCentralDirEntryPtr = std::shared_ptr<ZpCentralDirEntry>;

// The Unicode path block (id 0x7075) of a UTF-8 name: the flag alone does not stop every reader
// from taking the name of an entry made on a DOS host for its OEM code page.
std::vector<uint8_t> UnicodePathBlock(const std::string& name);

// Decodes a Mac type-and-creator property into the 8 bytes of a ZipIt block.
std::array<uint8_t, 8> MacBytesFromText(const std::string& text);

}  // namespace pkg::zip
