#pragma once

#include "swf/OSwfByteStreamInterface.h"
#include "swf/PositionableStream.h"

#include <array>
#include <memory>

namespace swf {

// The sink of a whole movie: collects the movie in a scratch stream and, when the movie is
// finished, copies it to the output stream, plain or deflated.
class OSWFByteStream : public OSwfByteStream {
public:
    static constexpr uint32_t kBufferSize = 4096;

    // `storeMaker` makes the scratch stream at every AttachStream.
    explicit OSWFByteStream(StreamMaker storeMaker);

    // Starts a new movie for `output`, in a new scratch stream.
    void AttachStream(std::shared_ptr<PositionableStream> output);
    // Copies the movie to the output stream; with `compress`, as a "CWS" movie whose body is
    // deflated. Answers whether the whole movie arrived, which it has not when a write into the
    // scratch stream failed before; never raises.
    bool Finish(bool compress);

    int32_t Position() override;
    void WriteByteAt(uint8_t byte, int32_t position) override;
    void WriteByte(uint8_t byte) override;
    void WriteBytes(const uint8_t* data, uint32_t count) override;

private:
    PositionableStream& store();
    void handOverBuffer();
    // Runs a write into the scratch stream and remembers when one failed.
    template <typename Write>
    void storeWrite(Write&& write);
    bool copyPlain(int64_t length);
    bool copyDeflated(int64_t length);

    StreamMaker storeMaker_;
    std::shared_ptr<PositionableStream> output_;
    std::unique_ptr<PositionableStream> store_;
    std::array<uint8_t, kBufferSize> buffer_{};
    uint32_t buffered_ = 0;
    bool storeFailed_ = false;
};

}  // namespace swf
