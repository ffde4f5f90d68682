#include "FileTransfer.h"

#include "PlainFile.h"

namespace brkvm {

namespace {

bool isPlain(const _FILESPEC& spec) { return spec.type == FS_TYPE_PLAIN; }

}  // namespace

uint16_t FileTransfer::size(_FILESPEC& spec, uint32_t& size) {
    size = 0;
    if (isPlain(spec)) return PlainFile::size(spec, size);
    FMFileSystemProcs procs{};
    const uint16_t error = FileSystemTable::procsOf(spec.type, procs);
    if (error != VM_OK) return error;
    // A type without a GetEOF procedure holds files of size 0.
    if (procs.getEOF) size = procs.getEOF(&spec);
    return VM_OK;
}

uint16_t FileTransfer::read(_FILESPEC& spec, uint32_t offset, uint16_t count, void* buffer) {
    if (isPlain(spec)) return PlainFile::read(spec, offset, count, buffer);
    FMReadProc read = nullptr;
    const uint16_t error = findProc(spec, &FMFileSystemProcs::read, read);
    if (error != VM_OK) return error;
    const uint16_t result = read(&spec, offset, count, buffer);
    if (result == VM_OK) spec.position = offset + count;
    return result;
}

uint16_t FileTransfer::write(_FILESPEC& spec, uint32_t offset, uint16_t count, const void* buffer) {
    if (isPlain(spec)) return PlainFile::write(spec, offset, count, buffer);
    FMWriteProc write = nullptr;
    uint16_t error = findProc(spec, &FMFileSystemProcs::write, write);
    if (error != VM_OK) return error;
    uint32_t current = 0;
    error = size(spec, current);
    if (error != VM_OK) return error;
    if (offset + count > current) {
        error = setSize(spec, offset + count);
        if (error != VM_OK) return error;
    }
    error = write(&spec, offset, count, buffer);
    if (error == VM_OK) spec.position = offset + count;
    return error;
}

uint16_t FileTransfer::setSize(_FILESPEC& spec, uint32_t size) {
    if (isPlain(spec)) return PlainFile::setSize(spec, size);
    FMSetEOFProc setEOF = nullptr;
    uint16_t error = findProc(spec, &FMFileSystemProcs::setEOF, setEOF);
    if (error != VM_OK) return error;
    error = setEOF(&spec, size);
    if (error == VM_OK) spec.position = size;
    return error;
}

}  // namespace brkvm
