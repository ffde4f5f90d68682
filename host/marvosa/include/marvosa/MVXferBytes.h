#pragma once

#include "marvosa/MVMemory.h"

#include <cstdint>

// Seek origins of the framework's byte buffers and streams.
enum MVSeekOrigin : int32_t {
    MVSeekFromStart = 1,
    MVSeekFromCurrent = 2,
    MVSeekFromEnd = 4,
};

// A growable byte buffer with a position.
class MARVOSA_API MVMemXferBytes : public MVServiceAllocated {
public:
    MVMemXferBytes();
    ~MVMemXferBytes();
    MVMemXferBytes(const MVMemXferBytes&) = delete;
    MVMemXferBytes& operator=(const MVMemXferBytes&) = delete;

    // Answers the bytes actually read: none at or past the end.
    uint32_t Read(void* buffer, uint32_t count);
    // Writes at the position, growing the buffer (a gap after the end reads as zeros).
    uint32_t Write(const void* bytes, uint32_t count);
    // 0 when done; -1 for an unknown origin or a position before the start, which
    // leave the position as it was.
    int32_t Seek(int32_t offset, int32_t origin);
    uint32_t Tell() const;
    // Ends the buffer at the position (past the end, the gap reads as zeros).
    void SetEndOfStream();

private:
    friend struct MVXferAccess;
    // Makes the buffer at least end bytes long, the new bytes zero.
    bool extendTo(uint32_t end);

    uint8_t* fData = nullptr;
    uint32_t fSize = 0;
    uint32_t fCapacity = 0;
    uint32_t fPosition = 0;
};
