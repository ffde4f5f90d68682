/*
 * A growable memory buffer with one position shared by reading, writing and seeking. The position
 * may stand past the end: reads there give nothing, while a write or SetEndOfStream first fills
 * the gap with zeros through extendTo.
 */
#include "marvosa/MVXferBytes.h"

#include "MVXferAccess.h"
#include "SeekTarget.h"
#include "marvosa/inspect/MVHost.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

MVMemXferBytes::MVMemXferBytes() = default;

MVMemXferBytes::~MVMemXferBytes() { std::free(fData); }

uint32_t MVMemXferBytes::Read(void* buffer, uint32_t count) {
    // Without this test a position past the end would make the subtraction below wrap to a huge
    // count.
    if (fPosition >= fSize) return 0;
    const uint32_t available = std::min(count, fSize - fPosition);
    std::memcpy(buffer, fData + fPosition, available);
    fPosition += available;
    return available;
}

uint32_t MVMemXferBytes::Write(const void* bytes, uint32_t count) {
    // Keeps the end within 32 bits: at position 0xFFFFFFF0 a write of 32 bytes is cut to 15.
    count = std::min(count, UINT32_MAX - fPosition);
    if (!extendTo(fPosition + count)) return 0;
    if (count) std::memcpy(fData + fPosition, bytes, count);
    fPosition += count;
    return count;
}

int32_t MVMemXferBytes::Seek(int32_t offset, int32_t origin) {
    const auto target = marvosa::seekTarget(fPosition, fSize, offset, origin);
    if (!target) return -1;
    fPosition = *target;
    return 0;
}

uint32_t MVMemXferBytes::Tell() const { return fPosition; }

void MVMemXferBytes::SetEndOfStream() {
    if (fPosition > fSize && !extendTo(fPosition)) return;
    fSize = fPosition;
}

bool MVMemXferBytes::extendTo(uint32_t end) {
    if (end <= fSize) return true;
    if (end > fCapacity) {
        // Doubling keeps reallocations few: needing 65 bytes with a capacity of 64 gives 128.
        const uint32_t doubled = fCapacity < UINT32_MAX / 2 ? fCapacity * 2 : UINT32_MAX;
        const uint32_t capacity = std::max({end, doubled, 64u});
        auto* grown = static_cast<uint8_t*>(std::realloc(fData, capacity));
        if (!grown) return false;
        fData = grown;
        fCapacity = capacity;
    }
    // Clears bytes that realloc left unset and old ones that SetEndOfStream had cut off, which
    // would otherwise reappear.
    std::memset(fData + fSize, 0, end - fSize);
    fSize = end;
    return true;
}

uint32_t mvhost::XferSize(const MVMemXferBytes* bytes) { return bytes ? MVXferAccess::size(*bytes) : 0; }

const uint8_t* mvhost::XferData(const MVMemXferBytes* bytes) {
    return bytes ? MVXferAccess::data(*bytes) : nullptr;
}
