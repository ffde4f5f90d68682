#pragma once

// The records that pass between the proxy reader and the reader server in the
// shared buffer. Both sides include this header; the offsets are part of the
// protocol and are pinned below. Every record is written from offset 0 and
// never reaches beyond the buffer's last byte.

#include <cstddef>
#include <cstdint>

namespace tsipc {

inline constexpr uint32_t kBufferSize = 65540;

enum class RequestCode : uint32_t {
    Open = 0,
    GetRootTable = 1,
    GetTableCount = 2,
    GetTableInfo = 3,
    RIDToRIX = 4,
    RIXToRID = 5,
    ReadRecordByRID = 6,
    ReadRecordByRIX = 7,
    ReadRange = 8,
    GetFormatVersion = 9,
    Close = 10,
    ReadAll = 11,
};
inline constexpr uint32_t kRequestCodeCount = 12;

#pragma pack(push, 1)

struct OpenRequest {
    uint32_t code;
    uint32_t reserved;
    uint32_t pathLength;
    // the path follows, pathLength bytes in the system code page, no terminator
};

// Requests 1 to 11; the fields a request does not use are not sent.
struct HandleRequest {
    uint32_t code;
    uint64_t handle;
    uint16_t tid;
    uint32_t index;  // RID or RIX, the first RIX of a range
    uint32_t count;  // records of a range
};

struct ReplyStatus {
    uint32_t status;
};

struct OpenReply {
    uint32_t status;
    uint64_t handle;
};

struct RootTableReply {
    uint32_t status;
    uint16_t tid;
};

struct ValueReply {  // table count, RIX, RID
    uint32_t status;
    uint32_t value;
};

struct TableInfoReply {
    uint32_t status;
    uint8_t tableClass;
    uint8_t padding[3];
    uint32_t recordSize;
    uint32_t count;
};

struct RecordsReply {  // replies 6, 7 and 8; the bytes follow
    uint32_t status;
    uint32_t length;
};

struct FormatVersionReply {
    uint32_t status;
    uint16_t version;
};

#pragma pack(pop)

static_assert(sizeof(OpenRequest) == 12);
static_assert(offsetof(OpenRequest, pathLength) == 8);
static_assert(offsetof(HandleRequest, handle) == 4);
static_assert(offsetof(HandleRequest, tid) == 12);
static_assert(offsetof(HandleRequest, index) == 14);
static_assert(offsetof(HandleRequest, count) == 18);
static_assert(sizeof(HandleRequest) == 22);
static_assert(sizeof(OpenReply) == 12);
static_assert(sizeof(RootTableReply) == 6);
static_assert(sizeof(ValueReply) == 8);
static_assert(offsetof(TableInfoReply, recordSize) == 8);
static_assert(sizeof(TableInfoReply) == 16);
static_assert(sizeof(RecordsReply) == 8);
static_assert(sizeof(FormatVersionReply) == 6);

// The most a request's path or a reply's records may hold.
inline constexpr uint32_t kMaxPathLength = kBufferSize - sizeof(OpenRequest);
inline constexpr uint32_t kMaxRecordBytes = kBufferSize - sizeof(RecordsReply);
static_assert(kMaxPathLength == 65528 && kMaxRecordBytes == 65532);

}  // namespace tsipc
