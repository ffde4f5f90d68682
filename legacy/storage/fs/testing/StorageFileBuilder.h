/*
 * Makes storage files for tests and moves whole files to and from disk. The constructor describes
 * a cleanly closed file with a saved version; a test then changes the header, classes and extents
 * and calls bytes() or writeTo(). The layout is fixed: header at 0, class descriptors at 192,
 * extent list at 1024. bytes() overwrites the header fields that describe this layout, so a test
 * that wants those wrong has to patch the returned bytes.
 */
#pragma once

#include "ByteSwap.h"
#include "ExtentEntry.h"
#include "TSFileHeader.h"
#include "brkfs/ClassDescriptor.h"
#include "brkfs/TSAppID.h"
#include "support/FileBytes.h"

#include <windows.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace brkfs::test_files {

// Whole files as the byte vectors the builder makes.
inline void writeFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    // The string is built from a range, not from a C string, so zero bytes in the file survive.
    testing_support::writeFileBytes(path, std::string(bytes.begin(), bytes.end()));
}

inline std::vector<uint8_t> readFile(const std::filesystem::path& path) {
    const std::string bytes = testing_support::readFileBytes(path);
    return {bytes.begin(), bytes.end()};
}

// Writes storage files byte by byte, so tests can hand the library headers
// that no well-behaved writer would produce.
struct StorageFileBuilder {
    TSFileHeader header;
    std::vector<ClassDescriptor> classes;
    std::vector<ExtentEntry> extents;  // written at 1024
    // Must reach past the extent list at 1024, because bytes() copies the list in without
    // comparing sizes. It also becomes both end positions in the header.
    uint32_t size = 4096;
    // The header's numbers and the extent list as a machine of the other byte order writes them.
    bool otherByteOrder = false;

    StorageFileBuilder() {
        header.state = TSFileHeader::ClosedCleanly;
        header.versions = kSaved;
        header.appVersion = 0x0632;
        header.savedRoot = IndexRecord{0, 0, 0, 0, 0xFFFF};
        header.committedRoot = header.savedRoot;
        // Classes 0 to 3 are set up here, so the first addClass makes class 4.
        for (int i = 0; i < 4; ++i) classes.push_back(ClassDescriptor{0x38, 5, 8, 0, 0, 0, 1});
        classes[0].recordSize = 16;
        classes[1].recordSize = 10;
    }

    void addClass(uint16_t recordSize, uint32_t nextRID = 1) {
        classes.push_back(ClassDescriptor{0x0B, 5, 8, recordSize, 20, 5, nextRID});
    }

    std::vector<uint8_t> bytes() {
        header.classCount = static_cast<uint8_t>(classes.size());
        header.classTableOffset = 192;
        header.endOfSpace = size;
        header.endAtSave = size;
        header.extentCount = static_cast<uint16_t>(extents.size());
        header.extentOffset = extents.empty() ? 0 : 1024;
        std::vector<uint8_t> out(size, 0);
        // The swap works on a copy: header stays in native order and bytes() can be called again.
        TSFileHeader written = header;
        if (otherByteOrder) swapNumbers(written);
        std::memcpy(out.data(), &written, sizeof written);
        // The descriptors stay in native order even with otherByteOrder, as do the header's root
        // records. At 14 bytes each, 59 of them (826 bytes) fit before the extent list.
        std::memcpy(out.data() + 192, classes.data(), classes.size() * sizeof(ClassDescriptor));
        std::vector<ExtentEntry> list = extents;
        if (otherByteOrder) {
            for (ExtentEntry& entry : list)
                entry = {swap16(entry.owners), swap32(entry.offset), swap32(entry.length)};
        }
        std::memcpy(out.data() + 1024, list.data(), list.size() * sizeof(ExtentEntry));
        return out;
    }

    void writeTo(const std::filesystem::path& path) { writeFile(path, bytes()); }

private:
    // What the probe reads of a header before it converts anything.
    static void swapNumbers(TSFileHeader& h) {
        h.mark = swap16(h.mark);
        h.format = swap16(h.format);
        h.signature = swap16(h.signature);
        h.appVersion = swap16(h.appVersion);
        h.extentCount = swap16(h.extentCount);
        h.endOfSpace = swap32(h.endOfSpace);
        h.endAtSave = swap32(h.endAtSave);
        h.classTableOffset = swap32(h.classTableOffset);
        h.extentOffset = swap32(h.extentOffset);
    }
};

inline _FILESPEC plainSpec(const std::filesystem::path& path) {
    _FILESPEC spec{};
    spec.type = FS_TYPE_PLAIN;
    std::memcpy(spec.typeCode, "TST", 3);
    const std::string text = path.string();
    // The record starts zeroed and its last path byte is not written, so a path that is too long
    // is cut off but still terminated.
    std::strncpy(spec.path, text.c_str(), sizeof spec.path - 1);
    if (text.empty()) spec.flags |= FS_FLAG_NO_NAME;
    return spec;
}

}  // namespace brkfs::test_files
