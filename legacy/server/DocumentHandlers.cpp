// Requests that open, close and read a whole document.
#include "ReadAllTables.h"
#include "RequestHandlers.h"
#include "ServedReaders.h"
#include "tsipc/IPCRecords.h"
#include "tsipc/SharedRecords.h"
#include "tsreader/TSFileReader.h"

#include <string>

using namespace tsipc;

namespace {

constexpr auto kRefused = static_cast<uint32_t>(kReaderRefused);

// A path too long for the buffer, or one with a NUL inside (which would open a
// different file than the one asked for), is refused without an open.
bool serve_open(uint8_t* buffer, size_t) {
    const auto request = readShared<OpenRequest>(buffer);
    OpenReply reply{kRefused, 0};
    if (request.pathLength <= kMaxPathLength) {
        const std::string path(reinterpret_cast<const char*>(buffer) + sizeof request, request.pathLength);
        ITSReader* reader = path.find('\0') == std::string::npos ? GetTSFileReader(path.c_str()) : nullptr;
        if (reader) reply = {static_cast<uint32_t>(kReaderOK), served_readers().add(reader)};
    }
    writeShared(buffer, reply);
    return true;
}

// Ends the server whatever the handle: the client waits for the process to end.
bool serve_close(uint8_t* buffer, size_t) {
    const auto request = readShared<HandleRequest>(buffer);
    ReplyStatus reply{kRefused};
    if (ITSReader* reader = served_readers().find(request.handle)) {
        served_readers().remove(request.handle);
        reply.status = static_cast<uint32_t>(reader->Close());
    }
    writeShared(buffer, reply);
    return false;
}

bool serve_read_all(uint8_t* buffer, size_t) {
    const auto request = readShared<HandleRequest>(buffer);
    ReplyStatus reply{kRefused};
    if (ITSReader* reader = served_readers().find(request.handle))
        reply.status = static_cast<uint32_t>(read_all_tables(*reader));
    writeShared(buffer, reply);
    return true;
}

const HandlerRegistration openRegistration(static_cast<uint32_t>(RequestCode::Open), serve_open);
const HandlerRegistration closeRegistration(static_cast<uint32_t>(RequestCode::Close), serve_close);
const HandlerRegistration readAllRegistration(static_cast<uint32_t>(RequestCode::ReadAll), serve_read_all);

}  // namespace
