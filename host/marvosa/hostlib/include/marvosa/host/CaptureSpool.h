#pragma once

#include "marvosa/host/ImportRecord.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace mvhost {

// Holds the captures of an import's elements outside the process's memory, in a temporary
// file deleted when the spool ends or the process does, whichever way it ends: a large
// document's getter answers would not fit a 32-bit process beside the document itself. The
// first megabyte of captures (as the file would hold them) is kept as it is: most imports are
// small, and storms run thousands of them, for which coding every capture to bytes and back
// cost more than the rest of the host's work. Later captures are written as the import takes
// them, a piece at a time (the file is made for the first piece), and read back one at a time
// as the dump is rendered. Where the file cannot be made or written, they stay in memory
// instead.
class CaptureSpool {
public:
    CaptureSpool();
    ~CaptureSpool();
    CaptureSpool(const CaptureSpool&) = delete;
    CaptureSpool& operator=(const CaptureSpool&) = delete;

    CaptureSlot put(ElementCapture capture);
    // The capture in the slot: one kept as it is, or one read back into `scratch`. Throws
    // std::runtime_error when the file cannot be read back.
    const ElementCapture& get(CaptureSlot slot, ElementCapture& scratch) const;

private:
    void flush();

    std::vector<ElementCapture> held_;
    std::size_t heldBytes_ = 0;  // the bytes the held captures would take in the file

    void* file_ = nullptr;  // the file's handle; null until a piece is written, or when none could be made
    bool writable_ = true;  // false once a write failed
    uint64_t written_ = 0;  // bytes in the file; the rest, from there on, wait in pending_
    std::string pending_;
};

}  // namespace mvhost
