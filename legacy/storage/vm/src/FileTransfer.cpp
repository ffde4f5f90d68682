/*
 * Sends unbuffered reads, writes and size changes to PlainFile or to the procedures of the
 * record's installed type, which are looked up anew on each call. For installed types, write first
 * goes through size and setSize so that the file is long enough, and a record's position moves
 * only after a procedure has succeeded.
 */
#include "FileTransfer.h"

#include "PlainFile.h"

namespace brkvm {

namespace {

bool isPlain(const _FILESPEC& spec) { return spec.type == FS_TYPE_PLAIN; }

}  // namespace

Result FileTransfer::size(_FILESPEC& spec, uint32_t& size) {
    size = 0;
    if (isPlain(spec)) return PlainFile::size(spec, size);
    FMFileSystemProcs procs{};
    const Result error = FileSystemTable::procsOf(spec.type, procs);
    if (error) return error;
    // A type without a GetEOF procedure holds files of size 0.
    if (procs.getEOF) size = procs.getEOF(&spec);
    return VMError::None;
}

Result FileTransfer::read(_FILESPEC& spec, uint32_t offset, uint16_t count, void* buffer) {
    if (isPlain(spec)) return PlainFile::read(spec, offset, count, buffer);
    FMReadProc read = nullptr;
    const Result error = findProc(spec, &FMFileSystemProcs::read, read);
    if (error) return error;
    const Result result = Result::fromCode(read(&spec, offset, count, buffer));
    // A Result is true when it holds an error. The procedure reports no shorter count, so success
    // moves the position by the full count.
    if (!result) spec.position = offset + count;
    return result;
}

Result FileTransfer::write(_FILESPEC& spec, uint32_t offset, uint16_t count, const void* buffer) {
    if (isPlain(spec)) return PlainFile::write(spec, offset, count, buffer);
    FMWriteProc write = nullptr;
    Result error = findProc(spec, &FMFileSystemProcs::write, write);
    if (error) return error;
    uint32_t current = 0;
    error = size(spec, current);
    if (error) return error;
    // Writing 20 bytes at 90 into a file of 100 first sets its size to 110; at 50 the size stays.
    // If the write itself then fails, the file keeps its new size.
    if (offset + count > current) {
        error = setSize(spec, offset + count);
        if (error) return error;
    }
    error = Result::fromCode(write(&spec, offset, count, buffer));
    if (!error) spec.position = offset + count;
    return error;
}

Result FileTransfer::setSize(_FILESPEC& spec, uint32_t size) {
    if (isPlain(spec)) return PlainFile::setSize(spec, size);
    FMSetEOFProc setEOF = nullptr;
    Result error = findProc(spec, &FMFileSystemProcs::setEOF, setEOF);
    if (error) return error;
    error = Result::fromCode(setEOF(&spec, size));
    // The position goes to the new end; write sets it again after its own transfer.
    if (!error) spec.position = size;
    return error;
}

}  // namespace brkvm
