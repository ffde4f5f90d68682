// Requests that ask about the document and its tables. Each out value starts
// as the reader interface leaves it on failure and is sent whatever the status.
#include "RequestHandlers.h"
#include "ServedReaders.h"
#include "tsipc/IPCRecords.h"
#include "tsipc/SharedRecords.h"

using namespace tsipc;

namespace {

constexpr auto kRefused = static_cast<uint32_t>(kReaderRefused);

// The request's reader, or null for a handle this server did not hand out.
ITSReader* readerOf(const HandleRequest& request) { return served_readers().find(request.handle); }

bool serve_get_root_table(uint8_t* buffer, size_t) {
    const auto request = readShared<HandleRequest>(buffer);
    TID root = kNoTID;
    ReaderStatus status = kReaderRefused;
    if (ITSReader* reader = readerOf(request)) status = reader->GetRootTable(root);
    writeShared(buffer, RootTableReply{static_cast<uint32_t>(status), root});
    return true;
}

bool serve_get_table_count(uint8_t* buffer, size_t) {
    const auto request = readShared<HandleRequest>(buffer);
    uint32_t count = 0;
    ReaderStatus status = kReaderRefused;
    if (ITSReader* reader = readerOf(request)) status = reader->GetTableCount(count);
    writeShared(buffer, ValueReply{static_cast<uint32_t>(status), count});
    return true;
}

bool serve_get_table_info(uint8_t* buffer, size_t) {
    const auto request = readShared<HandleRequest>(buffer);
    TableInfo info{0xFF, 0, 0};
    ReaderStatus status = kReaderRefused;
    if (ITSReader* reader = readerOf(request)) status = reader->GetTableInfo(request.tid, info);
    writeShared(buffer, TableInfoReply{
                            static_cast<uint32_t>(status), info.tableClass, {}, info.recordSize, info.count});
    return true;
}

bool serve_rid_to_rix(uint8_t* buffer, size_t) {
    const auto request = readShared<HandleRequest>(buffer);
    RIX rix = kNoRecord;
    ReaderStatus status = kReaderRefused;
    if (ITSReader* reader = readerOf(request)) status = reader->RIDToRIX(request.tid, request.index, rix);
    writeShared(buffer, ValueReply{static_cast<uint32_t>(status), rix});
    return true;
}

bool serve_rix_to_rid(uint8_t* buffer, size_t) {
    const auto request = readShared<HandleRequest>(buffer);
    RID rid = kNoRecord;
    ReaderStatus status = kReaderRefused;
    if (ITSReader* reader = readerOf(request)) status = reader->RIXToRID(request.tid, request.index, rid);
    writeShared(buffer, ValueReply{static_cast<uint32_t>(status), rid});
    return true;
}

bool serve_get_format_version(uint8_t* buffer, size_t) {
    const auto request = readShared<HandleRequest>(buffer);
    uint16_t version = 0;
    ReaderStatus status = kReaderRefused;
    if (ITSReader* reader = readerOf(request)) status = reader->GetFormatVersion(version);
    writeShared(buffer, FormatVersionReply{static_cast<uint32_t>(status), version});
    return true;
}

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
