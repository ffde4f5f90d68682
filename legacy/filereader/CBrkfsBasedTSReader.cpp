#include "CBrkfsBasedTSReader.h"

#include "TSAppIDHolder.h"
#include "tsreader/TSFileReader.h"

#include <brkfs/FSError.h>
#include <brkfs/OpenFile.h>
#include <brkfs/TSAppID.h>
#include <brkfs/TableHandle.h>
#include <tscompound/ObjectPool.h>

#include <cstring>

namespace {

// A document without a root table, or whose root is no publication table.
constexpr ReaderStatus kNoPublicationRoot = -1;

const brkfs::TableHandle& handleOf(const FSTable* table) {
    return *reinterpret_cast<const brkfs::TableHandle*>(table);
}

// A RIX past the table is refused before any chunk is read.
bool reachesAChunk(const FSTable* table, RIX rix) { return rix < handleOf(table).count || rix == kFSLastRIX; }

}  // namespace

CBrkfsBasedTSReader::~CBrkfsBasedTSReader() {
    tables_.clear();
    if (file_) {
        // The pool storage goes before the file: a storage still open inside
        // the working copy would keep its file from being deleted.
        CloseObjectPool(brkfs::openFileSpec(file_));
        FSFileClose(file_, 0);
        file_ = nullptr;
    }
    ReleaseAppID(appID_);
}

ReaderStatus CBrkfsBasedTSReader::Open(const std::string& path, TSAppIDHolder* holder, uint16_t mode) {
    if (file_) return kReaderRefused;
    if (holder) ++holder->count;
    ReleaseAppID(appID_);
    appID_ = holder;
    if (!appID_ || !appID_->block) return kReaderRefused;
    uint16_t rootTID = kNoTID;
    if (const ReaderStatus status = openFile(path, mode, rootTID)) return status;
    if (rootTID == kNoTID) return kNoPublicationRoot;
    FSTable* root = GetTable(rootTID);
    if (!root || handleOf(root).tableClass != kPublicationClass) return kNoPublicationRoot;
    // The record the working copy was made from says nothing of this reader's pool.
    forgetObjectPool(brkfs::openFileSpec(file_));
    path_ = path;
    return kReaderOK;
}

// A file that was not closed cleanly is refused in mode 0 with a code that
// names the versions it still holds; the saved one is tried first, then the
// committed one.
ReaderStatus CBrkfsBasedTSReader::openFile(const std::string& path, uint16_t mode, uint16_t& rootTID) {
    _FILESPEC spec = TSUtils::CreateFileSpec(path, appID_->block->appVersion);
    const uint16_t asked = mode;
    bool triedCommitted = false;
    for (;;) {
        rootTID = kNoTID;
        const uint16_t code = FSFileOpen(&spec, mode, kFSCopyAlways, appID_->block, &file_, &rootTID);
        switch (static_cast<brkfs::FSError>(code)) {
        case brkfs::FSError::None:
            return kReaderOK;
        case brkfs::FSError::UncleanCloseSaved:
        case brkfs::FSError::UncleanCloseCommitted:
            if (asked != kFSOpenAsClosed) return readerStatusOf(code);
            mode = kFSOpenSaved;
            break;
        case brkfs::FSError::UncleanCloseBoth:
            mode = kFSOpenSaved;
            break;
        case brkfs::FSError::NoSavedVersion:
            if (triedCommitted) return readerStatusOf(code);
            triedCommitted = true;
            mode = kFSOpenCommitted;
            break;
        default:
            return readerStatusOf(code);
        }
    }
}

FSTable* CBrkfsBasedTSReader::GetTable(TID tid) {
    if (!file_) return nullptr;
    uint16_t refusal = 0;
    FSTable* table = tables_.get(file_, tid, &refusal);
    // Checking a table out reads its chunks of the table directory and index;
    // only a TID the directory does not hold is refused without a failed read.
    if (!table && refusal != brkfs::toCode(brkfs::FSError::NoSuchTable)) rids_.noteFailedRead();
    return table;
}

ReaderStatus CBrkfsBasedTSReader::GetRootTable(TID& root) {
    root = kNoTID;
    if (!file_) return kReaderRefused;
    root = FSRootTable(file_);
    return kReaderOK;
}

ReaderStatus CBrkfsBasedTSReader::GetTableCount(uint32_t& count) {
    if (!file_) return kReaderRefused;
    count = FSTableCount(file_);
    return kReaderOK;
}

ReaderStatus CBrkfsBasedTSReader::GetTableInfo(TID tid, TableInfo& info) {
    FSTable* table = GetTable(tid);
    if (!table) return kReaderRefused;
    const brkfs::TableHandle& handle = handleOf(table);
    info.tableClass = handle.tableClass;
    info.recordSize = handle.recordSize;
    info.count = handle.count;
    return kReaderOK;
}

ReaderStatus CBrkfsBasedTSReader::RIDToRIX(TID tid, RID rid, RIX& rix) {
    rix = kNoRecord;
    FSTable* table = GetTable(tid);
    if (!table) return kReaderRefused;
    rix = rids_.find(tid, table, rid);
    return kReaderOK;
}

ReaderStatus CBrkfsBasedTSReader::RIXToRID(TID tid, RIX rix, RID& rid) {
    rid = kNoRecord;
    FSTable* table = GetTable(tid);
    if (!table) return kReaderRefused;
    rid = RIX2RID(table, rix);
    if (rid == kNoRecord && reachesAChunk(table, rix)) rids_.noteFailedRead();
    return kReaderOK;
}

ReaderStatus CBrkfsBasedTSReader::ReadRecordByRID(TID tid, RID rid, void* buffer) {
    FSTable* table = GetTable(tid);
    if (!table) return kReaderRefused;
    return readStored(table, rids_.find(tid, table, rid), buffer);
}

ReaderStatus CBrkfsBasedTSReader::ReadRecordByRIX(TID tid, RIX rix, void* buffer) {
    FSTable* table = GetTable(tid);
    if (!table) return kReaderRefused;
    return readStored(table, rix, buffer);
}

ReaderStatus CBrkfsBasedTSReader::readStored(FSTable* table, RIX rix, void* buffer) {
    void* record = nullptr;
    if (const uint16_t code = FSIxLock(table, rix, &record, nullptr)) {
        if (reachesAChunk(table, rix)) rids_.noteFailedRead();
        return readerStatusOf(code);
    }
    if (record) std::memcpy(buffer, record, handleOf(table).recordSize);
    return kReaderOK;
}

ReaderStatus CBrkfsBasedTSReader::ReadRange(TID tid, RIX first, uint32_t count, void* buffer) {
    FSTable* table = GetTable(tid);
    if (!table || count > handleOf(table).count) return kReaderRefused;
    const uint16_t code = FSFillPtr(table, first, count, buffer);
    if (code != 0) rids_.noteFailedRead();
    return readerStatusOf(code);
}

ReaderStatus CBrkfsBasedTSReader::GetFormatVersion(uint16_t& version) {
    if (!appID_ || !appID_->block) return kReaderRefused;
    version = appID_->block->appVersion;
    return kReaderOK;
}

ReaderStatus CBrkfsBasedTSReader::Close() {
    delete this;
    return kReaderOK;
}

IStorage* CBrkfsBasedTSReader::GetObjectPool() {
    if (!file_) return nullptr;
    _FILESPEC* spec = brkfs::openFileSpec(file_);
    if (OpenObjectPool(spec) != 0) return nullptr;
    const ObjectPoolStorage* pool = objectPoolOf(spec);
    return pool ? pool->storage : nullptr;
}

const std::string& CBrkfsBasedTSReader::GetFileName() { return path_; }
