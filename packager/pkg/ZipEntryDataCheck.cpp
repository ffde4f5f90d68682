/*
 * Checks an entry's data while it is read: each block the codec delivers adds to a running CRC-32
 * and byte count, and the read that finds the count at the declared size compares the totals.
 */
#include "ZipEntryDataCheck.h"

#include "ZipByteCodec.h"
#include "pkg/PackageException.h"

#include <zlib.h>

#include <algorithm>

namespace pkg::zip {

size_t ZipEntryDataCheck::Read(ZipByteCodec& codec, char* data, size_t count) {
    if (count == 0) return 0;
    if (done_ == size_) {
        Finish(codec);
        return 0;
    }
    // With 10 bytes left, a request for 4096 asks the codec for 10, so done_ cannot pass size_.
    const size_t wanted = static_cast<size_t>(std::min<uint64_t>(count, size_ - done_));
    const size_t got = codec.Read(data, wanted);
    if (got == 0) ThrowError(PackageError::BadEntrySize);
    crc_ = static_cast<uint32_t>(crc32(crc_, reinterpret_cast<const Bytef*>(data), static_cast<uInt>(got)));
    done_ += got;
    return got;
}

void ZipEntryDataCheck::Finish(ZipByteCodec& codec) {
    if (finished_) return;
    finished_ = true;
    // Data that goes on past its declared size is as damaged as data that stops short.
    char more = 0;
    if (codec.Read(&more, 1) != 0) ThrowError(PackageError::BadEntrySize);
    if (crc_ != expectedCrc_) ThrowError(PackageError::BadEntryCrc);
}

}  // namespace pkg::zip
