/*
 * Saves and loads an implementation's data by running its read-write callback over a stream in
 * memory. Both directions go through transfer, which guards the callback and sets the global error
 * code when it fails.
 */
#include "PersistentData.h"

#include "HostLog.h"
#include "lintel/ErrorUtils.h"
#include "lintel/ITSStream.h"
#include "resources/ByteReader.h"

namespace lintel {
namespace {

bool transfer(const Boss::PartView& part, ITSStream& stream) {
    if (guardedCall("the read-write callback of implementation " + hexID(part.id.Get()),
                    [&] { part.readWrite(part.object, &stream, part.id); }))
        return true;
    TSSetGlobalErrorCode(kFailure);
    return false;
}

}  // namespace

std::vector<std::uint8_t> writePersistent(const Boss::PartView& part) {
    CVirtualXferBytes bytes;
    CStreamWrite stream(&bytes);
    // Bytes written before a failure are still returned; only the global error code tells of it.
    transfer(part, stream);
    return std::vector<std::uint8_t>(bytes.Data(), bytes.Data() + bytes.Size());
}

bool readPersistent(const Boss::PartView& part, const std::vector<std::uint8_t>& data) {
    CVirtualXferBytes bytes;
    bytes.Write(data.data(), static_cast<std::uint32_t>(data.size()));
    // Writing left the position at the end, so it goes back for the callback to read from the
    // start.
    bytes.Seek(0, kSeekFromStart);
    CStreamRead stream(&bytes);
    // The position catches unread data: a callback that takes 8 of 12 bytes gives false.
    return transfer(part, stream) && stream.GetState() == kStreamGood && stream.Tell() == data.size();
}

}  // namespace lintel
