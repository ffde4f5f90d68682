/*
 * Keeps small reads and writes in memory and passes them to FileTransfer in larger blocks. Each
 * buffered record has a state in a shared slot table, found through the slot number in the record
 * and checked against the record's address. Reads fill the least recently used of several buffers;
 * writes gather in one buffer as long as each follows on from the last. Held writes must go out
 * before the record is marked closed or its buffers are set up again, since both discard them. The
 * exported functions change the settings per file-system type or the request of one record.
 */
#include "FileBuffering.h"

#include "FileSystemTable.h"
#include "FileTransfer.h"
#include "brkvm/BRKVM32CJK.h"

#include <string.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace brkvm {

namespace {

// Transfer counts are 16 bits wide, so a whole buffer still fits in one FileTransfer call and the
// casts to uint16_t lose nothing.
constexpr uint32_t kLargestBuffer = 65535;
constexpr uint16_t kOldest = 65535;
// The slot number is stored in a uint8_t and 0 means no state, so 255 slots can be handed out.
constexpr unsigned kSlots = 256;

// Owns one block of global memory that stays locked as long as it is held. Copying is disabled
// because two owners would free the same handle.
class Buffer {
public:
    Buffer() = default;
    Buffer(const Buffer&) = delete;
    Buffer& operator=(const Buffer&) = delete;
    ~Buffer() { free(); }

    bool allocate(uint32_t size) {
        free();
        handle_ = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, size);
        data_ = handle_ ? static_cast<uint8_t*>(GlobalLock(handle_)) : nullptr;
        if (handle_ && !data_) free();
        return data_ != nullptr;
    }
    void free() {
        if (!handle_) return;
        if (data_) GlobalUnlock(handle_);
        GlobalFree(handle_);
        handle_ = nullptr;
        data_ = nullptr;
    }
    uint8_t* data() const { return data_; }

    uint32_t start = 0;
    uint32_t end = 0;
    bool valid = false;      // read buffers: holds [start, end)
    bool holdsData = false;  // write buffer: holds [start, end) not yet written
    bool endOfFile = false;  // write buffer: its data reaches the end of the file
    uint16_t age = kOldest;

private:
    HGLOBAL handle_ = nullptr;
    uint8_t* data_ = nullptr;
};

// The address in owner ties the state to one record in memory, so a copied or moved record does
// not find it. The sizes here are what was granted, while request keeps what was asked for, so
// that a repeated request can be recognised.
struct BufferState {
    const _FILESPEC* owner = nullptr;
    FMBufReqParms request{};
    uint32_t writeSize = 0;
    uint32_t readSize = 0;
    uint16_t readCount = 0;
    uint16_t ageCounter = kOldest;
    Buffer writeBuffer;
    std::vector<std::unique_ptr<Buffer>> readBuffers;
};

// Made with the first state and deleted with the last one.
std::unique_ptr<BufferState>* slots = nullptr;
unsigned lastHanded = 0;
unsigned stateCount = 0;

bool sameRequest(const FMBufReqParms& a, const FMBufReqParms& b) {
    return a.writeSize == b.writeSize && a.readSize == b.readSize && a.readCount == b.readCount &&
           a.reserved == b.reserved;
}

bool isOpen(const _FILESPEC& spec) { return (spec.flags & FS_FLAG_OPEN) != 0; }

// The state of a record; a slot number copied along with a record from
// another one does not count.
BufferState* stateOf(const _FILESPEC& spec) {
    if (!slots || spec.bufferSlot == 0) return nullptr;
    BufferState* state = slots[spec.bufferSlot].get();
    return state && state->owner == &spec ? state : nullptr;
}

// Frees without writing out, so callers write out first. Ownership is looked up before the slot
// number is cleared, because stateOf needs that number.
void freeState(_FILESPEC& spec) {
    const bool owned = stateOf(spec) != nullptr;
    const unsigned slot = spec.bufferSlot;
    spec.bufferSlot = 0;
    if (!owned) return;
    slots[slot].reset();
    if (--stateCount > 0) return;
    delete[] slots;
    slots = nullptr;
    lastHanded = 0;
}

// Searches from the slot after the last one handed out and wraps past 255 to 1, so the last one
// handed out is tried last. With lastHanded 255 the first candidate is 255 % 255 + 1 = 1. Returns
// null when all slots are taken.
BufferState* makeState(_FILESPEC& spec, const FMBufReqParms& request, const BufferingSettings& settings) {
    if (!slots) slots = new std::unique_ptr<BufferState>[kSlots];
    unsigned slot = 0;
    for (unsigned tried = 0; tried < kSlots - 1 && !slot; ++tried) {
        const unsigned candidate = (lastHanded + tried) % (kSlots - 1) + 1;
        if (!slots[candidate]) slot = candidate;
    }
    if (!slot) return nullptr;
    auto state = std::make_unique<BufferState>();
    state->owner = &spec;
    state->request = request;
    state->writeSize = settings.writeAllowed ? std::min(request.writeSize, kLargestBuffer) : 0;
    state->readSize = settings.readAllowed ? std::min(request.readSize, kLargestBuffer) : 0;
    // A read size without a count means one buffer.
    state->readCount = state->readSize == 0 ? 0 : (request.readCount ? request.readCount : 1);
    slots[slot] = std::move(state);
    lastHanded = slot;
    ++stateCount;
    spec.bufferSlot = static_cast<uint8_t>(slot);
    return slots[slot].get();
}

// Buffers that cannot be had are left out, and their size counts as 0.
void allocateBuffers(BufferState& state) {
    state.readBuffers.clear();
    for (uint16_t i = 0; i < state.readCount; ++i) {
        auto buffer = std::make_unique<Buffer>();
        if (!buffer->allocate(state.readSize)) break;
        state.readBuffers.push_back(std::move(buffer));
    }
    // Carries on with as many buffers as could be had: if three were asked for and the third
    // failed, two are used.
    state.readCount = static_cast<uint16_t>(state.readBuffers.size());
    if (state.readCount == 0) state.readSize = 0;
    state.ageCounter = kOldest;
    // Whatever the write buffer held is forgotten here, which is why openOrCreate writes it out
    // before calling setUp.
    state.writeBuffer.holdsData = false;
    state.writeBuffer.endOfFile = false;
    if (state.writeSize && !state.writeBuffer.allocate(state.writeSize)) state.writeSize = 0;
}

// The least recently touched buffer has the highest age.
void touch(BufferState& state, Buffer& buffer) {
    // Ages count down from 65535, so each touch gives a lower age than the one before. At 0 all
    // buffers are renumbered from the last to the first, for example 65535, 65534 and 65533 for
    // three, and the earlier order of use is lost.
    if (state.ageCounter > 0) {
        buffer.age = state.ageCounter--;
        return;
    }
    state.ageCounter = kOldest;
    for (auto it = state.readBuffers.rbegin(); it != state.readBuffers.rend(); ++it)
        (*it)->age = state.ageCounter--;
}

Buffer* bufferHolding(BufferState& state, uint32_t position) {
    for (auto it = state.readBuffers.rbegin(); it != state.readBuffers.rend(); ++it) {
        Buffer& buffer = **it;
        if (buffer.valid && position >= buffer.start && position < buffer.end) return &buffer;
    }
    return nullptr;
}

// Prefers a buffer without valid data, then the one with the highest age. There must be at least
// one read buffer, which read() checks before it gets here.
Buffer& victim(BufferState& state) {
    Buffer* oldest = nullptr;
    for (auto it = state.readBuffers.rbegin(); it != state.readBuffers.rend(); ++it) {
        Buffer& buffer = **it;
        if (!buffer.valid) return buffer;
        if (!oldest || buffer.age > oldest->age) oldest = &buffer;
    }
    return *oldest;
}

// The buffer is emptied whether or not the write succeeds, so a failure is reported once and not
// tried again. If the record is not marked open, the data is dropped without an error. The
// caller's position is put back afterwards.
Result writeOutState(_FILESPEC& spec, BufferState& state) {
    Buffer& buffer = state.writeBuffer;
    if (!buffer.holdsData) return VMError::None;
    Result error = VMError::None;
    if (isOpen(spec)) {
        const uint32_t position = spec.position;
        error = FileTransfer::write(spec, buffer.start, static_cast<uint16_t>(buffer.end - buffer.start),
                                    buffer.data());
        spec.position = position;
    }
    buffer.holdsData = false;
    buffer.endOfFile = false;
    return error;
}

// Serves a read from the buffers, filling them from the file as needed.
Result readThrough(_FILESPEC& spec, BufferState& state, uint32_t offset, uint16_t count, uint8_t* out) {
    // Take 512-byte buffers, a 1000-byte file and one buffer holding [0, 512). A read of 100 bytes
    // at 500 copies 12 from that buffer, fills another with [512, 1000), copies the other 88 and
    // leaves the position at 600.
    uint32_t fileSize = 0;
    Result error = FileTransfer::size(spec, fileSize);
    if (error) return error;
    uint32_t position = offset;
    uint32_t left = count;
    while (left > 0) {
        Buffer* buffer = bufferHolding(state, position);
        if (!buffer) {
            if (position >= fileSize) break;
            Buffer& fill = victim(state);
            const uint32_t wanted = std::min(fileSize - position, state.readSize);
            // Marked invalid before the read, so that a failure partway cannot leave the old range
            // standing over overwritten bytes.
            fill.valid = false;
            error = FileTransfer::read(spec, position, static_cast<uint16_t>(wanted), fill.data());
            if (error) return error;
            fill.start = position;
            fill.end = position + wanted;
            fill.valid = true;
            buffer = &fill;
        }
        const uint32_t take = std::min(buffer->end - position, left);
        memcpy(out + (position - offset), buffer->data() + (position - buffer->start), take);
        touch(state, *buffer);
        position += take;
        left -= take;
    }
    spec.position = position;
    // Bytes found before the end have already been copied to the caller when this reports
    // EndOfFile.
    return left ? VMError::EndOfFile : VMError::None;
}

// The count must fit the buffer; write() ensures this by refusing anything as large as writeSize.
void putAtStart(Buffer& buffer, uint32_t offset, const uint8_t* bytes, uint32_t count) {
    memcpy(buffer.data(), bytes, count);
    buffer.start = offset;
    buffer.end = offset + count;
    buffer.holdsData = true;
}

}  // namespace

// A state left by an earlier request() is kept and only gets new buffers, so a record can be given
// its own sizes before it is opened. Otherwise the defaults of its type apply. Failures are not
// reported; the file just goes unbuffered.
void FileBuffering::setUp(_FILESPEC& spec) {
    BufferState* state = stateOf(spec);
    if (!state) {
        spec.bufferSlot = 0;
        BufferingSettings settings;
        if (!FileSystemTable::settingsOf(spec.type, settings)) return;
        if (!settings.writeAllowed && !settings.readAllowed) return;
        const FMBufReqParms& request = settings.defaultRequest;
        if (request.writeSize == 0 && request.readSize == 0) return;
        state = makeState(spec, request, settings);
        if (!state) return;
    }
    allocateBuffers(*state);
}

// The state is freed even when writing out fails; the error is still returned.
Result FileBuffering::release(_FILESPEC& spec) {
    BufferState* state = stateOf(spec);
    if (!state) {
        spec.bufferSlot = 0;
        return VMError::None;
    }
    const Result error = writeOutState(spec, *state);
    freeState(spec);
    return error;
}

Result FileBuffering::writeOut(_FILESPEC& spec) {
    BufferState* state = stateOf(spec);
    return state ? writeOutState(spec, *state) : VMError::None;
}

// The memory stays allocated; the buffers are only refilled at the next read.
void FileBuffering::dropReadBuffers(_FILESPEC& spec) {
    BufferState* state = stateOf(spec);
    if (!state) return;
    for (auto& buffer : state->readBuffers) buffer->valid = false;
}

bool FileBuffering::read(_FILESPEC& spec, uint32_t offset, uint16_t count, void* buffer, Result& result) {
    BufferState* state = stateOf(spec);
    if (!state || state->readBuffers.empty() || count == 0 || count >= state->readSize) return false;
    // Held writes go to the file first, because the read buffers are filled from the file and
    // would otherwise miss them.
    result = writeOutState(spec, *state);
    if (result) return true;
    result = readThrough(spec, *state, offset, count, static_cast<uint8_t*>(buffer));
    if (!result || result == VMError::EndOfFile) return true;
    // Anything else is left to an unbuffered read.
    dropReadBuffers(spec);
    return false;
}

// True means the outcome is in result, even a failed one; false means nothing was taken. With
// writeSize 512 and [0, 500) held, 100 bytes at 500 add 12 to the buffer, which is then full and
// written out, and the other 88 start a new range at 512.
bool FileBuffering::write(_FILESPEC& spec, uint32_t offset, uint16_t count, const void* data,
                          Result& result) {
    BufferState* state = stateOf(spec);
    if (!state || state->writeSize == 0 || count == 0 || count >= state->writeSize) return false;
    // A file open for reading only would refuse the data only when it is
    // written out, long after the caller was told it was written.
    if (!(spec.flags & FS_FLAG_WRITE)) return false;
    Buffer& buffer = state->writeBuffer;
    const auto* bytes = static_cast<const uint8_t*>(data);
    uint32_t offsetLeft = offset;
    uint32_t left = count;
    result = VMError::None;
    if (buffer.holdsData && offset == buffer.end) {
        const uint32_t room = state->writeSize - (buffer.end - buffer.start);
        const uint32_t joined = std::min(left, room);
        memcpy(buffer.data() + (buffer.end - buffer.start), bytes, joined);
        buffer.end += joined;
        bytes += joined;
        offsetLeft += joined;
        left -= joined;
        // A full buffer goes out at once, so held data is always shorter than writeSize and there
        // is room to join the next write.
        if (buffer.end - buffer.start == state->writeSize) result = writeOutState(spec, *state);
    } else if (buffer.holdsData) {
        // The buffer holds a single unbroken range, so a write elsewhere, even an overlapping one,
        // first sends out what is there.
        result = writeOutState(spec, *state);
    }
    if (result) return true;
    if (left > 0) putAtStart(buffer, offsetLeft, bytes, left);
    if (buffer.holdsData) {
        uint32_t fileSize = 0;
        // Compared with the size the file system reports, which does not count the held data. If
        // the size cannot be had, the flag stays as it was.
        if (!FileTransfer::size(spec, fileSize)) buffer.endOfFile = buffer.end >= fileSize;
    }
    spec.position = offset + count;
    return true;
}

void FileBuffering::adjustSize(_FILESPEC& spec, uint32_t& size) {
    BufferState* state = stateOf(spec);
    if (!state || !state->writeBuffer.holdsData || !state->writeBuffer.endOfFile) return;
    // With 1000 bytes in the file and [990, 1040) held, the size becomes 1040.
    size = state->writeBuffer.end;
}

Result FileBuffering::beforeSizeChange(_FILESPEC& spec, uint32_t newSize) {
    BufferState* state = stateOf(spec);
    if (!state) return VMError::None;
    uint32_t current = 0;
    // An unknown size counts as shrinking, so the read buffers are dropped to be sure.
    const bool shrinking = FileTransfer::size(spec, current) || newSize < current;
    Result error = VMError::None;
    // Data reaching past the new end is written first so that the size change cuts it off; written
    // later, it would lengthen the file again. Other data may stay held, but no longer marks the
    // end: with [900, 950) held and a new size of 2000, the file ends at 2000.
    if (state->writeBuffer.holdsData && state->writeBuffer.end > newSize) {
        error = writeOutState(spec, *state);
    } else {
        state->writeBuffer.endOfFile = false;
    }
    if (shrinking || error) dropReadBuffers(spec);
    return error;
}

Result FileBuffering::request(_FILESPEC& spec, const FMBufReqParms& request) {
    Result error = VMError::None;
    if (BufferState* state = stateOf(spec)) {
        error = writeOutState(spec, *state);
        dropReadBuffers(spec);
        // An unchanged request keeps its state and memory, with only the contents written out or
        // dropped.
        if (sameRequest(state->request, request)) return error;
        freeState(spec);
    }
    spec.bufferSlot = 0;
    BufferingSettings settings;
    BufferState* state = nullptr;
    if (FileSystemTable::settingsOf(spec.type, settings) && (settings.writeAllowed || settings.readAllowed)) {
        state = makeState(spec, request, settings);
    }
    // A record that is not open gets its buffers from setUp when it is opened.
    if (state && isOpen(spec)) allocateBuffers(*state);
    if (error) return error;
    // NoMemory also covers a type that allows no buffering, not just a full slot table.
    return state ? VMError::None : VMError::NoMemory;
}

}  // namespace brkvm

using brkvm::toCode;
using brkvm::VMError;

extern "C" {

uint16_t VMAPI FMBufInitReqParms(void*, FMBufReqParms* request) {
    if (!request) return toCode(VMError::Other);
    memset(request, 0, sizeof(*request));
    return toCode(VMError::None);
}

// Applies to states made from now on; existing ones keep the sizes they were granted.
uint16_t VMAPI FMBufAllowBuffering(int16_t type, uint32_t writeAllowed, uint32_t readAllowed) {
    brkvm::BufferingSettings settings;
    if (!brkvm::FileSystemTable::settingsOf(static_cast<uint16_t>(type), settings))
        return toCode(VMError::NotInstalled);
    settings.writeAllowed = writeAllowed;
    settings.readAllowed = readAllowed;
    brkvm::FileSystemTable::setSettings(static_cast<uint16_t>(type), settings);
    return toCode(VMError::None);
}

uint16_t VMAPI FMBufSetDfltBuffering(int16_t type, const FMBufReqParms* request) {
    if (!request) return toCode(VMError::Other);
    brkvm::BufferingSettings settings;
    if (!brkvm::FileSystemTable::settingsOf(static_cast<uint16_t>(type), settings))
        return toCode(VMError::NotInstalled);
    settings.defaultRequest = *request;
    // A size turns its kind of buffering on, but a size of 0 does not turn it off.
    if (request->writeSize != 0) settings.writeAllowed = 1;
    if (request->readSize != 0) settings.readAllowed = 1;
    brkvm::FileSystemTable::setSettings(static_cast<uint16_t>(type), settings);
    return toCode(VMError::None);
}

uint16_t VMAPI FMBufRequestBuffering(_FILESPEC* spec, const FMBufReqParms* request) {
    if (!spec || !request) return toCode(VMError::NullSpec);
    return brkvm::FileBuffering::request(*spec, *request).code();
}

}  // extern "C"
