/*
 * Waits on one channel and answers requests one at a time through the handler table. Handlers and
 * hooks work directly on the shared buffer, so the reply event is set after they are done with it.
 */
#include "ServeRequests.h"

#include "RequestHandlers.h"
#include "tsipc/IPCRecords.h"
#include "tsipc/SharedRecords.h"

bool dispatch_request(uint8_t* buffer, size_t size) {
    const auto code = tsipc::readShared<uint32_t>(buffer);
    const auto& handlers = request_handlers();
    const auto handler = handlers.find(code);
    return handler != handlers.end() && handler->second(buffer, size);
}

void serve_requests(const ServerChannel& channel, const ServeHooks& hooks) {
    // The client comes first: when it has ended, a pending request is not served.
    const HANDLE waits[] = {channel.client(), channel.requestEvent()};
    for (;;) {
        if (WaitForMultipleObjects(2, waits, FALSE, INFINITE) != WAIT_OBJECT_0 + 1) return;
        // Read before dispatch, because the reply overwrites the code at offset 0 and afterReply
        // still needs it.
        const auto code = tsipc::readShared<uint32_t>(channel.buffer());
        if (hooks.beforeRequest) hooks.beforeRequest(code);
        const bool answer = dispatch_request(channel.buffer(), tsipc::kBufferSize);
        // Reset before the reply is signalled: a client may send its next request at once, and a
        // later reset would erase it.
        ResetEvent(channel.requestEvent());
        if (!answer) return;
        if (hooks.afterReply) hooks.afterReply(code, channel.buffer());
        SetEvent(channel.replyEvent());
    }
}
