#pragma once

#include "marvosa/host/ImportRecord.h"

#include <cstdint>
#include <string>

namespace mvhost {

// Holds the captures of an import's elements outside the process's memory, in a temporary
// file deleted when the spool ends or the process does, whichever way it ends: a large
// document's getter answers would not fit a 32-bit process beside the document itself. The
// captures are written as the import takes them, a piece at a time (the file is made for the
// first piece), and read back one at a time as the dump is rendered. Where the file cannot be
// made or written, the captures stay in memory instead.
class CaptureSpool {
public:
    CaptureSpool();
    ~CaptureSpool();
    CaptureSpool(const CaptureSpool&) = delete;
    CaptureSpool& operator=(const CaptureSpool&) = delete;

    CaptureSlot put(const ElementCapture& capture);
    // Throws std::runtime_error when the file cannot be read back.
    ElementCapture get(CaptureSlot slot) const;

private:
    void flush();

    void* file_ = nullptr;  // the file's handle; null until a piece is written, or when none could be made
    bool writable_ = true;  // false once a write failed
    uint64_t written_ = 0;  // bytes in the file; the rest, from there on, wait in pending_
    std::string pending_;
};

}  // namespace mvhost
