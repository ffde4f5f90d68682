// Requests that read records into the buffer behind the reply's length.
#include "RequestHandlers.h"
#include "ServedReaders.h"
#include "tsipc/IPCRecords.h"
#include "tsipc/SharedRecords.h"

using namespace tsipc;

namespace {

enum class Read { ByRID, ByRIX, Range };

ReaderStatus read(ITSReader& reader, Read kind, const HandleRequest& request, uint8_t* destination) {
    switch (kind) {
    case Read::ByRID:
        return reader.ReadRecordByRID(request.tid, request.index, destination);
    case Read::ByRIX:
        return reader.ReadRecordByRIX(request.tid, request.index, destination);
    case Read::Range:
        return reader.ReadRange(request.tid, request.index, request.count, destination);
    }
    return kReaderRefused;
}

// The length is the table's record size, or count records of a range; a
// length that would not fit behind the reply is refused with length 0 and no
// read, so nothing is ever written beyond the buffer.
void serveRead(uint8_t* buffer, Read kind) {
    const auto request = readShared<HandleRequest>(buffer);
    ITSReader* reader = served_readers().find(request.handle);
    RecordsReply reply{static_cast<uint32_t>(kReaderRefused), 0};
    TableInfo info{0xFF, 0, 0};
    if (reader) reply.status = static_cast<uint32_t>(reader->GetTableInfo(request.tid, info));
    const uint64_t length =
        kind == Read::Range ? uint64_t{request.count} * info.recordSize : uint64_t{info.recordSize};
    if (reader && reply.status == static_cast<uint32_t>(kReaderOK)) {
        if (length > kMaxRecordBytes) {
            reply.status = static_cast<uint32_t>(kReaderRefused);
        } else {
            reply.length = static_cast<uint32_t>(length);
            reply.status = static_cast<uint32_t>(read(*reader, kind, request, buffer + sizeof reply));
        }
    }
    writeShared(buffer, reply);
}

bool serve_read_record_by_rid(uint8_t* buffer, size_t) {
    serveRead(buffer, Read::ByRID);
    return true;
}

bool serve_read_record_by_rix(uint8_t* buffer, size_t) {
    serveRead(buffer, Read::ByRIX);
    return true;
}

bool serve_read_range(uint8_t* buffer, size_t) {
    serveRead(buffer, Read::Range);
    return true;
}

const HandlerRegistration byRIDRegistration(static_cast<uint32_t>(RequestCode::ReadRecordByRID),
                                            serve_read_record_by_rid);
const HandlerRegistration byRIXRegistration(static_cast<uint32_t>(RequestCode::ReadRecordByRIX),
                                            serve_read_record_by_rix);
const HandlerRegistration rangeRegistration(static_cast<uint32_t>(RequestCode::ReadRange), serve_read_range);

}  // namespace
