#include "tsipcreader/TSIPCReader.h"

#include "ClientChannel.h"
#include "tscompound/CompoundCheck.h"
#include "tscompound/WidePath.h"
#include "tsipc/IPCRecords.h"
#include "tsipc/SharedRecords.h"

#include <objbase.h>

#include <algorithm>
#include <cstring>

using namespace tsipc;

namespace {

// A server silent this often on one document is silent for good.
constexpr uint32_t kMostSilences = 2;

uint64_t sizeOf(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return 0;
    return (uint64_t{data.nFileSizeHigh} << 32) | data.nFileSizeLow;
}

HandleRequest requestOf(RequestCode code, TID tid = 0, uint32_t index = 0, uint32_t count = 0) {
    return {static_cast<uint32_t>(code), 0, tid, index, count};
}

}  // namespace

std::string TSIPCReader::defaultProgram() { return defaultServerProgram(); }

TSIPCReader::TSIPCReader(std::string serverProgram, uint32_t timeoutMilliseconds,
                         uint32_t requestWaitMilliseconds)
    : requestWait_(requestWaitMilliseconds),
      channel_(std::make_unique<ClientChannel>(std::move(serverProgram), timeoutMilliseconds)) {}

uint32_t TSIPCReader::documentWait() const {
    const uint64_t wait = requestWait_ + (documentBytes_ >> 20) * kWaitPerMebibyteMilliseconds;
    return wait < UINT32_MAX ? static_cast<uint32_t>(wait) : UINT32_MAX;
}

void TSIPCReader::noteSilence() {
    if (channel_->timedOut() && ++silences_ >= kMostSilences) givenUp_ = true;
}

TSIPCReader::~TSIPCReader() {
    end_in_server();
    channel_->awaitFinal();
    tableInfo_.clear();
    if (root_) root_->Release();
    if (objectPool_) objectPool_->Release();
}

void TSIPCReader::end_in_server() {
    if (!lastExchangeOK_ || handle_ == 0) return;
    writeShared(channel_->view(), HandleRequest{static_cast<uint32_t>(RequestCode::Close), handle_, 0, 0, 0});
    channel_->sendFinal(documentWait());
    // The document is gone from the server, and a later request must not reopen it there.
    handle_ = 0;
    lastExchangeOK_ = false;
    ended_ = true;
}

ReaderStatus TSIPCReader::open_in_server(const std::string& path) {
    path_ = path;
    documentBytes_ = sizeOf(path);
    if (!channel_->ready() && !channel_->create()) return kReaderRefused;
    if (!reopen_in_server()) return kReaderRefused;
    open_ = true;
    return kReaderOK;
}

bool TSIPCReader::reopen_in_server() {
    handle_ = 0;
    lastExchangeOK_ = false;
    if (givenUp_ || path_.size() > kMaxPathLength) return false;
    if (!channel_->launch(requestWait_)) {
        if (channel_->timedOut()) givenUp_ = true;
        return false;
    }
    uint8_t* view = channel_->view();
    writeShared(
        view, OpenRequest{static_cast<uint32_t>(RequestCode::Open), 0, static_cast<uint32_t>(path_.size())});
    std::memcpy(view + sizeof(OpenRequest), path_.data(), path_.size());
    lastExchangeOK_ = channel_->exchange(documentWait());
    if (!lastExchangeOK_) {
        // A server that hangs opening the document would hang on every attempt.
        if (channel_->timedOut()) givenUp_ = true;
        return false;
    }
    const auto reply = readShared<OpenReply>(view);
    if (reply.status != static_cast<uint32_t>(kReaderOK)) return false;
    handle_ = reply.handle;
    return handle_ != 0;
}

bool TSIPCReader::serverHandle(uint64_t& handle) {
    if (ended_) return false;
    if (!lastExchangeOK_) reopen_in_server();
    handle = handle_;
    // A request with no document behind it is never sent.
    return lastExchangeOK_ && handle_ != 0;
}

template <typename Reply>
ReaderStatus TSIPCReader::ask(HandleRequest request, Reply& reply) {
    uint64_t handle = 0;
    if (!serverHandle(handle)) return kReaderRefused;
    request.handle = handle;
    writeShared(channel_->view(), request);
    const bool wholeDocument = request.code == static_cast<uint32_t>(RequestCode::ReadAll);
    lastExchangeOK_ = channel_->exchange(wholeDocument ? documentWait() : requestWait_);
    if (!lastExchangeOK_) {
        noteSilence();
        return kReaderRefused;
    }
    reply = readShared<Reply>(channel_->view());
    return static_cast<ReaderStatus>(reply.status);
}

ReaderStatus TSIPCReader::GetRootTable(TID& root) {
    root = kNoTID;
    RootTableReply reply{};
    const ReaderStatus status = ask(requestOf(RequestCode::GetRootTable), reply);
    if (status == kReaderOK) root = reply.tid;
    return status;
}

ReaderStatus TSIPCReader::GetTableCount(uint32_t& count) {
    count = 0;
    ValueReply reply{};
    const ReaderStatus status = ask(requestOf(RequestCode::GetTableCount), reply);
    if (status == kReaderOK) count = reply.value;
    return status;
}

ReaderStatus TSIPCReader::GetTableInfo(TID tid, TableInfo& info) {
    if (const auto cached = tableInfo_.find(tid); cached != tableInfo_.end()) {
        info = cached->second;
        return kReaderOK;
    }
    TableInfoReply reply{};
    const ReaderStatus status = ask(requestOf(RequestCode::GetTableInfo, tid), reply);
    if (status != kReaderOK) return status;
    info = {reply.tableClass, reply.recordSize, reply.count};
    tableInfo_[tid] = info;
    return status;
}

ReaderStatus TSIPCReader::RIDToRIX(TID tid, RID rid, RIX& rix) {
    ValueReply reply{};
    const ReaderStatus status = ask(requestOf(RequestCode::RIDToRIX, tid, rid), reply);
    if (status == kReaderOK) rix = reply.value;
    return status;
}

ReaderStatus TSIPCReader::RIXToRID(TID tid, RIX rix, RID& rid) {
    ValueReply reply{};
    const ReaderStatus status = ask(requestOf(RequestCode::RIXToRID, tid, rix), reply);
    if (status == kReaderOK) rid = reply.value;
    return status;
}

ReaderStatus TSIPCReader::fetch(const HandleRequest& request, uint32_t expected, void* buffer) {
    // A record size the server claimed that no reply could carry.
    if (expected > kMaxRecordBytes) return kReaderRefused;
    RecordsReply reply{};
    const ReaderStatus status = ask(request, reply);
    if (status != kReaderOK) return status;
    // Only the bytes the caller's buffer was sized for, and only when the
    // server agrees on how many they are.
    if (reply.length != expected) return kReaderRefused;
    std::memcpy(buffer, channel_->view() + sizeof reply, expected);
    return kReaderOK;
}

ReaderStatus TSIPCReader::readRecord(uint32_t code, TID tid, uint32_t index, void* buffer) {
    TableInfo info;
    if (const ReaderStatus status = GetTableInfo(tid, info)) return status;
    return fetch({code, 0, tid, index, 0}, info.recordSize, buffer);
}

ReaderStatus TSIPCReader::ReadRecordByRID(TID tid, RID rid, void* buffer) {
    return readRecord(static_cast<uint32_t>(RequestCode::ReadRecordByRID), tid, rid, buffer);
}

ReaderStatus TSIPCReader::ReadRecordByRIX(TID tid, RIX rix, void* buffer) {
    return readRecord(static_cast<uint32_t>(RequestCode::ReadRecordByRIX), tid, rix, buffer);
}

// A range larger than the buffer goes as several requests of whole records.
// The last one goes first: when the range reaches beyond the table it fails
// with the reader's own status before any byte of the caller's buffer is
// written, as the same read in process does.
ReaderStatus TSIPCReader::ReadRange(TID tid, RIX first, uint32_t count, void* buffer) {
    TableInfo info;
    if (const ReaderStatus status = GetTableInfo(tid, info)) return status;
    const uint64_t bytes = uint64_t{count} * info.recordSize;
    if (bytes <= kMaxRecordBytes)
        return fetch(requestOf(RequestCode::ReadRange, tid, first, count), static_cast<uint32_t>(bytes),
                     buffer);
    const uint32_t perRequest = kMaxRecordBytes / info.recordSize;
    // A record that does not fit the buffer cannot pass at all.
    if (count > info.count || perRequest == 0) return kReaderRefused;
    auto* out = static_cast<uint8_t*>(buffer);
    const auto piece = [&](uint32_t done) {
        const uint32_t records = std::min(perRequest, count - done);
        return fetch(requestOf(RequestCode::ReadRange, tid, first + done, records), records * info.recordSize,
                     out + uint64_t{done} * info.recordSize);
    };
    const uint32_t last = (count - 1) / perRequest * perRequest;
    if (const ReaderStatus status = piece(last)) return status;
    for (uint32_t done = 0; done < last; done += perRequest)
        if (const ReaderStatus status = piece(done)) return status;
    return kReaderOK;
}

ReaderStatus TSIPCReader::GetFormatVersion(uint16_t& version) {
    FormatVersionReply reply{};
    const ReaderStatus status = ask(requestOf(RequestCode::GetFormatVersion), reply);
    if (status == kReaderOK) version = reply.version;
    return status;
}

ReaderStatus TSIPCReader::read_all_in_server() {
    ReplyStatus reply{};
    return ask(requestOf(RequestCode::ReadAll), reply);
}

ReaderStatus TSIPCReader::Close() {
    open_ = false;
    delete this;
    return kReaderOK;
}

// The storages are opened here, in the host process: they are handed to the
// caller, which cannot reach into the server. The server's check of the
// document does not cover this process's open: a damaged file would make the
// platform's storage loop or abort here instead.
IStorage* TSIPCReader::GetObjectPool() {
    if (root_) return objectPool_;
    const auto path = tscompound::widePath(path_.c_str());
    if (!path || !tscompound::checkCompoundFile(*path).sound()) return nullptr;
    if (FAILED(
            StgOpenStorage(path->c_str(), nullptr, STGM_SHARE_DENY_WRITE | STGM_READ, nullptr, 0, &root_))) {
        root_ = nullptr;
        return nullptr;
    }
    if (FAILED(root_->OpenStorage(L"ObjectPool", nullptr, STGM_SHARE_EXCLUSIVE | STGM_READ, nullptr, 0,
                                  &objectPool_)))
        objectPool_ = nullptr;
    return objectPool_;
}

const std::string& TSIPCReader::GetFileName() { return path_; }

uint32_t TSIPCReader::serverProcessId() const { return channel_->serverProcessId(); }
