/*
 * Copies a host stream to another host stream or to an application stream in steps of up to 1024
 * bytes. CopyFrom reads into one shared buffer and gives each chunk to a writer passed in by the
 * overload. It ends with true once a read gives no bytes, and with false on the first failed read
 * or write; whatever was written before a failure stays in the destination.
 */
#include "vividoc/StreamCopy.h"

#include "kiv/kiv_streams.h"

namespace vividoc {
namespace {

using Rows = kivclient::KIVSimpleStreamRows;
using BufferRows = kivclient::KIVSharedBuffRows;
constexpr KIVInt32 kStepSize = 1024;

// One shared buffer, released however the copy ends.
class StepBuffer {
public:
    StepBuffer() : buffer_(KIV_NT_NMT::NewKIVSharedBuffer(kStepSize, nullptr, nullptr, 0)) {}
    ~StepBuffer() {
        if (buffer_) KIV_NT_NMT::CoreTables::sharedBuffers.proc<BufferRows::Release>()(buffer_);
    }
    // A copy would release the same buffer twice.
    StepBuffer(const StepBuffer&) = delete;
    StepBuffer& operator=(const StepBuffer&) = delete;

    void* data() const {
        return buffer_ ? KIV_NT_NMT::CoreTables::sharedBuffers.proc<BufferRows::GetBuffer>()(buffer_)
                       : nullptr;
    }

private:
    KIVSharedBuff buffer_;
};

// A failed step's error is the caller's to judge by the result only.
bool Succeeded(KIVErr error) { return KIV_NT_NMT::CKIVError(error).handle() == nullptr; }

// The read half of every copy; the writer answers whether a chunk went out whole.
template <typename Writer>
bool CopyFrom(const CKIVSimpleStream& source, Writer write) {
    if (source.empty()) return false;
    const StepBuffer step;
    void* data = step.data();
    if (data == nullptr) return false;
    const auto read = source.proc<Rows::Read>();
    for (;;) {
        // For 2500 bytes read in full steps the counts are 1024, 1024, 452 and then 0, which ends
        // the loop. A short read is not the end; just its count is written.
        KIVInt32 count = 0;
        if (!Succeeded(read(source.get(), &count, data, kStepSize))) return false;
        if (count <= 0) return true;
        if (!write(data, count)) return false;
    }
}

}  // namespace

bool CopyStreamContents(const CKIVSimpleStream& source, const CKIVSimpleStream& destination) {
    // Tested before its write row is fetched and before anything is read from the source.
    if (destination.empty()) return false;
    const auto write = destination.proc<Rows::Write>();
    return CopyFrom(source, [&](void* data, KIVInt32 count) {
        return Succeeded(write(destination.get(), data, count));
    });
}

bool CopyStreamContents(const CKIVSimpleStream& source, ITSStream& destination) {
    return CopyFrom(source, [&](void* data, KIVInt32 count) {
        // A short write or a bad stream state stops the copy. The state is read after the write,
        // so it covers the chunk just sent.
        return destination.Write(data, std::uint32_t(count)) == std::uint32_t(count) &&
               destination.GetState() == kStreamGood;
    });
}

}  // namespace vividoc
