#pragma once

#include "ZipRecords.h"
#include "ZpCentralDirEntry.h"
#include "pkg/Forward.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace pkg::zip {

// The central directory of one package state: end records, archive comment and the entry records
// in file order.
class ZpCentralDir {
public:
    ZpCentralDir() { entries_.reserve(10); }

    // First record of that exact name, or null.
    ZpCentralDirEntry* FindEntry(const std::string& name) const;
    ZpCentralDirEntryPtr FindShared(const std::string& name) const;
    void AddEntry(const ZpCentralDirEntryPtr& entry);
    void RemoveEntry(const std::string& name);
    // Removes that very record, when present.
    void RemoveRecord(const ZpCentralDirEntry* record);
    const std::vector<ZpCentralDirEntryPtr>& Entries() const { return entries_; }

    // Finds and reads the end records and every central header of an existing package.
    void Read(IPkgFSFile& file, PkgPropertyMgr& properties);
    // Writes the central headers at the file's position, then the end records and the comment.
    void Write(IPkgFSFile& file, PkgPropertyMgr& properties);

    // Where the data of the entry whose local header starts at that offset ends at the latest: the
    // next local header, or the directory itself.
    uint64_t DataLimit(uint64_t localHeaderOffset) const;

    uint64_t TotalEntries() const { return totalEntries_; }
    uint64_t Size() const { return size_; }
    uint64_t Offset() const { return offset_; }
    const ZpEndOfCentralDir& EndRecord() const { return end_; }

private:
    void FindEndRecord(IPkgFSFile& file, PkgPropertyMgr& properties);
    void ReadZip64Locator(IPkgFSFile& file);
    bool HasZip64Locator(IPkgFSFile& file);
    void ReadZip64EndRecords(IPkgFSFile& file);
    void ReadEntries(IPkgFSFile& file, PkgPropertyMgr& properties);
    void WriteEndRecords(IPkgFSFile& file, const std::string& comment);
    void Reindex(const std::string& name);

    ZpEndOfCentralDir end_;
    ZpZip64EndOfCentralDir zip64End_;
    ZpZip64EndLocator locator_;
    std::string comment_;
    uint64_t totalEntries_ = 0;
    uint64_t size_ = 0;
    uint64_t offset_ = 0;
    std::vector<ZpCentralDirEntryPtr> entries_;
    // First record of each name, so lookups stay cheap in packages of many entries.
    std::unordered_map<std::string, ZpCentralDirEntryPtr> index_;
    // Every local header offset in order, made on first need and dropped when the records change.
    mutable std::vector<uint64_t> sortedOffsets_;
    mutable bool offsetsSorted_ = false;
};

}  // namespace pkg::zip
