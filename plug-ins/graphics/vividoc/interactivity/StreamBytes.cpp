/*
 * Reads a stream into memory, taking its size from a seek to the end. Any failure gives no value,
 * while an empty stream gives an empty vector.
 */
#include "vividoc_interactivity/StreamBytes.h"

#include "lintel/InterfacePtr.h"

namespace vividoc {

std::optional<std::vector<std::uint8_t>> ReadWholeStream(ITSStream* opened, std::uint32_t limit) {
    const InterfacePtr<ITSStream> stream(opened);
    if (!stream || !stream->Seek(0, kSeekFromEnd)) return std::nullopt;
    const std::uint32_t length = stream->Tell();
    if (length >= limit || !stream->Seek(0, kSeekFromStart)) return std::nullopt;
    std::vector<std::uint8_t> bytes(length);
    if (length != 0 && stream->Read(bytes.data(), length) != length) return std::nullopt;
    return bytes;
}

}  // namespace vividoc
