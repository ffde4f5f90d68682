#pragma once

#include "ExtentEntry.h"
#include "Result.h"

#include <cstdint>
#include <vector>

struct FSContext;
struct TSAppID;
struct _FILESPEC;

namespace brkfs {

struct IndexRecord;

// Turns a storage file written on a machine of the other byte order into one
// of native order, in place, in the file the context works on. Only the saved
// version survives; the application's records are handed to its byte-order
// procedure chunk by chunk. Nothing is written before every chunk has been
// read and converted, so a conversion that fails leaves the file as it was.
class SwappedFileConverter {
public:
    SwappedFileConverter(FSContext& context, const TSAppID& app) : context_(context), app_(app) {}

    Result convert(_FILESPEC& document);

private:
    Result convertAll(_FILESPEC& document);
    void convertHeader();
    Result convertDescriptors();
    Result convertTree(IndexRecord& root, unsigned depth);
    Result convertRecords(uint8_t recordClass, uint8_t* records, uint16_t count, unsigned depth);
    Result checkApplicationShape(uint8_t recordClass) const;
    Result convertExtents();
    Result writeConverted();

    // Converted bytes waiting to go back to the offset they were read from.
    struct PendingWrite {
        uint32_t offset;
        std::vector<uint8_t> bytes;
    };

    FSContext& context_;
    const TSAppID& app_;
    std::vector<PendingWrite> pending_;
    std::vector<ExtentEntry> extents_;
};

}  // namespace brkfs
