#include "ServerChannel.h"

#include "tsipc/IPCRecords.h"

ServerChannel::~ServerChannel() {
    if (requestEvent_) CloseHandle(requestEvent_);
    if (replyEvent_) CloseHandle(replyEvent_);
    if (buffer_) UnmapViewOfFile(buffer_);
    if (mapping_) CloseHandle(mapping_);
    if (client_) CloseHandle(client_);
}

bool ServerChannel::open(const ServerArguments& arguments, const ServeHooks& hooks) {
    requestEvent_ = OpenEventA(EVENT_ALL_ACCESS, FALSE, arguments.requestEvent.c_str());
    replyEvent_ = OpenEventA(EVENT_ALL_ACCESS, FALSE, arguments.replyEvent.c_str());
    mapping_ = OpenFileMappingA(FILE_MAP_ALL_ACCESS, FALSE, arguments.mapping.c_str());
    if (!requestEvent_ || !replyEvent_ || !mapping_) return false;
    // A mapping smaller than the buffer cannot be mapped whole, so no handler
    // ever writes past its end.
    buffer_ = static_cast<uint8_t*>(MapViewOfFile(mapping_, FILE_MAP_ALL_ACCESS, 0, 0, tsipc::kBufferSize));
    if (!buffer_) return false;
    // Waiting for the client's end is all the server needs of it.
    client_ = OpenProcess(SYNCHRONIZE, FALSE, arguments.clientProcessId);
    if (!client_) return false;
    if (hooks.beforeReady) hooks.beforeReady();
    return SetEvent(replyEvent_) != 0;
}

bool open_server_channel(ServerChannel& channel, const char* commandLine, const ServeHooks& hooks) {
    const auto arguments = parseServerArguments(commandLine);
    return arguments && channel.open(*arguments, hooks);
}
