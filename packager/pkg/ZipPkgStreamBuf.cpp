/*
 * Moves an entry's bytes between a standard stream and a byte codec, over the package file or the
 * entry's temporary file. Single characters are read through a small get area with room for
 * putback, while block reads go straight to the caller's memory; writes are passed to the codec at
 * once. Plain reads of the package file are checked against the recorded size and CRC while they
 * stay in order. Close runs the codec's Finish, then FinishWrite for the sizes and FinishEntry for
 * the header, and a write that failed goes to Withdraw, which restores the entry.
 */
#include "ZipPkgStreamBuf.h"

#include "ZipPackage.h"
#include "ZipPkgFile.h"
#include "pkg/IPkgFSFile.h"
#include "pkg/IPkgFileSystem.h"
#include "pkg/PackageException.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <exception>

namespace pkg::zip {
namespace {

constexpr size_t kExpandChunk = 4096;
// An entry whose output stays within this much is written once, with its final local header, so
// the header needs no second visit to be patched.
constexpr size_t kHeldEntryBytes = 64 * 1024;

}  // namespace

ZipPkgStreamBuf::ZipPkgStreamBuf(ZipPkgFile* entry, int mode, bool raw, bool temporary)
    : entry_(entry), mode_(mode), raw_(raw), temporary_(temporary) {
    // The get area starts empty, with all three pointers just past the putback room, so the first
    // read calls underflow.
    setg(getArea_ + kPutback, getArea_ + kPutback, getArea_ + kPutback);
    if (temporary_) {
        SetUpTemporary();
    } else if (mode_ == kStreamWrite) {
        SetUpWrite();
    } else {
        SetUpRead();
    }
}

ZipPkgStreamBuf::~ZipPkgStreamBuf() {
    // A destructor must not throw, so errors are lost here; whoever wants to see them has to call
    // Close first.
    try {
        Close();
    } catch (...) {}
}

void ZipPkgStreamBuf::SetUpTemporary() {
    const IPkgFSFilePtr& file = entry_->TempFile();
    if (!file->IsSeekable()) ThrowError(PackageError::UnsupportedOperation);
    // The length of the file gives the size: zero for the new file of a write, the whole of the
    // kept data for a read.
    file->Seek(0, kSeekEnd);
    size_ = static_cast<uint64_t>(file->Tell());
    codec_ = std::make_unique<ZipByteCodec>(file, 0, size_, 0, mode_ == kStreamWrite);
}

void ZipPkgStreamBuf::SetUpWrite() {
    ZpCentralDirEntry& record = *entry_->NewCentral();
    // The data offset is known before the header is written, so data can be produced first and the
    // header placed in front of it later.
    const uint64_t start = entry_->NewLocal()->DataOffset(record.localHeaderOffset);
    // Raw bytes are not summed, so their CRC has to be the declared one; a plain write starts from
    // 0 and Put adds to it.
    record.header.crc = raw_ ? entry_->DeclaredCrc() : 0;
    // Raw data already has its final form, so the codec passes it through with method 0 whatever
    // the entry's own method is.
    const int method = raw_ ? 0 : entry_->WriteMethod();
    codec_ = std::make_unique<ZipByteCodec>(entry_->Package()->UpdateOutput(), start, start, method, true);
    // The callback puts the local header out ahead of the held bytes, with the field values it has
    // by then.
    codec_->HoldOutput(kHeldEntryBytes, [this] { WriteLocalHeader(); });
}

void ZipPkgStreamBuf::WriteLocalHeader() {
    if (headerWritten_) return;
    IPkgFSFile& out = *entry_->Package()->UpdateOutput();
    // Output that cannot seek must already stand at the place of the header.
    if (out.IsSeekable()) out.Seek(static_cast<int64_t>(entry_->NewCentral()->localHeaderOffset), kSeekSet);
    entry_->NewLocal()->Write(out, entry_->Package()->Properties());
    headerWritten_ = true;
}

void ZipPkgStreamBuf::SetUpRead() {
    const ZpCentralDirEntry& record = *entry_->CurrentCentral();
    const uint64_t start = entry_->CurrentLocal()->DataOffset(record.localHeaderOffset);
    // The data never reaches into the next record, whatever size its header declares.
    const uint64_t limit = entry_->Package()->CurrentDir()->DataLimit(record.localHeaderOffset);
    // Comparing with the room that is left avoids a sum that could overflow, and testing start
    // first keeps the subtraction from wrapping. With a limit of 1000 and a start of 900, a
    // compressed size of 150 exceeds the 100 left and is refused.
    if (start > limit || record.compressedSize > limit - start) ThrowError(PackageError::BadEntrySize);
    size_ = raw_ ? record.compressedSize : record.uncompressedSize;
    const int method = raw_ || record.header.method == 0 ? 0 : 8;
    if (!raw_) {
        // Raw copies move the bytes as they are, so only plain reads need to understand them.
        if (record.header.flags & kFlagEncrypted) ThrowError(PackageError::EncryptedEntry);
        if (record.header.method != 0 && record.header.method != 8)
            ThrowError(PackageError::UnsupportedMethod);
        // Stored data has the same length in both forms, so differing sizes mean a bad record.
        if (method == 0 && record.compressedSize != record.uncompressedSize)
            ThrowError(PackageError::BadEntrySize);
        check_ = std::make_unique<ZipEntryDataCheck>(record.uncompressedSize, record.header.crc);
    }
    codec_ = std::make_unique<ZipByteCodec>(entry_->Package()->GetPackageFile(), start,
                                            start + record.compressedSize, method, false);
}

size_t ZipPkgStreamBuf::ReadData(char* data, size_t count) {
    return check_ ? check_->Read(*codec_, data, count) : codec_->Read(data, count);
}

void ZipPkgStreamBuf::Detach() {
    // With open_ false a later Close returns at once and never touches the cleared entry pointer.
    // Characters already in the get area can still be read.
    open_ = false;
    entry_ = nullptr;
    codec_.reset();
    expanded_.reset();
}

ZipPkgStreamBuf::int_type ZipPkgStreamBuf::overflow(int_type c) {
    // No put area is ever set, so single characters arrive here one by one; an end-of-file
    // argument carries no data and counts as success.
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    const char byte = traits_type::to_char_type(c);
    return xsputn(&byte, 1) == 1 ? c : traits_type::eof();
}

// The stream turns a failed write into its bad state; the failure is kept so that closing the
// stream can still report it.
std::streamsize ZipPkgStreamBuf::xsputn(const char* data, std::streamsize count) {
    try {
        return Put(data, count);
    } catch (...) {
        if (!writeFailure_) writeFailure_ = std::current_exception();
        throw;
    }
}

std::streamsize ZipPkgStreamBuf::Put(const char* data, std::streamsize count) {
    if (!open_ || mode_ != kStreamWrite || count <= 0) return 0;
    const size_t n = static_cast<size_t>(count);
    // The sum covers plain bytes on their way to the output. A temporary file needs none, since
    // its data is summed when it is copied into the package.
    if (!temporary_ && !raw_) {
        uint32_t& crc = entry_->NewCentral()->header.crc;
        crc = static_cast<uint32_t>(crc32(crc, reinterpret_cast<const Bytef*>(data), static_cast<uInt>(n)));
    }
    const size_t taken = codec_->Write(data, n);
    position_ += taken;
    // Writing over earlier bytes does not shrink the size: at size 100, going back to 20 and
    // writing 30 gives position 50 and size still 100.
    size_ = std::max(size_, position_);
    if (taken < n) ThrowError(PackageError::DeflateWriteFailed);
    return static_cast<std::streamsize>(taken);
}

void ZipPkgStreamBuf::KeepPutback(const char* data, size_t count) {
    // A block read bypasses the get area, so its last bytes are copied there for putback. Of 10
    // bytes the last 4 fill the whole room; 2 bytes go to its end, right before the read pointer.
    const size_t keep = std::min(count, kPutback);
    std::memcpy(getArea_ + kPutback - keep, data + count - keep, keep);
    setg(getArea_ + kPutback - keep, getArea_ + kPutback, getArea_ + kPutback);
}

ZipPkgStreamBuf::int_type ZipPkgStreamBuf::underflow() {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    if (!open_ || mode_ != kStreamRead) return traits_type::eof();
    // Up to four characters already read move in front of the new data. After a full area the
    // ranges are far apart, but with little consumed they can overlap, hence memmove.
    const size_t keep = std::min<size_t>(static_cast<size_t>(gptr() - eback()), kPutback);
    std::memmove(getArea_ + kPutback - keep, gptr() - keep, keep);
    const size_t got = ReadData(getArea_ + kPutback, kGetArea);
    position_ += got;
    // Set even when nothing was read, so a character can still be put back at the end of the data.
    setg(getArea_ + kPutback - keep, getArea_ + kPutback, getArea_ + kPutback + got);
    if (got == 0) return traits_type::eof();
    return traits_type::to_int_type(*gptr());
}

std::streamsize ZipPkgStreamBuf::xsgetn(char* data, std::streamsize count) {
    if (count <= 0) return 0;
    size_t done = 0;
    const size_t wanted = static_cast<size_t>(count);
    // Characters left in the get area come before anything the codec still has, so they are handed
    // out first.
    const size_t buffered = std::min<size_t>(static_cast<size_t>(egptr() - gptr()), wanted);
    std::memcpy(data, gptr(), buffered);
    gbump(static_cast<int>(buffered));
    done += buffered;
    if (!open_ || mode_ != kStreamRead) return static_cast<std::streamsize>(done);
    while (done < wanted) {
        const size_t got = ReadData(data + done, wanted - done);
        if (got == 0) break;
        position_ += got;
        done += got;
    }
    // If the get area alone met the request, its pointers are still right. Otherwise the putback
    // is taken from the whole result, which may mix buffered and direct bytes.
    if (done > buffered) KeepPutback(data, done);
    return static_cast<std::streamsize>(done);
}

ZipPkgStreamBuf::pos_type ZipPkgStreamBuf::seekpos(pos_type position, std::ios_base::openmode which) {
    return seekoff(off_type(position), std::ios_base::beg, which);
}

ZipPkgStreamBuf::pos_type ZipPkgStreamBuf::seekoff(off_type offset, std::ios_base::seekdir way,
                                                   std::ios_base::openmode) {
    if (!open_) return pos_type(off_type(-1));
    // position_ counts what the codec delivered, including characters not yet read. With 6
    // delivered and 2 consumed, the caller stands at 2.
    const int64_t logical = static_cast<int64_t>(position_) - (egptr() - gptr());
    int64_t target = 0;
    if (way == std::ios_base::beg) {
        target = offset;
    } else if (way == std::ios_base::cur) {
        target = logical + offset;
    } else if (way == std::ios_base::end) {
        target = static_cast<int64_t>(size_) + offset;
    } else {
        ThrowError(PackageError::BadArgument);
    }
    // Asking for the position is a seek by zero and ends here, so it neither expands a deflated
    // entry nor gives up the check.
    if (target == logical) return pos_type(off_type(target));
    if (target < 0) return pos_type(off_type(-1));
    // Expanding replaces the codec by one with method 0, so later seeks skip this. A raw stream
    // also has method 0 and seeks within the compressed bytes.
    if (codec_->Method() == 8) {
        if (mode_ == kStreamWrite) ThrowError(PackageError::UnsupportedOperation);
        ExpandForSeeking();
    }
    if (mode_ == kStreamWrite) {
        // Bytes written over go where the file holds them, and the sum kept while writing in
        // order no longer describes them.
        codec_->ReleaseHeld();
        rewritten_ = true;
    }
    // Bytes read out of order cannot be summed; a deflated entry was checked whole when expanded.
    check_.reset();
    codec_->SetCurrent(codec_->Start() + static_cast<uint64_t>(target));
    position_ = static_cast<uint64_t>(target);
    // The buffered characters and the putback belong to the old position, so both are dropped.
    setg(getArea_ + kPutback, getArea_ + kPutback, getArea_ + kPutback);
    return pos_type(off_type(target));
}

// Inflates the whole entry once into a file of the stream's own, then reads that file stored.
void ZipPkgStreamBuf::ExpandForSeeking() {
    expanded_ = entry_->Package()->FileSystem()->CreateTempFile();
    if (!expanded_->IsSeekable()) ThrowError(PackageError::UnsupportedOperation);
    const ZpCentralDirEntry& record = *entry_->CurrentCentral();
    const uint64_t start = entry_->CurrentLocal()->DataOffset(record.localHeaderOffset);
    // A codec of its own starts at the first byte, whatever the stream has read so far. The
    // stream's codec is replaced only after the whole entry has passed the check.
    ZipByteCodec plain(entry_->Package()->GetPackageFile(), start, start + record.compressedSize, 8, false);
    ZipEntryDataCheck check(record.uncompressedSize, record.header.crc);
    char chunk[kExpandChunk];
    for (size_t got = check.Read(plain, chunk, sizeof chunk); got != 0;
         got = check.Read(plain, chunk, sizeof chunk)) {
        expanded_->Write(chunk, got);
    }
    expanded_->Seek(0, kSeekEnd);
    size_ = static_cast<uint64_t>(expanded_->Tell());
    codec_ = std::make_unique<ZipByteCodec>(expanded_, 0, size_, 0, false);
}

void ZipPkgStreamBuf::Close(bool giveUp) {
    if (!open_) return;
    // Cleared before anything can throw, so a second Close or the destructor does not finish the
    // entry again.
    open_ = false;
    const bool writing = mode_ == kStreamWrite;
    // The stream was already bad, so finishing is skipped; Withdraw passes on the error that
    // xsputn kept, if there is one.
    if (giveUp && writing) {
        Withdraw(writeFailure_);
        return;
    }
    std::exception_ptr failure;
    try {
        codec_->Finish();
    } catch (...) {
        failure = std::current_exception();
    }
    if (mode_ == kStreamWrite) {
        try {
            // The later steps run even if an earlier one failed, so FinishEntry can still clear
            // the direct writer; the first error is the one reported.
            FinishWrite();
        } catch (...) {
            if (!failure) failure = std::current_exception();
        }
        if (!temporary_) {
            try {
                FinishEntry();
            } catch (...) {
                if (!failure) failure = std::current_exception();
            }
        }
    }
    if (writing && failure) {
        Withdraw(failure);
        return;
    }
    if (writing && temporary_) entry_->KeepTemporaryWrite();
    // Done before the rethrow, or the entry would keep a pointer to a buffer that may soon be
    // gone.
    entry_->StreamClosed(this);
    expanded_.reset();
    if (failure) std::rethrow_exception(failure);
}

// A half-written entry must not reach the package: its bytes are cut off the output, or its new
// temporary file dropped, and the entry keeps what it had before.
void ZipPkgStreamBuf::Withdraw(std::exception_ptr failure) {
    ZipPackage& package = *entry_->Package();
    entry_->SetBeingWritten(false);
    try {
        if (temporary_) {
            entry_->UndoTemporaryWrite();
        } else {
            package.WithdrawWrite(*entry_);
        }
    } catch (...) {
        // A failure to restore is reported only if no earlier error explains the withdrawal. With
        // no error at all the stream closes quietly.
        if (!failure) failure = std::current_exception();
    }
    entry_->StreamClosed(this);
    if (failure) std::rethrow_exception(failure);
}

void ZipPkgStreamBuf::FinishWrite() {
    if (temporary_) {
        // Temporary data is plain and has no zip records yet, so its size is all there is to note.
        entry_->SetDeclaredSize(size_);
        return;
    }
    ZpCentralDirEntry& record = *entry_->NewCentral();
    ZpLocalFileEntry& local = *entry_->NewLocal();
    uint64_t uncompressed = size_;
    uint64_t compressed = codec_->BytesWritten();
    if (rewritten_) {
        // Only a stored stream seeks while writing: its data is its whole extent, wherever the
        // stream stands, and its sum is taken again from the file.
        compressed = size_;
        codec_->SetCurrent(codec_->Start() + size_);
        if (!raw_) record.header.crc = StoredDataCrc();
    }
    // A raw stream counts compressed bytes. For 1000 bytes deflated to 300, size_ is 300 and the
    // 1000 must come from the declared size.
    if (raw_ && size_ != 0 && entry_->GetCompressionMethod() != 0) uncompressed = entry_->DeclaredSize();
    record.SetSizes(uncompressed, compressed);
    // An entry without content whose header is still unwritten gets a local header with method 0
    // and zero sizes. Setting headerWritten_ keeps WriteLocalHeader from writing it again.
    if (uncompressed != 0 || headerWritten_) return;
    local.header.method = 0;
    local.header.compressedSize = local.header.uncompressedSize = 0;
    local.uncompressedSize = local.compressedSize = 0;
    IPkgFSFile& out = *entry_->Package()->UpdateOutput();
    if (out.IsSeekable()) out.Seek(static_cast<int64_t>(record.localHeaderOffset), kSeekSet);
    local.Write(out, entry_->Package()->Properties());
    headerWritten_ = true;
    codec_->SetCurrent(local.DataOffset(record.localHeaderOffset));
}

uint32_t ZipPkgStreamBuf::StoredDataCrc() {
    IPkgFSFile& file = *codec_->File();
    // The seek that set rewritten_ also released the held bytes, so the data can be read back from
    // the file. This moves the file position, and FinishEntry seeks again before it writes.
    file.Seek(static_cast<int64_t>(codec_->Start()), kSeekSet);
    uLong crc = crc32(0, nullptr, 0);
    char chunk[kExpandChunk];
    for (uint64_t left = size_; left != 0;) {
        // The last piece is cut to what is left: 10000 bytes are read as 4096, 4096 and 1808. A
        // shorter read is an error, as the sum would miss data.
        const size_t wanted = static_cast<size_t>(std::min<uint64_t>(left, sizeof chunk));
        if (file.Read(chunk, wanted) != wanted) ThrowError(PackageError::CloseFailed);
        crc = crc32(crc, reinterpret_cast<const Bytef*>(chunk), static_cast<uInt>(wanted));
        left -= wanted;
    }
    return static_cast<uint32_t>(crc);
}

void ZipPkgStreamBuf::FinishEntry() {
    ZipPackage& package = *entry_->Package();
    if (package.DirectWriter() == entry_) package.SetDirectWriter(nullptr);
    entry_->SetBeingWritten(false);
    ZpCentralDirEntry& record = *entry_->NewCentral();
    ZpLocalFileEntry& local = *entry_->NewLocal();
    // Zeroed before the values are copied below, so the descriptor or local header takes the zero
    // as well.
    if (package.GetOption(kOptionCrcPolicy) == kCrcPolicyZeroCentral) record.header.crc = 0;
    // The room for 64-bit sizes has to be in the local header from the start, because the data
    // follows it directly; it cannot be added now.
    if (!local.zip64 && (NeedsZip64(record.uncompressedSize) || NeedsZip64(record.compressedSize)))
        ThrowError(PackageError::FileSizeTooBig);
    IPkgFSFile& out = *package.UpdateOutput();
    if (local.header.flags & kFlagDataDescriptor) {
        // The descriptor follows the data, so the header and the held bytes must go out first. The
        // header itself is not patched in this case.
        codec_->ReleaseHeld();
        ZpDataDescriptor descriptor;
        descriptor.crc = record.header.crc;
        descriptor.compressedSize = record.compressedSize;
        descriptor.uncompressedSize = record.uncompressedSize;
        descriptor.zip64 = local.zip64;
        if (out.IsSeekable()) out.Seek(static_cast<int64_t>(codec_->Current()), kSeekSet);
        const auto bytes = descriptor.ToBytes();
        out.Write(bytes.data(), descriptor.Size());
        local.descriptor = descriptor;
        return;
    }
    // When the header already has the final values, as it can for a raw copy, only the held bytes
    // remain to be written.
    const bool sizesChanged =
        local.uncompressedSize != record.uncompressedSize || local.compressedSize != record.compressedSize;
    const bool crcChanged = local.header.crc != record.header.crc;
    if (!sizesChanged && !crcChanged) {
        codec_->ReleaseHeld();
        return;
    }
    local.header.crc = record.header.crc;
    local.uncompressedSize = record.uncompressedSize;
    local.compressedSize = record.compressedSize;
    // With zip64 the 32-bit size fields keep their values, and the real sizes go to the extra
    // field.
    if (!local.zip64) {
        local.header.uncompressedSize = static_cast<uint32_t>(record.uncompressedSize);
        local.header.compressedSize = static_cast<uint32_t>(record.compressedSize);
    }
    if (codec_->Holding()) {
        // None of the entry is in the file yet: its header goes out once, already right.
        codec_->ReleaseHeld();
        return;
    }
    if (!out.IsSeekable()) {
        // A header already sent cannot be patched here: changed sizes are an error, while a
        // changed CRC alone is let through.
        if (sizesChanged) ThrowError(PackageError::BadLocalSize);
        return;
    }
    // CRC, compressed size and uncompressed size lie side by side from byte 14 of the local
    // header, so one write covers them. For a header at 100 that is bytes 114 to 125.
    uint8_t patch[12];
    storeLE32(patch, local.header.crc);
    storeLE32(patch + 4, local.header.compressedSize);
    storeLE32(patch + 8, local.header.uncompressedSize);
    out.Seek(static_cast<int64_t>(record.localHeaderOffset + 14), kSeekSet);
    out.Write(patch, sizeof patch);
    if (local.zip64) {
        uint8_t sizes[16];
        // The zip64 field holds the uncompressed size first, the reverse of the 32-bit fields. For
        // a header at 100, an 8-byte name and the field at extra offset 0, the sizes start at 100
        // + 30 + 8 + 0 + 4 = 142.
        storeLE64(sizes, local.uncompressedSize);
        storeLE64(sizes + 8, local.compressedSize);
        out.Seek(static_cast<int64_t>(record.localHeaderOffset + ZpLocalFileHeader::kSize +
                                      local.header.nameLength + local.zip64Offset +
                                      ZpExtraFieldHeader::kSize),
                 kSeekSet);
        out.Write(sizes, sizeof sizes);
    }
}

}  // namespace pkg::zip
