// A host positionable stream as the movie writer's four-operation stream:
// what the writer writes lands in host memory (or wherever the host stream
// keeps it). A failed host operation raises swf::StreamError with the host's
// text, as the writer's contract asks.
#pragma once

#include "kivhandles/Streams.h"
#include "swf/PositionableStream.h"

#include <cstdint>
#include <vector>

namespace vantry {

class HostPositionableStream : public swf::PositionableStream {
public:
    explicit HostPositionableStream(KIV_T_MT::CKIVPositionableStream stream) : stream_(std::move(stream)) {}
    // Over a new host memory stream; raises what the host answers.
    static HostPositionableStream InHostMemory();

    uint32_t Read(void* buffer, uint32_t size) override;
    void Write(const void* data, uint32_t size) override;
    int64_t Mark() override;
    void Seek(int64_t position, swf::SeekOrigin origin) override;

    // Every byte of the stream, from its start; the position moves to the end.
    std::vector<uint8_t> AllBytes();
    const KIV_T_MT::CKIVPositionableStream& host() const { return stream_; }

private:
    KIV_T_MT::CKIVPositionableStream stream_;
};

}  // namespace vantry
