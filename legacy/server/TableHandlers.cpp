// Requests that ask about the document and its tables. Each out value starts
// as the reader interface leaves it on failure and is sent whatever the status.
#include "RequestHandlers.h"
#include "ServedReaders.h"
#include "tsipc/IPCRecords.h"
#include "tsipc/SharedRecords.h"

#include <type_traits>

using namespace tsipc;

namespace {

// Runs the operation on the request's reader with the out value at its start
// value, and replies with the status and the value as the operation left it.
// A handle this server did not hand out gets no call.
template <typename Reply, typename Value, typename Operation>
bool serveValue(uint8_t* buffer, Value value, Operation operation) {
    // Copies all 22 bytes although a short request fills only the first 12. The rest is whatever
    // the buffer held before, so an operation may use only the fields its request sends.
    const auto request = readShared<HandleRequest>(buffer);
    // This status and the start value are what the client gets for an unknown handle.
    ReaderStatus status = kReaderRefused;
    if (ITSReader* reader = served_readers().find(request.handle))
        status = operation(*reader, request, value);
    // A TableInfo has to be spread over the reply's fields: the class goes to offset 4, three
    // zeroed padding bytes follow, and the record size lands at offset 8. The other value types
    // fit their reply as they are, and if constexpr keeps the branch that does not fit from being
    // compiled.
    if constexpr (std::is_same_v<Value, TableInfo>)
        writeShared(
            buffer,
            Reply{static_cast<uint32_t>(status), value.tableClass, {}, value.recordSize, value.count});
    else
        writeShared(buffer, Reply{static_cast<uint32_t>(status), value});
    // True even for a refused request, since false would end the server instead of sending the
    // status.
    return true;
}

bool serve_get_root_table(uint8_t* buffer, size_t) {
    return serveValue<RootTableReply>(buffer, kNoTID, [](ITSReader& reader, const HandleRequest&, TID& root) {
        return reader.GetRootTable(root);
    });
}

bool serve_get_table_count(uint8_t* buffer, size_t) {
    // Value is deduced from the start value and must match the reader's out parameter exactly. A
    // plain 0 would deduce int, which cannot bind to uint32_t&.
    return serveValue<ValueReply>(
        buffer, uint32_t{0},
        [](ITSReader& reader, const HandleRequest&, uint32_t& count) { return reader.GetTableCount(count); });
}

bool serve_get_table_info(uint8_t* buffer, size_t) {
    // On failure the client sees class 0xFF with record size and count 0.
    return serveValue<TableInfoReply>(buffer, TableInfo{0xFF, 0, 0},
                                      [](ITSReader& reader, const HandleRequest& request, TableInfo& info) {
                                          return reader.GetTableInfo(request.tid, info);
                                      });
}

// The request's index holds the RID here and the reply's value the RIX; the next handler swaps the
// two roles.
bool serve_rid_to_rix(uint8_t* buffer, size_t) {
    return serveValue<ValueReply>(buffer, kNoRecord,
                                  [](ITSReader& reader, const HandleRequest& request, RIX& rix) {
                                      return reader.RIDToRIX(request.tid, request.index, rix);
                                  });
}

bool serve_rix_to_rid(uint8_t* buffer, size_t) {
    return serveValue<ValueReply>(buffer, kNoRecord,
                                  [](ITSReader& reader, const HandleRequest& request, RID& rid) {
                                      return reader.RIXToRID(request.tid, request.index, rid);
                                  });
}

bool serve_get_format_version(uint8_t* buffer, size_t) {
    // The 16-bit start value matches the reply's version field, so this reply is 6 bytes long
    // rather than the 8 of a ValueReply.
    return serveValue<FormatVersionReply>(buffer, uint16_t{0},
                                          [](ITSReader& reader, const HandleRequest&, uint16_t& version) {
                                              return reader.GetFormatVersion(version);
                                          });
}

// Constructing these objects is what adds the handlers; nothing uses them afterwards. A new
// handler needs its own object, or dispatch_request finds no entry for its code and the server
// ends.
const HandlerRegistration rootRegistration(static_cast<uint32_t>(RequestCode::GetRootTable),
                                           serve_get_root_table);
const HandlerRegistration countRegistration(static_cast<uint32_t>(RequestCode::GetTableCount),
                                            serve_get_table_count);
const HandlerRegistration infoRegistration(static_cast<uint32_t>(RequestCode::GetTableInfo),
                                           serve_get_table_info);
const HandlerRegistration ridRegistration(static_cast<uint32_t>(RequestCode::RIDToRIX), serve_rid_to_rix);
const HandlerRegistration rixRegistration(static_cast<uint32_t>(RequestCode::RIXToRID), serve_rix_to_rid);
const HandlerRegistration versionRegistration(static_cast<uint32_t>(RequestCode::GetFormatVersion),
                                              serve_get_format_version);

}  // namespace
